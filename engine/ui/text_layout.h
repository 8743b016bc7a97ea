#pragma once
// Places styled text in a box: measures with the real fonts, wraps at spaces, aligns each
// line and the block, and finds the largest size that fits for best-fit labels. Positions
// are in a y-down frame with its origin at the box's top-left corner, as glyphs are drawn.

#include "engine/math/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_geometry.h"

#include <span>
#include <string_view>
#include <vector>

namespace hs::ui {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
std::span<const std::string_view> enumNames(TextAlignment);

struct TextLayoutOptions {
  Vec2 box{0.0f};
  float fontSize = 14.0f;  // for spans without their own size
  float sizeScale = 1.0f;  // applied to spans' own sizes (best fit shrinks those too)
  bool wrap = false;       // break lines at spaces to stay within the box's width
  float lineSpacing = 1.0f;
  TextAlignment alignment = TextAlignment::UpperLeft;
};

// A stretch of one span's text drawn at one place.
struct PlacedRun {
  std::size_t span = 0;
  std::size_t begin = 0;  // byte range in the span's text
  std::size_t end = 0;
  Vec2 position{0.0f};  // top-left of the run's glyph box
  float size = 0.0f;
};

struct TextBlock {
  std::vector<PlacedRun> runs;
  Vec2 extent{0.0f};  // widest line by total height, before alignment
  Rect bounds;        // where the lines ended up in the box after alignment
  float fontSize = 0.0f;
};

TextBlock layoutText(std::span<const TextSpan> spans, const UiFonts& fonts, const TextLayoutOptions& options);

// The largest whole size in [minSize, maxSize] whose layout fits the box (minSize when none
// does), laid out. Spans' own sizes shrink in proportion to options.fontSize.
TextBlock layoutBestFit(std::span<const TextSpan> spans, const UiFonts& fonts, TextLayoutOptions options,
                        int minSize, int maxSize);

}  // namespace hs::ui
