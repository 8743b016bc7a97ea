// The theme's shapes and faces as drawn: rounded corners and shadows read back from the ImGui
// vertices built headless, in a content folder of its own that holds only a theme.
#include <imgui.h>
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace hs::ui {
namespace {

constexpr const char* kTheme = R"({"type": "UiTheme",
    "button": {"cornerRadius": 20, "shadow": 10, "shadowOffset": [0, -6]},
    "panel": {"cornerRadius": 30, "shadow": 0},
    "displayNumbers": true})";

class ThemedContent {
 public:
  ThemedContent() {
    std::filesystem::create_directories(folder_ / "ui");
    std::ofstream(folder_ / "ui/theme.json") << kTheme;
  }
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  test::TempFolder folder_;
};

std::vector<Vec2> drawnPoints(UiSystem& ui) {
  std::vector<Vec2> points;
  const ImDrawData* data = ui.drawData();
  for (int i = 0; data && i < data->CmdListsCount; ++i)
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) points.emplace_back(v.pos.x, v.pos.y);
  return points;
}

// A 400x200 element from (440, 260) to (840, 460) on the 1280x720 screen.
std::string oneElement(const std::string& components) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
      "children": [{"name": "Element", "components": [{"type": "UiRect", "sizeDelta": [400, 200]}, )" +
         components + "]}]}]}";
}

TEST(UiTheme, ButtonsAndPanelsTakeTheThemesShapeAndOtherImagesStaySquare) {
  struct Case {
    const char* what;
    const char* components;
    bool squareCorner;  // a vertex sits on the box's corner
    float bottom;       // lowest drawn pixel row: the shadow hangs below the box
  };
  const Case cases[] = {
      {"plain image", R"({"type": "Image"})", true, 460},
      {"button graphic", R"({"type": "Image"}, {"type": "Button"})", false, 460 + 6 + 10},
      {"panel", R"({"type": "Image", "panel": true})", false, 460},
      {"button that sets its own shape", R"({"type": "Image", "cornerRadius": 0, "shadow": 0}, {"type": "Button"})", true, 460},
      {"filled bar on a button", R"({"type": "Image", "imageType": "Filled"}, {"type": "Button"})", true, 460},
  };
  ThemedContent content;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld w(content.root());
    w.load(oneElement(c.components));
    w.step();
    const std::vector<Vec2> points = drawnPoints(w->system<UiSystem>());
    bool corner = false;
    for (Vec2 p : points) corner = corner || (std::abs(p.x - 440) < 0.01f && std::abs(p.y - 260) < 0.01f);
    EXPECT_EQ(corner, c.squareCorner);
    EXPECT_NEAR(boundsOf(points).max.y, c.bottom, 0.01f);
  }
}

TEST(UiTheme, NumbersDrawInTheCondensedBoldDisplayFace) {
  auto drawnWidth = [&](const std::filesystem::path& root, const std::string& text, const char* style = "Normal") {
    test::TestWorld w(root);
    std::string components = std::string(R"({"type": "Text", "text": "%s", "fontSize": 40, "wrap": false, "fontStyle": ")") +
                             style + R"("})";
    components.replace(components.find("%s"), 2, text);
    w.load(oneElement(components));
    w.step();
    const Rect drawn = boundsOf(drawnPoints(w->system<UiSystem>()));
    return drawn.max.x - drawn.min.x;
  };
  ThemedContent themed;
  // Heavy as the bold face, yet condensed: clearly narrower than it.
  EXPECT_LT(drawnWidth(themed.root(), "01:23.45"), drawnWidth(HS_TEST_FIXTURES, "01:23.45", "Bold") * 0.95f);
  // Words keep the text face even when the theme asks for display numbers.
  EXPECT_NEAR(drawnWidth(themed.root(), "Level 3"), drawnWidth(HS_TEST_FIXTURES, "Level 3"), 0.01f);
}

TEST(UiTheme, TellsNumbersFromWords) {
  struct Case {
    const char* text;
    bool number;
  };
  const Case cases[] = {{"01:23.45", true}, {"+250", true}, {"x2", true}, {"75%", true}, {"1,250", true},
                        {"", false},        {"x", false},   {"Level 3", false}, {"<b>3</b>", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text::isNumber(c.text), c.number);
  }
}

TEST(UiTheme, TheGamesThemeLoads) {
  test::TestWorld w(HS_CONTENT_DIR);
  const UiTheme& theme = w->system<UiSystem>().theme();
  EXPECT_GT(theme.button.cornerRadius, 0.0f);
  EXPECT_GT(theme.panel.shadow, 0.0f);
}

}  // namespace
}  // namespace hs::ui
