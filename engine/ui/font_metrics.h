#pragma once
// What text layout needs of a typeface, read straight from its TrueType file: each character's
// advance and the ascent, worked out as ImGui's atlas works them out when it rasterises the
// face. Layout therefore never waits on rasterisation: headless runs lay text out without ever
// rasterising, and a window rasterises only when it first draws.

#include "engine/ui/imgui_fwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hs::ui {

class FaceMetrics {
 public:
  // The face at `rasterSize` pixels with the characters of `ranges` (ImGui's zero-terminated
  // pairs); null when the file cannot be read as a font.
  static std::shared_ptr<const FaceMetrics> fromFile(const std::string& path, float rasterSize, const ImWchar* ranges);
  // A face that is rasterised already (ImGui's built-in one, standing in for a missing file).
  static std::shared_ptr<const FaceMetrics> fromBuiltFont(const ImFont& font);

  float ascent(float size) const;
  // The widest line of `text` at `size` pixels (lines break at '\n').
  float width(float size, std::string_view text) const;

 private:
  float advance(char32_t c) const;

  float rasterSize_ = 0.0f;
  float ascent_ = 0.0f;  // at rasterSize_
  std::unordered_map<char32_t, float> advances_;  // at rasterSize_
  float fallbackAdvance_ = 0.0f;
  const ImFont* built_ = nullptr;
};

}  // namespace hs::ui
