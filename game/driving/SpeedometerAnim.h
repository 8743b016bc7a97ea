#pragma once
// A speedometer that revs up when pressed: the needle swings round and back three times while
// the dial fills and the read-out counts to 100, then it settles at rest again. Shown on the
// menus for show, not driven by a car.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace hs {

namespace ui {
class Image;
class Text;
}  // namespace ui

class SpeedometerAnim : public Component {
  HS_COMPONENT(SpeedometerAnim)
 public:
  Ref<GameObject> needleObj;
  Ref<ui::Image> filler_img;
  Ref<ui::Text> speed_text;
  bool isPressed = false;  // a rev-up is playing; presses wait for it to end

  void reflect(Reflector& r) override;
  void onEnable() override;
  void StartAnimation();
  void ResetAnimation();

 private:
  Sequence RevUp();
  void swing(float fill, float needleAngle);

  SequenceHandle revUp_;
};

}  // namespace hs
