#pragma once
// The root of a UI tree. Its children are laid out in canvas units: a scaling canvas keeps
// its reference resolution's proportions on any window by blending between matching the
// screen's width and its height (in log space, so 0.5 treats a wide and a tall screen alike).
// Canvases draw in sortOrder (higher on top); a canvas below another canvas draws as part of
// the outer one.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <span>
#include <string_view>

namespace hs::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
std::span<const std::string_view> enumNames(CanvasScaleMode);

class Canvas : public Component {
  HS_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height
  float scaleFactor = 1.0f;         // for ConstantPixelSize

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

  // Screen pixels per canvas unit on a screen of this size.
  float scaleFor(Vec2 screenSize) const;
  // The canvas's extent in canvas units ((0,0) bottom-left) and its map to screen pixels.
  Rect rectFor(Vec2 screenSize) const;
  Mat3 canvasToScreen(Vec2 screenSize) const;
  // True when no ancestor holds a canvas: such a canvas lays out and draws its own tree.
  bool isRoot() const;
};

}  // namespace hs::ui
