/*
 * Runs a looping sequence that fades one arrow at a time. Run starts the fade of the arrow at
 * currentIndex, and the fade's completion, not the wait, moves the index on through arrowLit.
 * DoAnimContinue keeps the loop alive until StopAnim clears it.
 */
#include "game/frontend/ArrowsFadeTweenAnim.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/sequence/wait.h"
#include "engine/ui/image.h"
#include "game/frontend/UiFade.h"

namespace hs {

HS_REGISTER_COMPONENT(ArrowsFadeTweenAnim);

void ArrowsFadeTweenAnim::reflect(Reflector& r) {
  r.field("Arrows", Arrows);
  r.field("FadeOutColor", FadeOutColor);
  r.field("fadeInColor", fadeInColor);
  r.field("delaybwArrows", delaybwArrows, Range::nonNegative());
  r.field("fadeEndValue", fadeEndValue);
  r.field("fadeStartValue", fadeStartValue);
  r.field("FadeInTime", FadeInTime, Range::nonNegative());
  r.field("FadeOutTime", FadeOutTime, Range::nonNegative());
  r.field("Multiplier", Multiplier);
  r.field("currentIndex", currentIndex);
  r.field("DoAnimContinue", DoAnimContinue);
  r.action("DoAnim", &ArrowsFadeTweenAnim::DoAnim);
  r.action("StopAnim", &ArrowsFadeTweenAnim::StopAnim);
}

void ArrowsFadeTweenAnim::DoAnim() {
  DoAnimContinue = true;
  length = int(Arrows.size());
  // The earlier run is stopped first, or two loops would share currentIndex.
  stopSequence(run_);
  run_ = startSequence(Run());
}

Sequence ArrowsFadeTweenAnim::Run() {
  while (DoAnimContinue) {
    if (currentIndex >= 0 && currentIndex < length)
      if (ui::Image* arrow = Arrows[std::size_t(currentIndex)].get()) {
        Ref<ArrowsFadeTweenAnim> self(this);
        // With fadeEndValue 0.3 and Multiplier 1, arrow 1 fades to alpha 0.3 and arrow 2 to 0.6.
        fadeAlpha(world(), *arrow, fadeEndValue * float(currentIndex) * Multiplier, FadeInTime)
            .onComplete([self] { if (self) self->arrowLit(); });
      }
    co_await wait::seconds(delaybwArrows);
  }
}

void ArrowsFadeTweenAnim::arrowLit() {
  ++currentIndex;
  // With four arrows, finishing arrow 2 makes the index 3, which ends the row.
  if (currentIndex < length - 1) return;
  for (const Ref<ui::Image>& arrow : Arrows)
    if (arrow) arrow->color = FadeOutColor;
  currentIndex = 0;
}

}  // namespace hs
