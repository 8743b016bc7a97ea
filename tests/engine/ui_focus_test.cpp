// Keyboard and pad focus, headless: keys and pad buttons go in through the input injector,
// the world is stepped, and the focus, the highlight and the clicks are read back.
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::ui {
namespace {

// A canvas at 1:1 on the default 1280x720 screen, so canvas units are pixels.
std::string scene(const std::string& children) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
             "children": [)" + children + "]}]}";
}

// A 160x60 button centred (x, y) canvas units from the centre (y up).
std::string button(const std::string& name, int x, int y, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "UiRect", "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "sizeDelta": [160, 60]}, {"type": "Image"}, {"type": "Button")" + extra + "}]}";
}

// Three buttons in a row on top, one below the middle, one far down on the left:
//   Left   Middle   Right
//          Below
//   Corner
const std::string kGrid = button("Left", -300, 200) + "," + button("Middle", 0, 200) + "," + button("Right", 300, 200) +
                          "," + button("Below", 20, 0) + "," + button("Corner", -320, -250);

class Keys {
 public:
  explicit Keys(test::TestWorld& w) : w_(w), input_(w->system<Input>()) {}
  void tap(Key key) {
    input_.tap(key);
    w_.step(2);  // down, then up
  }
  void mouseTo(Vec2 at) {
    input_.pointerMove(at);
    w_.step();
  }
  std::string focused() {
    Component* c = w_->system<UiSystem>().focus().focused();
    return c ? c->gameObject().name() : "";
  }
  bool highlightShown() { return w_->system<UiSystem>().focus().highlight().has_value(); }
  InputInjector& input() { return input_; }

 private:
  test::TestWorld& w_;
  InputInjector input_;
};

TEST(UiFocus, ArrowsMoveToTheNearestButtonInTheirDirection) {
  struct Case {
    const char* from;
    Key key;
    const char* to;
  };
  const Case cases[] = {
      {"Left", Key::Right, "Middle"},  {"Middle", Key::Right, "Right"}, {"Right", Key::Right, "Right"},  // edge: stays
      {"Middle", Key::Down, "Below"},  // straight below beats the nearer-sideways corner
      {"Below", Key::Up, "Middle"},    {"Left", Key::Down, "Corner"},  {"Corner", Key::Up, "Left"},
      // Middle sits only 20 px to the left of Below but far above it: that is up, not left.
      {"Below", Key::Left, "Left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    test::TestWorld w;
    w.load(scene(kGrid));
    Keys keys(w);
    keys.tap(Key::Tab);  // shows the focus on the first button in reading order
    ASSERT_EQ(keys.focused(), "Left");
    while (keys.focused() != c.from) keys.tap(Key::Tab);
    keys.tap(c.key);
    EXPECT_EQ(keys.focused(), c.to);
  }
}

TEST(UiFocus, EnterSpaceAndPadAClickTheFocusedButtonOnlyOnceTheFocusShows) {
  test::TestWorld w;
  w.load(scene(kGrid));
  Keys keys(w);
  int middleClicks = 0, leftClicks = 0;
  w.object("Canvas/Middle").getComponent<Button>()->onClick.add([&] { ++middleClicks; });
  w.object("Canvas/Left").getComponent<Button>()->onClick.add([&] { ++leftClicks; });

  keys.tap(Key::Enter);  // the first key only reveals where the focus is
  EXPECT_TRUE(keys.highlightShown());
  EXPECT_EQ(leftClicks, 0);
  keys.tap(Key::Right);
  keys.tap(Key::Enter);
  keys.tap(Key::Space);
  keys.input().padConnect(0);
  keys.input().padButton(0, PadButton::A, true);
  w.step();
  keys.input().padButton(0, PadButton::A, false);
  w.step();
  EXPECT_EQ(middleClicks, 3);
  EXPECT_EQ(leftClicks, 0);
}

TEST(UiFocus, PadDpadMovesTheFocus) {
  test::TestWorld w;
  w.load(scene(kGrid));
  Keys keys(w);
  keys.input().padConnect(0);
  for (int i = 0; i < 2; ++i) {  // the first press shows, the second moves
    keys.input().padButton(0, PadButton::DpadRight, true);
    w.step();
    keys.input().padButton(0, PadButton::DpadRight, false);
    w.step();
  }
  EXPECT_EQ(keys.focused(), "Middle");
}

TEST(UiFocus, HiddenDisabledAndCoveredButtonsAreSkipped) {
  // "Covered" lies under a modal backdrop that stops taps; "Off" is not interactable;
  // "Hidden" is inactive. Tab must cycle over the two that a tap could reach.
  test::TestWorld w;
  w.load(scene(button("First", -300, 200) + "," + button("Off", -100, 200, R"(, "interactable": false)") + "," +
               R"({"name": "Hidden", "active": false, "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]},)" +
               button("Covered", 300, 200) + "," +
               R"({"name": "Backdrop", "components": [{"type": "UiRect", "anchoredPosition": [300, 200], "sizeDelta": [400, 200]},
                   {"type": "Image", "color": [0, 0, 0, 0.5]}]},)" +
               button("Last", 0, -200)));
  Keys keys(w);
  std::string visited;
  for (int i = 0; i < 5; ++i) {
    keys.tap(Key::Tab);
    visited += keys.focused() + " ";
  }
  EXPECT_EQ(visited, "First Last First Last First ");
}

TEST(UiFocus, AMouseMoveHidesTheHighlightUntilAKeyIsUsed) {
  test::TestWorld w;
  w.load(scene(kGrid));
  Keys keys(w);
  keys.mouseTo({10, 10});
  EXPECT_FALSE(keys.highlightShown());
  keys.tap(Key::Down);
  EXPECT_TRUE(keys.highlightShown());
  keys.mouseTo({20, 20});
  EXPECT_FALSE(keys.highlightShown());
  keys.tap(Key::Right);  // shows the focus where it was, without moving it
  EXPECT_TRUE(keys.highlightShown());
  EXPECT_EQ(keys.focused(), "Left");
}

TEST(UiFocus, WhileHeldControlsShowTheArrowsDriveAndOnlyTabNavigates) {
  // A pedal acts on press and release; the arrows are the car's then, not the menu's.
  const std::string pedal = R"({"name": "Pedal", "components": [{"type": "UiRect", "anchoredPosition": [500, -250],
      "sizeDelta": [120, 120]}, {"type": "Image"}, {"type": "Button",
      "onPointerDown": [{"target": "Canvas/Pedal", "call": "GameObject.SetActive", "arg": true}]}]})";
  test::TestWorld w;
  w.load(scene(kGrid + "," + pedal));
  Keys keys(w);
  keys.tap(Key::Right);
  EXPECT_FALSE(keys.highlightShown());
  keys.tap(Key::Tab);
  keys.tap(Key::Tab);
  EXPECT_EQ(keys.focused(), "Middle");  // the pedal itself never takes the focus
  keys.tap(Key::Right);
  EXPECT_EQ(keys.focused(), "Middle");
}

TEST(UiFocus, TheFirstKeyFocusesTheScreensMainButtonWhenItNamesOne) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    const std::string grid = button("Left", -300, 200) + "," + button("Middle", 0, 200) + "," +
                             button("Corner", -320, -250, named ? R"(, "focusFirst": true)" : "");
    test::TestWorld w;
    w.load(scene(grid));
    Keys keys(w);
    keys.tap(Key::Down);
    EXPECT_EQ(keys.focused(), named ? "Corner" : "Left");
  }
}

TEST(UiFocus, AnInvisibleDragSurfaceLeavesTheArrowsToTheMenu) {
  // Pressed and released like a pedal, but unseen: a surface for turning the showroom's car.
  const std::string surface = R"({"name": "Surface", "components": [{"type": "UiRect", "anchorMin": [0, 0],
      "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button",
      "onPointerDown": [{"target": "Canvas/Surface", "call": "GameObject.SetActive", "arg": true}]}]})";
  test::TestWorld w;
  w.load(scene(surface + "," + kGrid));
  Keys keys(w);
  keys.tap(Key::Tab);
  keys.tap(Key::Right);
  EXPECT_TRUE(keys.highlightShown());
  EXPECT_NE(keys.focused(), "Surface");
  EXPECT_NE(keys.focused(), "");
}

TEST(UiFocus, LeftAndRightStepAFocusedSlider) {
  test::TestWorld w;
  w.load(scene(R"({"name": "Volume", "components": [{"type": "UiRect", "sizeDelta": [400, 40]}, {"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 2}]},)" + button("Ok", 0, -200)));
  Keys keys(w);
  Slider& volume = *w.object("Canvas/Volume").getComponent<Slider>();
  keys.tap(Key::Tab);
  ASSERT_EQ(keys.focused(), "Volume");
  keys.tap(Key::Right);
  keys.tap(Key::Right);
  keys.tap(Key::Left);
  EXPECT_NEAR(volume.value(), 0.2f, 1e-5f);  // a tenth of the range a press
  keys.tap(Key::Down);
  EXPECT_EQ(keys.focused(), "Ok");
}

}  // namespace
}  // namespace hs::ui
