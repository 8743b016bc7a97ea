#pragma once
// What every drawn UI element shares: a colour, whether it stops the pointer, a tint that
// buttons drive and what the canvas groups above it impose. Graphics draw in their object's UiRect and are skipped without one.

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace hs::ui {

class Painter;
class UiRect;

class Graphic : public Component {
 public:
  static constexpr std::string_view kTypeName = "Graphic";

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;  // hit tests find this graphic (and the widgets above it)
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies color when drawn; not content
  // From the canvas groups above, set by each layout; not content.
  float groupAlpha = 1.0f;            // multiplies the drawn alpha
  bool groupBlocksRaycasts = true;    // false: hit tests pass through this graphic

  void reflect(Reflector& r) override;
  Color tinted(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * groupAlpha}; }
  virtual void draw(Painter& painter, const UiRect& rect) = 0;

 protected:
  explicit Graphic(bool isRaycastTarget) : raycastTarget(isRaycastTarget) {}
};

}  // namespace hs::ui
