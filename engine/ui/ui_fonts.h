#pragma once
// The UI's typefaces, DejaVu Sans regular and bold from the system's fonts-dejavu-core and
// the display face for numbers, DejaVu Sans Condensed Bold from fonts-dejavu-extra (narrow and
// heavy, so clocks and scores read at a glance), rasterised once into an ImGui font atlas.
// Labels draw them at any size by scaling.

#include "engine/ui/imgui_fwd.h"

#include <span>
#include <string_view>

namespace hs::ui {

enum class FontStyle { Normal, Bold };
std::span<const std::string_view> enumNames(FontStyle);

struct UiFonts {
  ImFont* normal = nullptr;
  ImFont* bold = nullptr;
  ImFont* display = nullptr;
  ImFont& get(bool isBold) const { return *(isBold ? bold : normal); }
  // The display face for every style, for labels that show a number.
  UiFonts displayOnly() const { return {display, display, display}; }
};

// Adds the fonts to the atlas and builds it. A missing font file is logged and replaced by
// ImGui's built-in font, so the UI still shows text, only not the game's.
UiFonts addUiFonts(ImFontAtlas& atlas);

}  // namespace hs::ui
