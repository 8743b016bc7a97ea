#pragma once
// The root of a UI tree. Its children are laid out in canvas units: a scaling canvas keeps
// its reference resolution's proportions on any window by blending between matching the
// screen's width and its height (in log space, so 0.5 treats a wide and a tall screen alike).
// Canvases draw in sortOrder (higher on top); a canvas below another canvas draws as part of
// the outer one.
//
// A world-space canvas stands in the scene instead: centred on its object as drawn (so a
// label riding a car moves with the car on screen), worldSize metres across (times the
// object's scale), laid out in referenceResolution canvas units, turned as its object is or
// towards the camera. It is drawn through the main camera over the 3D view, without a depth
// test, so labels hang over objects; world canvases go under the screen's, farthest first. A
// world canvas with any corner behind the camera's near plane is not drawn at all. Taps reach
// its widgets through the inverse of the same map, as laid out at the start of the frame.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <span>
#include <string_view>

namespace hs::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
std::span<const std::string_view> enumNames(CanvasScaleMode);
enum class CanvasRenderMode { ScreenSpace, WorldSpace };
std::span<const std::string_view> enumNames(CanvasRenderMode);

class Canvas : public Component {
  HS_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height
  float scaleFactor = 1.0f;         // for ConstantPixelSize
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vec2 worldSize{1.0f, 1.0f};       // world space: metres across and up
  bool faceCamera = false;          // world space: square on to the camera, not turned with the object

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

  // Screen pixels per canvas unit on a screen of this size.
  float scaleFor(Vec2 screenSize) const;
  // The canvas's extent in canvas units ((0,0) bottom-left); for world space, its
  // reference resolution whatever the screen.
  Rect rectFor(Vec2 screenSize) const;
  // A screen-space canvas's map to screen pixels (world canvases: world_canvas.h).
  Mat3 canvasToScreen(Vec2 screenSize) const;
  bool inWorld() const { return renderMode == CanvasRenderMode::WorldSpace; }
  // True when no ancestor holds a canvas: such a canvas lays out and draws its own tree.
  bool isRoot() const;
};

}  // namespace hs::ui
