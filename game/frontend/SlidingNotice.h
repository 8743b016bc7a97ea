#pragma once
// What the objective banner and the coming-soon notice share: a holder that slides between
// stored anchored positions and three visuals (picture, border, text) faded together.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

#include <functional>

namespace hs {
namespace ui {
class Graphic;
class UiRect;
}  // namespace ui

struct SlidingNotice {
  Ref<ui::UiRect> holder;
  Vec2 startPosition{0.0f};  // hidden
  Vec2 endPosition{0.0f};    // where the last slide ends
  float fadeEndValue = 1.0f;  // alpha reached while sliding in
  float fadeDuration = 0.5f;  // seconds
  float moveDuration = 0.5f;  // seconds of each slide

  // The holder slides to `to`; `done` runs when it gets there.
  void slide(World& world, Vec2 to, std::function<void()> done) const;
  // The visuals fade to `alpha`; `done` runs when the picture's fade completes.
  void fade(World& world, ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text, float alpha,
            std::function<void()> done = {}) const;
  Vec2 holderPosition() const;
  // Hides the visuals and puts the holder back at its start.
  void reset(ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text) const;
};

void showGraphics(ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text, bool shown);

}  // namespace hs
