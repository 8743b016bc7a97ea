#pragma once
// Labels' markup: <b>bold</b>, <color=#RRGGBB>colour</color> (or #RRGGBBAA) and
// <size=N>size in canvas units</size>, nestable. Anything that is not a well-formed tag, or a
// closing tag with nothing open, shows as written, so a stray "<" in a player's name is safe.

#include "engine/math/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::ui {

struct TextSpan {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // the label's colour when unset
  std::optional<float> size;   // the label's font size when unset
};

// Consecutive text of one style becomes one span; without markup that is one span.
std::vector<TextSpan> parseRichText(std::string_view text, bool bold);

}  // namespace hs::ui
