#pragma once
// An element for players who have never entered a level (a first-run hint): once a level has
// been entered it hides itself whenever it is shown.

#include "engine/core/component.h"

namespace hs {

class OpenOneTime : public Component {
  HS_COMPONENT(OpenOneTime)
 public:
  int temp = 0;  // the "Tutorial" key as last read

  void reflect(Reflector& r) override;
  void onEnable() override;
};

}  // namespace hs
