#include "engine/ui/ui_fonts.h"

#include "engine/log/log.h"

#include <imgui.h>

#include <filesystem>

namespace hs::ui {

namespace {

constexpr std::string_view kFontStyleNames[] = {"Normal", "Bold"};

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDisplayPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
// Rasterised large enough that big HUD numbers stay sharp; smaller text is scaled down.
constexpr float kRasterSize = 48.0f;

// Latin with its accents, typographic punctuation (dashes, quotes, ellipsis), the euro sign
// and arrows: what names, menus and the HUD use. Zero-terminated, as ImGui wants.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027,
                                    0x20AC, 0x20AC, 0x2190, 0x2193, 0};

UiFace addFont(ImFontAtlas& atlas, const char* path) {
  if (std::filesystem::exists(path))
    if (auto metrics = FaceMetrics::fromFile(path, kRasterSize, kGlyphRanges))
      return {atlas.AddFontFromFileTTF(path, kRasterSize, nullptr, kGlyphRanges), std::move(metrics)};
  log::error("UI font {} is missing (packages fonts-dejavu-core, fonts-dejavu-extra); using ImGui's built-in font", path);
  ImFontConfig config;
  config.SizePixels = kRasterSize;
  ImFont* font = atlas.AddFontDefault(&config);
  atlas.Build();
  return {font, FaceMetrics::fromBuiltFont(*font)};
}

}  // namespace

std::span<const std::string_view> enumNames(FontStyle) { return kFontStyleNames; }

UiFonts addUiFonts(ImFontAtlas& atlas) {
  atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
  return {addFont(atlas, kRegularPath), addFont(atlas, kBoldPath), addFont(atlas, kDisplayPath)};
}

void rasteriseUiFonts(ImFontAtlas& atlas) {
  if (!atlas.IsBuilt()) atlas.Build();
}

}  // namespace hs::ui
