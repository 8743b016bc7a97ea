/*
 * Splits marked-up text into runs of uniform style. The parser looks for angle brackets, appends
 * the text before each one in the current style, then lets applyTag change the style for what
 * follows. Bold is a depth count, while colours and sizes are stacks, so a closing tag brings back
 * the enclosing value.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace hs::ui {
namespace {

struct Style {
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

// The number must use up all the text and be above zero, so "12px" and "0" are refused.
std::optional<float> parseSize(std::string_view digits) {
  float size = 0.0f;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
  if (error != std::errc() || end != digits.data() + digits.size() || size <= 0.0f) return std::nullopt;
  return size;
}

// Applies the tag to the style; false when `tag` (the text between < and >) is no tag we know.
bool applyTag(std::string_view tag, Style& style) {
  if (tag == "b") { ++style.boldDepth; return true; }
  if (tag == "/b") {
    // With nothing open the tag is refused and shows as text, so the depth never goes negative.
    if (style.boldDepth == 0) return false;
    --style.boldDepth;
    return true;
  }
  if (tag.starts_with("color=")) {
    auto color = Color::fromHex(tag.substr(6));
    if (!color) return false;
    style.colors.push_back(*color);
    return true;
  }
  if (tag == "/color") {
    if (style.colors.empty()) return false;
    style.colors.pop_back();
    return true;
  }
  if (tag.starts_with("size=")) {
    auto size = parseSize(tag.substr(5));
    if (!size) return false;
    style.sizes.push_back(*size);
    return true;
  }
  if (tag == "/size") {
    if (style.sizes.empty()) return false;
    style.sizes.pop_back();
    return true;
  }
  return false;
}

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view text, bool bold) {
  std::vector<TextSpan> spans;
  Style style;
  auto current = [&] {
    TextSpan s;
    s.bold = bold || style.boldDepth > 0;
    if (!style.colors.empty()) s.color = style.colors.back();
    if (!style.sizes.empty()) s.size = style.sizes.back();
    return s;
  };
  auto append = [&](std::string_view piece) {
    TextSpan s = current();
    // Pieces of equal style merge: "a < b" is appended in three pieces but comes out as one span.
    if (!spans.empty() && spans.back().bold == s.bold && spans.back().color == s.color &&
        spans.back().size == s.size) {
      spans.back().text += piece;
      return;
    }
    s.text = piece;
    spans.push_back(std::move(s));
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    if (open > i) append(text.substr(i, open - i));
    const std::size_t close = text.find('>', open);
    if (close != std::string_view::npos && applyTag(text.substr(open + 1, close - open - 1), style)) {
      i = close + 1;
    } else {
      // Consumes the bracket alone, so a tag further on is still found: in "<x<b>y", "<x" stays as
      // text and y is bold.
      append("<");
      i = open + 1;
    }
  }
  return spans;
}

}  // namespace hs::ui
