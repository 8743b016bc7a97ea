#pragma once
// Turns UI elements into ImGui draw-list geometry, between ImGui::NewFrame and ImGui::Render
// of the UI's context. Elements describe shapes in their own layout space (y-up canvas units);
// the painter maps every vertex to screen pixels through the element's layout transform, so
// scale and rotation need nothing from the elements.

#include "engine/math/color.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_theme.h"

#include "engine/ui/imgui_fwd.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hs::ui {

// A sprite as drawing sees it: a texture for the draw list (none: drawn in flat colour) and
// its size in pixels (zero when unknown).
struct UiTexture {
  ImTextureID id = nullptr;
  Vec2 size{0.0f};
};
using TextureSource = std::function<UiTexture(const std::string& contentPath)>;

class Painter {
 public:
  Painter(ImDrawList& list, const UiFonts& fonts, const TextureSource& textures, const UiTheme& theme)
      : list_(list), fonts_(fonts), textures_(textures), theme_(theme) {}

  const UiFonts& fonts() const { return fonts_; }
  const UiTheme& theme() const { return theme_; }
  UiTexture texture(const std::string& contentPath) const { return textures_(contentPath); }

  void setTransform(const Mat3& localToScreen) { localToScreen_ = localToScreen; }
  void setClip(const Rect& screenClip);  // scissor for what follows, in screen pixels
  void finish();                         // restores the draw list's own clip

  // A polygon as a triangle fan around points[0] (convex, or star-shaped about its first
  // point), with one texture coordinate per point.
  void fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color, ImTextureID texture);
  // A rectangle with its corners rounded (radius clamped to half the shorter side), textured
  // over its whole extent when a texture is given.
  void roundedRect(const Rect& r, float radius, Color color, ImTextureID texture = nullptr);
  // A soft shadow around `r`: layers that grow by up to `spread` past the edges, darkest inside.
  void softShadow(const Rect& r, float radius, float spread, Color color);
  // The outline of a rounded rectangle, `width` thick inside its edges.
  void roundedFrame(const Rect& r, float radius, float width, Color color);
  // Text at `topLeft` in the y-down text frame of `box` (origin at the box's top-left corner).
  void glyphs(const ImFont& font, float size, Vec2 topLeft, std::string_view text, Color color, const Rect& box);

 private:
  ImDrawList& list_;
  const UiFonts& fonts_;
  const TextureSource& textures_;
  const UiTheme& theme_;
  Mat3 localToScreen_{1.0f};
  bool clipPushed_ = false;
  Rect clip_;
};

}  // namespace hs::ui
