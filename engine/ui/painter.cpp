#include "engine/ui/painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace hs::ui {

namespace {
ImU32 packed(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 imVec(Vec2 v) { return ImVec2(v.x, v.y); }

// Enough for a smooth corner at any radius the UI uses, few enough to stay cheap.
constexpr int kCornerSegments = 6;
// Layers of a soft shadow; each adds a little darkness, so the edge fades out.
constexpr int kShadowLayers = 4;

// The outline of a rounded rectangle, counter-clockwise from the bottom-right corner's arc.
std::vector<Vec2> roundedOutline(const Rect& r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.size().x, r.size().y) * 0.5f);
  const Vec2 centres[4] = {{r.max.x - radius, r.min.y + radius}, {r.max.x - radius, r.max.y - radius},
                           {r.min.x + radius, r.max.y - radius}, {r.min.x + radius, r.min.y + radius}};
  std::vector<Vec2> points;
  points.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kCornerSegments; ++i) {
      const float a = (float(corner) - 1.0f + float(i) / kCornerSegments) * 0.5f * std::numbers::pi_v<float>;
      points.push_back(centres[corner] + radius * Vec2(std::cos(a), std::sin(a)));
    }
  return points;
}

Rect grown(const Rect& r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }
}  // namespace

void Painter::setClip(const Rect& screenClip) {
  if (clipPushed_ && screenClip == clip_) return;
  if (clipPushed_) list_.PopClipRect();
  list_.PushClipRect(imVec(screenClip.min), imVec(screenClip.max), false);
  clipPushed_ = true;
  clip_ = screenClip;
}

void Painter::finish() {
  if (clipPushed_) list_.PopClipRect();
  clipPushed_ = false;
}

void Painter::fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color, ImTextureID texture) {
  if (points.size() < 3) return;
  const bool textured = texture != nullptr;
  if (textured) list_.PushTextureID(texture);
  const ImU32 col = packed(color);
  const ImVec2 whitePixel = ImGui::GetFontTexUvWhitePixel();  // flat colour samples the atlas
  const int triangles = int(points.size()) - 2;
  list_.PrimReserve(triangles * 3, int(points.size()));
  const auto first = ImDrawIdx(list_._VtxCurrentIdx);  // after the reserve, which may start a new block
  for (std::size_t i = 0; i < points.size(); ++i)
    list_.PrimWriteVtx(imVec(transformPoint(localToScreen_, points[i])),
                       textured ? imVec(uvs[i]) : whitePixel, col);
  for (int i = 1; i <= triangles; ++i) {
    list_.PrimWriteIdx(first);
    list_.PrimWriteIdx(ImDrawIdx(first + i));
    list_.PrimWriteIdx(ImDrawIdx(first + i + 1));
  }
  if (textured) list_.PopTextureID();
}

void Painter::roundedRect(const Rect& r, float radius, Color color, ImTextureID texture) {
  const std::vector<Vec2> points = roundedOutline(r, radius);
  std::vector<Vec2> uvs;
  uvs.reserve(points.size());
  for (Vec2 p : points) {
    const Vec2 u = (p - r.min) / glm::max(r.size(), Vec2(1e-6f));
    uvs.push_back(u);  // textures are uploaded bottom row first, as y-up layout space wants
  }
  fan(points, uvs, color, texture);
}

void Painter::softShadow(const Rect& r, float radius, float spread, Color color) {
  Color layer = color;
  layer.a = color.a / kShadowLayers;
  for (int i = kShadowLayers; i >= 1; --i) {
    const float by = spread * float(i) / kShadowLayers;
    roundedRect(grown(r, by), radius + by, layer);
  }
}

void Painter::roundedFrame(const Rect& r, float radius, float width, Color color) {
  const std::vector<Vec2> outer = roundedOutline(r, radius);
  const std::vector<Vec2> inner = roundedOutline(grown(r, -width), std::max(radius - width, 0.0f));
  const int n = int(outer.size());
  const ImU32 col = packed(color);
  const ImVec2 whitePixel = ImGui::GetFontTexUvWhitePixel();
  list_.PrimReserve(n * 6, n * 2);
  const auto first = ImDrawIdx(list_._VtxCurrentIdx);
  for (int i = 0; i < n; ++i) {
    list_.PrimWriteVtx(imVec(transformPoint(localToScreen_, outer[std::size_t(i)])), whitePixel, col);
    list_.PrimWriteVtx(imVec(transformPoint(localToScreen_, inner[std::size_t(i)])), whitePixel, col);
  }
  for (int i = 0; i < n; ++i) {
    const auto o0 = ImDrawIdx(first + 2 * i), i0 = ImDrawIdx(o0 + 1);
    const auto o1 = ImDrawIdx(first + 2 * ((i + 1) % n)), i1 = ImDrawIdx(o1 + 1);
    for (ImDrawIdx idx : {o0, o1, i1, o0, i1, i0}) list_.PrimWriteIdx(idx);
  }
}

void Painter::glyphs(const ImFont& font, float size, Vec2 topLeft, std::string_view text, Color color,
                     const Rect& box) {
  // ImGui lays glyphs out y-down in screen space; they are drawn in the text frame with no
  // culling, then taken through local space to the screen.
  const ImVec4 noClip(-1e9f, -1e9f, 1e9f, 1e9f);
  const int first = list_.VtxBuffer.Size;
  font.RenderText(&list_, size, imVec(topLeft), packed(color), noClip, text.data(), text.data() + text.size());
  Mat3 textFrameToLocal(1.0f);
  textFrameToLocal[1] = Vec3(0.0f, -1.0f, 0.0f);
  textFrameToLocal[2] = Vec3(box.min.x, box.max.y, 1.0f);
  const Mat3 toScreen = localToScreen_ * textFrameToLocal;
  for (int i = first; i < list_.VtxBuffer.Size; ++i) {
    ImDrawVert& v = list_.VtxBuffer[i];
    v.pos = imVec(transformPoint(toScreen, Vec2(v.pos.x, v.pos.y)));
  }
}

}  // namespace hs::ui
