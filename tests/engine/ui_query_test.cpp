// The UI query scripted runs read: which buttons and labels a player can see, where, and
// whether a press at a listed button's centre reaches it. Headless, through a test world.
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hs::ui {
namespace {

// On the default 1280x720 headless screen the canvas is 1:1, so canvas units are pixels and a
// rectangle at anchoredPosition (x, y) is centred on the screen point (640 + x, 360 - y).
constexpr const char* kScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Play", "components": [{"type": "UiRect", "anchoredPosition": [0, 100], "sizeDelta": [200, 80]},
                                    {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                   {"type": "Text", "text": "<b>Play</b> again"}]}]},
    {"name": "Locked", "components": [{"type": "UiRect", "anchoredPosition": [0, 0], "sizeDelta": [200, 80]},
                                      {"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Hidden", "active": false, "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "OffScreen", "components": [{"type": "UiRect", "anchoredPosition": [2000, 0], "sizeDelta": [200, 80]},
                                         {"type": "Image"}, {"type": "Button"}]},
    {"name": "HalfOff", "components": [{"type": "UiRect", "anchoredPosition": [640, -200], "sizeDelta": [200, 80]},
                                       {"type": "Image"}, {"type": "Button"}]},
    {"name": "Clear", "components": [{"type": "UiRect", "anchoredPosition": [-400, 0], "sizeDelta": [200, 80]},
                                     {"type": "Text", "text": "faded", "color": [1, 1, 1, 0]}]},
    {"name": "Empty", "components": [{"type": "UiRect", "anchoredPosition": [400, 0]}, {"type": "Text", "text": ""}]},
    {"name": "Covered", "components": [{"type": "UiRect", "anchoredPosition": [0, -200], "sizeDelta": [200, 80]},
                                       {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 5}], "children": [
    {"name": "Sheet", "components": [{"type": "UiRect", "anchoredPosition": [0, -200], "sizeDelta": [400, 120]},
                                     {"type": "Image", "color": [0, 0, 0, 0.5]}]}]},
  {"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [
    {"name": "Ghost", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"},
                                     {"type": "Text", "text": "ghost"}]}]}
]})";

const VisibleButton* buttonNamed(const VisibleUi& ui, std::string_view name) {
  auto it = std::find_if(ui.buttons.begin(), ui.buttons.end(), [&](const VisibleButton& b) { return b.name == name; });
  return it == ui.buttons.end() ? nullptr : &*it;
}

TEST(UiQuery, ListsWhatIsOnScreenWithItsVisiblePart) {
  test::TestWorld w;
  w.load(kScene);
  const VisibleUi ui = visibleUi(w.world());  // before any frame: it lays out itself

  std::vector<std::string> names;
  for (const VisibleButton& b : ui.buttons) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Play", "Locked", "HalfOff", "Covered"}));

  const VisibleButton& play = *buttonNamed(ui, "Play");
  EXPECT_EQ(play.path, "Menu/Play");
  EXPECT_EQ(play.label, "Play again");  // as shown, markup removed
  EXPECT_EQ(play.screenRect.min, Vec2(540, 220));
  EXPECT_EQ(play.screenRect.max, Vec2(740, 300));
  EXPECT_TRUE(play.interactable && play.reachable);
  EXPECT_FALSE(buttonNamed(ui, "Locked")->interactable);
  // Only the part on the screen counts, and its centre is where a press goes.
  EXPECT_EQ(buttonNamed(ui, "HalfOff")->screenRect.max.x, 1280.0f);
  EXPECT_TRUE(buttonNamed(ui, "HalfOff")->reachable);
  EXPECT_FALSE(buttonNamed(ui, "Covered")->reachable);  // the overlay's sheet is on top

  ASSERT_EQ(ui.texts.size(), 1u);  // not the faded one, the empty one or the disabled canvas's
  EXPECT_EQ(ui.texts[0].path, "Menu/Play/Label");
  EXPECT_EQ(ui.texts[0].text, "Play again");
}

TEST(UiQuery, APressAtTheListedCentreClicksTheButton) {
  test::TestWorld w;
  w.load(kScene);
  int clicks = 0;
  w.object("Menu/Play").getComponent<Button>()->onClick.add([&] { ++clicks; });
  const Vec2 centre = buttonNamed(visibleUi(w.world()), "Play")->screenRect.center();
  InputInjector inject(w->system<Input>());
  inject.pointerDown(centre);
  w.step();
  inject.pointerUp(centre);
  w.step();
  EXPECT_EQ(clicks, 1);
}

TEST(UiQuery, AWorldWithoutCanvasesShowsNothing) {
  test::TestWorld w;
  w.load(R"({"objects": [{"name": "Lonely"}]})");
  const VisibleUi ui = visibleUi(w.world());
  EXPECT_TRUE(ui.buttons.empty() && ui.texts.empty());
}

}  // namespace
}  // namespace hs::ui
