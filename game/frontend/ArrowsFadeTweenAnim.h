#pragma once
// A row of arrows that light up one after another, each brighter than the one before, then
// all go dark and the run starts over: a "this way" hint. The last arrow of the row marks the
// restart and is never lit itself.

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/sequence/sequence.h"

#include <vector>

namespace hs {
namespace ui {
class Image;
}

class ArrowsFadeTweenAnim : public Component {
  HS_COMPONENT(ArrowsFadeTweenAnim)
 public:
  std::vector<Ref<ui::Image>> Arrows;
  Color FadeOutColor{1.0f, 1.0f, 1.0f, 0.0f};  // every arrow, at each restart
  Color fadeInColor{1.0f, 1.0f, 1.0f, 1.0f};
  float delaybwArrows = 0.2f;  // seconds between arrows
  float fadeEndValue = 1.0f;   // arrow i reaches fadeEndValue x i x Multiplier
  float fadeStartValue = 0.0f;
  float FadeInTime = 0.2f;   // seconds
  float FadeOutTime = 0.2f;  // seconds
  float Multiplier = 1.0f;
  int currentIndex = 0;
  int length = 0;
  bool DoAnimContinue = false;

  void reflect(Reflector& r) override;
  void DoAnim();
  void StopAnim() { DoAnimContinue = false; }

 private:
  Sequence Run();
  void arrowLit();
  SequenceHandle run_;
};

}  // namespace hs
