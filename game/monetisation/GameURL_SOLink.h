#pragma once
// The button end of GameURL_SO: content binds a button to one of its operations by name,
//   "onClick": [{"target": "Rate", "call": "GameURL_SOLink.Open", "arg": "OpenRateUS"}]
// and the link opens in the system's browser or store.

#include "engine/core/component.h"

#include <string>

namespace hs {

class GameURL_SO;

class GameURL_SOLink : public Component {
  HS_COMPONENT(GameURL_SOLink)
 public:
  Ref<GameURL_SO> urls;

  void Open(std::string operation);

  void reflect(Reflector& r) override;
};

}  // namespace hs
