#include "engine/ui/painter.h"

#include <imgui.h>

namespace hs::ui {

namespace {
ImU32 packed(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 imVec(Vec2 v) { return ImVec2(v.x, v.y); }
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
