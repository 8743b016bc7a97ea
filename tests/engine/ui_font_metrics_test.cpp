// Text is laid out from the font files' own metrics, so it must measure exactly what the
// rasterised atlas then draws; and a headless run lays text out without rasterising at all.
#include <imgui.h>
#include "engine/ui/text.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace hs::ui {
namespace {

TEST(UiFontMetrics, MeasureWhatTheRasterisedAtlasDraws) {
  ImFontAtlas atlas;
  const UiFonts fonts = addUiFonts(atlas);
  EXPECT_FALSE(atlas.IsBuilt());
  rasteriseUiFonts(atlas);
  const char* texts[] = {"Level 12", "WRONG WAY", "01:23.45", "Crème brûlée – “quoted”…", "a\tb",
                         "two\nlines here", "日本",  // not in the atlas: the fallback's width
                         "bad \xff byte", ""};
  for (const UiFace* face : {&fonts.normal, &fonts.bold, &fonts.display})
    for (const char* text : texts)
      for (float size : {14.0f, 33.5f, 96.0f}) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
        const float drawn = face->font->CalcTextSizeA(size, FLT_MAX, 0.0f, text).x;
        EXPECT_NEAR(face->metrics->width(size, text), drawn, 1e-3f);
        EXPECT_NEAR(face->metrics->ascent(size), face->font->Ascent * size / face->font->FontSize, 1e-4f);
      }
}

TEST(UiFontMetrics, AHeadlessRunLaysTextOutWithoutRasterisingUntilSomethingAsksForTheDrawing) {
  test::TestWorld w;
  w.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "UiRect", "sizeDelta": [400, 100]},
        {"type": "Text", "text": "Lap 3 of 3", "fontSize": 40, "bestFit": true}]}]}]})");
  w.step(3);
  UiSystem& ui = w->system<UiSystem>();
  EXPECT_FALSE(ui.fontsRasterised());
  Text& label = *w.object("Canvas/Label").getComponent<Text>();
  EXPECT_GT(label.layout(ui.fonts(), {400, 100}).extent.x, 100.0f);
  EXPECT_FALSE(ui.fontsRasterised());
  EXPECT_GT(ui.drawData()->TotalVtxCount, 0);
  EXPECT_TRUE(ui.fontsRasterised());
}

}  // namespace
}  // namespace hs::ui
