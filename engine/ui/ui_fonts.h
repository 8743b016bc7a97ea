#pragma once
// The UI's typefaces, DejaVu Sans regular and bold from the system's fonts-dejavu-core and
// the display face for numbers, DejaVu Sans Condensed Bold from fonts-dejavu-extra (narrow and
// heavy, so clocks and scores read at a glance), rasterised once into an ImGui font atlas.
// Labels draw them at any size by scaling.

#include "engine/ui/font_metrics.h"
#include "engine/ui/imgui_fwd.h"

#include <memory>

#include <span>
#include <string_view>

namespace hs::ui {

enum class FontStyle { Normal, Bold };
std::span<const std::string_view> enumNames(FontStyle);

// One face: its glyphs in the atlas (for drawing, once rasterised) and its metrics (for layout).
struct UiFace {
  ImFont* font = nullptr;
  std::shared_ptr<const FaceMetrics> metrics;
};

struct UiFonts {
  UiFace normal;
  UiFace bold;
  UiFace display;
  const UiFace& get(bool isBold) const { return isBold ? bold : normal; }
  // The display face for every style, for labels that show a number.
  UiFonts displayOnly() const { return {display, display, display}; }
};

// Adds the fonts to the atlas without rasterising them. A missing font file is logged and
// replaced by ImGui's built-in font (rasterised at once, as its metrics come from the atlas),
// so the UI still shows text, only not the game's.
UiFonts addUiFonts(ImFontAtlas& atlas);
// Rasterises the atlas unless it is already; call before the first ImGui frame that draws.
void rasteriseUiFonts(ImFontAtlas& atlas);

}  // namespace hs::ui
