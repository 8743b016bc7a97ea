#pragma once
// The splash's picture sequence: the title art first, then the loading view. On a launch
// after an earlier run has ended it loads the menu by itself as well, in case the loader's
// own load has not taken the scene away by then.

#include "engine/core/component.h"

namespace hs {

namespace ui { class Text; }

class SplashManager : public Component {
  HS_COMPONENT(SplashManager)
 public:
  Ref<GameObject> splash_Img;
  Ref<GameObject> loading_Img;
  Ref<ui::Text> Version;

  void reflect(Reflector& r) override;
  void start() override;

 private:
  Sequence ImageSequence();
};

}  // namespace hs
