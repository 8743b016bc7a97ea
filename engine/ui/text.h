#pragma once
// A label: text in DejaVu Sans at a size in canvas units, aligned in its rectangle, wrapped at
// spaces, optionally with markup (see rich_text.h) and best fit, which picks the largest size
// in [minSize, maxSize] that keeps the text inside the rectangle. When the theme asks for it,
// a label that shows only a number (a time, a score, a countdown) draws in the display face.

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <optional>
#include <string>
#include <vector>

namespace hs::ui {

class Text : public Graphic {
  HS_COMPONENT(Text)
 public:
  Text() : Graphic(false) {}  // labels on buttons should not stop the button's hits

  std::string text;
  FontStyle fontStyle = FontStyle::Normal;
  float fontSize = 14.0f;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  void reflect(Reflector& r) override;
  void draw(Painter& painter, const UiRect& rect) override;

  // The text laid out in a box of this size; kept until the text, the settings or the box change.
  const TextBlock& layout(const UiFonts& fonts, Vec2 box);
  // Digits with the signs that go with them ("01:23.45", "+250", "x2", "75%"), nothing else.
  static bool isNumber(std::string_view s);

 private:
  struct LayoutKey {
    std::string text;
    const ImFont* face;
    Vec2 box{0.0f};
    FontStyle fontStyle;
    float fontSize, lineSpacing;
    TextAlignment alignment;
    bool wrap, richText, bestFit;
    int minSize, maxSize;
    bool operator==(const LayoutKey&) const = default;
  };

  std::optional<LayoutKey> cachedKey_;
  std::vector<TextSpan> spans_;
  TextBlock block_;
};

}  // namespace hs::ui
