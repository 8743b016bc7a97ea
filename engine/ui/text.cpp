/*
 * Draws a label from a cached layout. layout splits the text into styled spans and places them as
 * runs; draw then colours each run and hands its piece of text to the painter. Runs refer to spans
 * by index, so spans_ and block_ must be rebuilt together.
 */
#include "engine/ui/text.h"

#include "engine/content/reflect.h"
#include "engine/ui/painter.h"
#include "engine/ui/ui_rect.h"

namespace hs::ui {

HS_REGISTER_COMPONENT(Text);

void Text::reflect(Reflector& r) {
  Graphic::reflect(r);
  r.field("text", text);
  r.field("fontStyle", fontStyle);
  r.field("fontSize", fontSize);
  r.field("alignment", alignment);
  r.field("wrap", wrap);
  r.field("lineSpacing", lineSpacing);
  r.field("richText", richText);
  r.field("bestFit", bestFit);
  r.field("minSize", minSize);
  r.field("maxSize", maxSize);
}

const TextBlock& Text::layout(const UiFonts& fonts, Vec2 box) {
  // Holds everything the layout depends on, including the font face, so switching to the display
  // face lays out afresh. Colour is absent because it is applied while drawing.
  LayoutKey key{text, fonts.normal.font, box, fontStyle, fontSize, lineSpacing, alignment, wrap, richText, bestFit, minSize, maxSize};
  if (cachedKey_ == key) return block_;
  const bool bold = fontStyle == FontStyle::Bold;
  if (richText) spans_ = parseRichText(text, bold);
  else spans_ = {TextSpan{text, bold, std::nullopt, std::nullopt}};
  TextLayoutOptions options{box, fontSize, 1.0f, wrap, lineSpacing, alignment};
  block_ = bestFit ? layoutBestFit(spans_, fonts, options, minSize, maxSize) : layoutText(spans_, fonts, options);
  cachedKey_ = std::move(key);
  return block_;
}

bool Text::isNumber(std::string_view s) {
  bool digit = false;
  for (char ch : s) {
    if (ch >= '0' && ch <= '9') digit = true;
    else if (std::string_view(" :.,/+-%x").find(ch) == std::string_view::npos) return false;
  }
  // Signs alone, such as "--", or an empty string do not count as a number.
  return digit;
}

void Text::draw(Painter& painter, const UiRect& rect) {
  const Rect box = rect.rect();
  const UiFonts fonts = painter.theme().displayNumbers && isNumber(text) ? painter.fonts().displayOnly() : painter.fonts();
  const TextBlock& block = layout(fonts, box.size());
  for (const PlacedRun& run : block.runs) {
    const TextSpan& span = spans_[run.span];
    Color c = color;
    // Markup replaces the hue but multiplies the alpha, so fading the label fades its coloured
    // words too: 0.5 in the tag and 0.5 on the label give 0.25.
    if (span.color) c = {span.color->r, span.color->g, span.color->b, span.color->a * color.a};
    c = tinted(c);
    if (c.a <= 0.0f) continue;
    const std::string_view piece = std::string_view(span.text).substr(run.begin, run.end - run.begin);
    painter.glyphs(*fonts.get(span.bold).font, run.size, run.position, piece, c, box);
  }
}

}  // namespace hs::ui
