/*
 * Maps a UI tree's canvas units to screen pixels and keeps the canvas listed with the UiSystem
 * while it is enabled. scaleFor gives the pixels per unit; rectFor divides the screen by it and
 * canvasToScreen multiplies by it, so a screen-space layout exactly fills the screen. World-space
 * canvases take a fixed extent instead.
 */
#include "engine/ui/canvas.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace hs::ui {

HS_REGISTER_COMPONENT(Canvas);

namespace {
constexpr std::string_view kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::string_view kRenderModeNames[] = {"ScreenSpace", "WorldSpace"};
}  // namespace
std::span<const std::string_view> enumNames(CanvasScaleMode) { return kScaleModeNames; }
std::span<const std::string_view> enumNames(CanvasRenderMode) { return kRenderModeNames; }

void Canvas::reflect(Reflector& r) {
  r.field("sortOrder", sortOrder);
  r.field("scaleMode", scaleMode);
  r.field("referenceResolution", referenceResolution);
  r.field("matchWidthOrHeight", matchWidthOrHeight);
  r.field("scaleFactor", scaleFactor);
  r.field("renderMode", renderMode);
  r.field("worldSize", worldSize);
  r.field("faceCamera", faceCamera);
}

void Canvas::onEnable() { world().system<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() {
  if (world().hasSystem<UiSystem>()) world().system<UiSystem>().removeCanvas(*this);
}

float Canvas::scaleFor(Vec2 screenSize) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
  const float byWidth = std::log2(screenSize.x / referenceResolution.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution.y);
  // A 3840x1080 screen against 1920x1080 gives logs 1 and 0; at a match of 0.5 the scale is 2^0.5,
  // about 1.41. Both sizes must be positive.
  return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

Rect Canvas::rectFor(Vec2 screenSize) const {
  if (inWorld()) return {Vec2(0.0f), referenceResolution};
  return {Vec2(0.0f), screenSize / scaleFor(screenSize)};
}

Mat3 Canvas::canvasToScreen(Vec2 screenSize) const {
  const float k = scaleFor(screenSize);
  // Flips y: at k = 2 on a 1080-pixel-high screen, canvas y 100 lands at 1080 - 200 = 880.
  return glm::scale(glm::translate(Mat3(1.0f), Vec2(0.0f, screenSize.y)), Vec2(k, -k));
}

bool Canvas::isRoot() const {
  // The search starts at the parent so that this canvas does not find itself.
  GameObject* parent = gameObject().parent();
  return !parent || !parent->getComponentInParent<Canvas>();
}

}  // namespace hs::ui
