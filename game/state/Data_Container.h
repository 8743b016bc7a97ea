#pragma once
// Keeps one object alive across scene loads: the first one to arrive stays, later copies
// brought in by other scenes remove themselves.

#include "engine/core/component.h"

namespace hs {

class Data_Container : public Component {
  HS_COMPONENT(Data_Container)
 public:
  static Data_Container* instance(World& world);

  void awake() override;
  void onDestroy() override;
};

}  // namespace hs
