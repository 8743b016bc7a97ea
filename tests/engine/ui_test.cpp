// Layout, hit tests and widget input, all headless: touches and the mouse go in through the
// input injector and the world is stepped.
#include <imgui.h>
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hs::ui {
namespace {

using ::testing::ElementsAre;

constexpr float kPixel = 0.01f;

void expectRect(const Rect& actual, Vec2 min, Vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, kPixel);
  EXPECT_NEAR(actual.min.y, min.y, kPixel);
  EXPECT_NEAR(actual.max.x, max.x, kPixel);
  EXPECT_NEAR(actual.max.y, max.y, kPixel);
}

// A canvas at 1:1 on the default 1280x720 screen, so canvas units are pixels.
std::string canvasWith(const std::string& children, int sortOrder = 0, const std::string& name = "Canvas") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": )" +
         std::to_string(sortOrder) + R"(}], "children": [)" + children + "]}";
}

std::string scene(const std::string& roots) { return R"({"objects": [)" + roots + "]}"; }

// A 200x80 button centred on (x, y) canvas units from the canvas's centre: on screen,
// (640 + x, 360 - y).
std::string button(const std::string& name, Vec2 at = Vec2(0.0f), const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "UiRect", "anchoredPosition": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
         R"(], "sizeDelta": [200, 80]},
      {"type": "Image"}, {"type": "Button", "colors": {"fadeDuration": 0})" + extra + "}]}";
}

// One finger on the screen, a frame per call, through the input system like a real touch.
class Finger {
 public:
  explicit Finger(test::TestWorld& w, std::int64_t id = 0) : w_(w), id_(id), input_(w->system<Input>()) {}
  void down(Vec2 at) { then(&InputInjector::touchBegin, at); }
  void moveTo(Vec2 at) { then(&InputInjector::touchMove, at); }
  void up(Vec2 at) { then(&InputInjector::touchEnd, at); }
  void cancel(Vec2 at) { then(&InputInjector::touchCancel, at); }

 private:
  void then(void (InputInjector::*touch)(std::int64_t, Vec2), Vec2 at) {
    (input_.*touch)(id_, at);
    w_.step();
  }
  test::TestWorld& w_;
  std::int64_t id_;
  InputInjector input_;
};

// Writes a button's events into one log, to check their order across buttons.
struct ButtonLog {
  std::vector<std::string> events;
  void watch(Button& b, const std::string& name) {
    b.onClick.add([this, name] { events.push_back(name + ":click"); });
    b.onPointerDown.add([this, name] { events.push_back(name + ":down"); });
    b.onPointerUp.add([this, name] { events.push_back(name + ":up"); });
  }
};

Button& buttonAt(test::TestWorld& w, std::string_view path) { return *w.object(path).getComponent<Button>(); }

// ---- Layout ---------------------------------------------------------------------------

TEST(UiLayout, AnchorsPivotAndScaleInACanvasScaledToTheScreen) {
  // A 1920x1080 design on a 1280x720 screen: 2/3 pixel per canvas unit.
  test::TestWorld w;
  w.load(scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "components": [{"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                         "pivot": [1, 1], "anchoredPosition": [-30, -60], "sizeDelta": [300, 150]}],
       "children": [{"name": "Inset", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                      "sizeDelta": [-30, -30]}]}]},
      {"name": "Grown", "scale": [2, 2, 1],
       "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                       "anchoredPosition": [150, 150], "sizeDelta": [150, 75]}]},
      {"name": "Turned", "rotation": [0, 0, 90], "components": [{"type": "UiRect", "sizeDelta": [300, 60]}]}]})"));
  w.step();
  // Canvas units: the corner box spans x 1590..1890, y 870..1020 (y up).
  expectRect(w.object("Canvas/Corner").getComponent<UiRect>()->screenRect(), {1060, 40}, {1260, 140});
  expectRect(w.object("Canvas/Corner/Inset").getComponent<UiRect>()->screenRect(), {1070, 50}, {1250, 130});
  // Scale grows the rectangle about its pivot, the bottom-left corner here.
  expectRect(w.object("Canvas/Grown").getComponent<UiRect>()->screenRect(), {100, 520}, {300, 620});
  // A quarter turn about the centre stands the 200x40 bar upright, for drawing and hits alike.
  const UiRect& turned = *w.object("Canvas/Turned").getComponent<UiRect>();
  expectRect(turned.screenRect(), {620, 260}, {660, 460});
  EXPECT_TRUE(turned.containsScreenPoint({640, 280}));
  EXPECT_FALSE(turned.containsScreenPoint({720, 360}));
}

TEST(UiLayout, ScalingCanvasesBlendWidthAndHeightMatches) {
  struct Case {
    Vec2 screen;
    float match;
    float expectedScale;
  };
  const Case cases[] = {
      {{3840, 1080}, 0.0f, 2.0f},   // width decides
      {{3840, 1080}, 1.0f, 1.0f},   // height decides
      {{3840, 1080}, 0.5f, 1.41421356f},  // halfway in log space: sqrt(2 * 1)
  };
  Canvas canvas;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.expectedScale, 1e-5f);
  }
}

// ---- Buttons --------------------------------------------------------------------------

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOnAnInteractableButton) {
  struct Case {
    const char* what;
    Vec2 pressAt;
    Vec2 releaseAt;
    bool interactable;
    bool cancelled;
    bool clicks;
  };
  const Vec2 inside{640, 360}, alsoInside{730, 390}, outside{100, 100};
  const Case cases[] = {
      {"press and release on it", inside, alsoInside, true, false, true},
      {"press and release elsewhere", outside, outside, true, false, false},
      {"press elsewhere, release on it", outside, inside, true, false, false},
      {"press on it, release elsewhere", inside, outside, true, false, false},
      {"not interactable", inside, inside, false, false, false},
      {"touch taken away by the system", inside, inside, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld w;
    w.load(scene(canvasWith(button("Play"))));
    Button& play = buttonAt(w, "Canvas/Play");
    play.interactable = c.interactable;
    int clicks = 0;
    play.onClick.add([&] { ++clicks; });
    Finger finger(w);
    finger.down(c.pressAt);
    if (c.cancelled) finger.cancel(c.releaseAt);
    else finger.up(c.releaseAt);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

TEST(UiButton, AHeldButtonReportsOnePressThenOneRelease) {
  test::TestWorld w;
  w.load(scene(canvasWith(button("Accelerate"))));
  Button& pedal = buttonAt(w, "Canvas/Accelerate");
  ButtonLog log;
  log.watch(pedal, "pedal");

  Finger finger(w);
  finger.down({640, 360});
  w.step(10);  // held: nothing new
  EXPECT_THAT(log.events, ElementsAre("pedal:down"));
  EXPECT_TRUE(pedal.isPressed());
  finger.moveTo({100, 100});  // sliding off keeps it held, like a thumb on a pedal
  EXPECT_TRUE(pedal.isPressed());
  finger.up({100, 100});
  EXPECT_THAT(log.events, ElementsAre("pedal:down", "pedal:up"));
  EXPECT_FALSE(pedal.isPressed());
}

TEST(UiButton, TwoFingersHoldItUntilTheLastLetsGo) {
  test::TestWorld w;
  w.load(scene(canvasWith(button("Accelerate"))));
  Button& pedal = buttonAt(w, "Canvas/Accelerate");
  ButtonLog log;
  log.watch(pedal, "pedal");
  Finger first(w, 0), second(w, 1);
  first.down({600, 360});
  second.down({680, 360});
  first.up({600, 360});
  EXPECT_THAT(log.events, ElementsAre("pedal:down"));
  second.up({680, 360});
  EXPECT_THAT(log.events, ElementsAre("pedal:down", "pedal:up", "pedal:click"));
}

TEST(UiButton, HidingAHeldButtonReleasesIt) {
  test::TestWorld w;
  w.load(scene(canvasWith(R"({"name": "Hud", "children": [)" + button("Accelerate") + "]}")));
  Button& pedal = buttonAt(w, "Canvas/Hud/Accelerate");
  ButtonLog log;
  log.watch(pedal, "pedal");
  Finger finger(w);
  finger.down({640, 360});
  w.object("Canvas/Hud").setActive(false);  // e.g. the pause menu opens under the thumb
  EXPECT_THAT(log.events, ElementsAre("pedal:down", "pedal:up"));
  finger.up({640, 360});
  EXPECT_THAT(log.events, ElementsAre("pedal:down", "pedal:up"));
}

// A slow frame sees a press together with the moves after it, and so does a still mouse that
// a window opening or closing under it reports: the press belongs to what it landed on.
TEST(UiButton, APressGoesToWhatItLandedOnWhereverThePointerIsWhenTheFrameSeesIt) {
  struct Case {
    const char* what;
    Vec2 pressAt;
    Vec2 thenAt;  // before the frame
    bool clicks;
  };
  const Vec2 onIt{640, 360}, offIt{100, 100};
  const Case cases[] = {
      {"pressed on it, moved off, released on it", onIt, offIt, true},
      {"pressed off it, moved onto it, released on it", offIt, onIt, false},
  };
  for (const bool mouse : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mouse ? "mouse: " : "finger: ") + c.what);
      test::TestWorld w;
      w.load(scene(canvasWith(button("Yes"))));
      ButtonLog log;
      log.watch(buttonAt(w, "Canvas/Yes"), "yes");
      InputInjector input(w->system<Input>());
      if (mouse) {
        input.pointerDown(c.pressAt);
        input.pointerMove(c.thenAt);
      } else {
        input.touchBegin(0, c.pressAt);
        input.touchMove(0, c.thenAt);
      }
      w.step();
      if (mouse) input.pointerUp(onIt);
      else input.touchEnd(0, onIt);
      w.step();
      if (c.clicks) EXPECT_THAT(log.events, ElementsAre("yes:down", "yes:up", "yes:click"));
      else EXPECT_THAT(log.events, ElementsAre());
    }
  }
}

TEST(UiButton, TintsItsImageByState) {
  test::TestWorld w;
  w.load(scene(canvasWith(button("Play", Vec2(0.0f),
                                 R"(, "colors": {"fadeDuration": 0, "highlighted": "#E0E0E0", "pressed": "#808080", "disabled": "#40404080"})"))));
  Button& play = buttonAt(w, "Canvas/Play");
  const Image& image = *w.object("Canvas/Play").getComponent<Image>();
  InputInjector mouse(w->system<Input>());
  mouse.pointerMove({100, 100});
  w.step();
  EXPECT_EQ(image.tint, play.colors.normal);
  mouse.pointerMove({640, 360});
  w.step();
  EXPECT_EQ(image.tint, play.colors.highlighted);
  mouse.pointerDown({640, 360});
  w.step();
  EXPECT_EQ(image.tint, play.colors.pressed);
  play.interactable = false;
  w.step();
  EXPECT_EQ(image.tint, play.colors.disabled);
}

// ---- Hit testing ----------------------------------------------------------------------

TEST(UiHitTest, TheTopmostGraphicTakesThePress) {
  // Back and Front overlap at the centre; Front is the later sibling. A second canvas with a
  // higher sort order (loaded first) covers the left side with a plain image that blocks.
  test::TestWorld w;
  w.load(scene(canvasWith(R"({"name": "Blocker", "components": [
                               {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.25, 1], "sizeDelta": [0, 0]},
                               {"type": "Image", "color": "#00000000"}]})",
                          5, "Overlay") +
               "," + canvasWith(button("Back", {-50, 0}) + "," + button("Front", {50, 0}) + "," + button("Left", {-500, 0}))));
  ButtonLog log;
  for (const char* name : {"Back", "Front", "Left"}) log.watch(buttonAt(w, std::string("Canvas/") + name), name);
  Finger finger(w);
  for (Vec2 at : {Vec2(640, 360), Vec2(560, 360), Vec2(140, 360)}) {
    finger.down(at);
    finger.up(at);
  }
  EXPECT_THAT(log.events, ElementsAre("Front:down", "Front:up", "Front:click", "Back:down", "Back:up", "Back:click"));
}

TEST(UiHitTest, AnInactivePanelNeitherDrawsNorTakesPresses) {
  test::TestWorld w;
  w.load(scene(canvasWith(R"({"name": "Pause", "active": false, "components": [{"type": "UiRect"}], "children": [)" +
                          button("Resume") + "]}")));
  GameObject& pause = *w.object("Canvas").find("Pause");
  int clicks = 0;
  pause.find("Resume")->getComponent<Button>()->onClick.add([&] { ++clicks; });
  UiSystem& ui = w->system<UiSystem>();
  Finger finger(w);
  finger.down({640, 360});
  finger.up({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.drawData()->TotalVtxCount, 0);

  pause.setActive(true);
  finger.down({640, 360});
  finger.up({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(ui.drawData()->TotalVtxCount, 0);
}

TEST(UiHitTest, CanvasGroupsTurnOffOrPassOverTheWidgetsBelowThem) {
  struct Case {
    const char* group;  // the CanvasGroup on the front panel
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {R"({"type": "CanvasGroup"})", {"Front"}},
      // Not interactable: the front button still stops the press but does nothing.
      {R"({"type": "CanvasGroup", "interactable": false})", {}},
      {R"({"type": "CanvasGroup", "blocksRaycasts": false})", {"Back"}},
      {R"({"type": "CanvasGroup", "interactable": false, "enabled": false})", {"Front"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    test::TestWorld w;
    w.load(scene(canvasWith(button("Back") + R"(, {"name": "Panel", "components": [)" + c.group +
                            R"(], "children": [)" + button("Front") + "]}")));
    std::vector<std::string> clicked;
    buttonAt(w, "Canvas/Back").onClick.add([&] { clicked.push_back("Back"); });
    buttonAt(w, "Canvas/Panel/Front").onClick.add([&] { clicked.push_back("Front"); });
    Finger finger(w);
    finger.down({640, 360});
    finger.up({640, 360});
    EXPECT_EQ(clicked, c.clicked);
  }
}

// ---- Sliders --------------------------------------------------------------------------

TEST(UiSlider, PressingAndDraggingTheTrackSetsWholeValuesAndMovesFillAndHandle) {
  // A 400-unit track from x = 440 to 840 on screen.
  test::TestWorld w;
  w.load(scene(canvasWith(R"({"name": "Laps", "components": [
      {"type": "UiRect", "sizeDelta": [400, 40]}, {"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true,
       "fillRect": "Canvas/Laps/Fill Area/Fill", "handleRect": "Canvas/Laps/Handle Area/Handle"}],
    "children": [
      {"name": "Fill Area", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Fill", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
      {"name": "Handle Area", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Handle", "components": [{"type": "UiRect", "sizeDelta": [20, 40]}, {"type": "Image"}]}]}]})")));
  Slider& laps = *w.object("Canvas/Laps").getComponent<Slider>();
  std::vector<float> heard;
  laps.onValueChanged.add([&](float v) { heard.push_back(v); });
  Finger finger(w);
  finger.down({440 + 0.26f * 400, 360});
  finger.moveTo({440 + 0.78f * 400, 380});  // off the track's height: only x counts
  finger.moveTo({2000, 360});               // past the end
  finger.up({2000, 360});
  EXPECT_THAT(heard, ElementsAre(3.0f, 8.0f, 10.0f));

  laps.setValue(4.0f);
  w.step();
  const Rect fill = w.object("Canvas/Laps/Fill Area/Fill").getComponent<UiRect>()->screenRect();
  const Rect handle = w.object("Canvas/Laps/Handle Area/Handle").getComponent<UiRect>()->screenRect();
  EXPECT_NEAR(fill.min.x, 440, kPixel);
  EXPECT_NEAR(fill.max.x, 600, kPixel);
  EXPECT_NEAR(handle.center().x, 600, kPixel);
}

// ---- Scroll views ---------------------------------------------------------------------

// A 400x300 viewport (screen x 440..840, y 210..510) over a 900-unit-tall list whose top row
// (screen y 210..310) is a button.
std::string scrollList(const std::string& settings) {
  return canvasWith(R"({"name": "List", "components": [
      {"type": "UiRect", "sizeDelta": [400, 300]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, )" + settings + R"(}],
    "children": [{"name": "Content", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 900]}],
      "children": [{"name": "Row", "components": [
          {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
          {"type": "Image"}, {"type": "Button"}]}]}]})");
}

TEST(UiScrollView, DraggingScrollsTheContentAndClampingHoldsItAtTheEnd) {
  test::TestWorld w;
  w.load(scene(scrollList(R"("movementType": "Clamped", "inertia": false)")));
  ScrollRect& list = *w.object("Canvas/List").getComponent<ScrollRect>();
  w.step();
  EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1.0f);  // showing the top
  Finger finger(w);
  finger.down({640, 450});
  finger.moveTo({640, 350});  // up by 100 of the 600 hidden
  EXPECT_NEAR(list.normalizedPosition().y, 5.0f / 6.0f, 1e-4f);
  finger.moveTo({640, -3000});
  EXPECT_FLOAT_EQ(list.normalizedPosition().y, 0.0f);
  finger.up({640, -3000});
  w.step(10);
  EXPECT_FLOAT_EQ(list.normalizedPosition().y, 0.0f);
}

TEST(UiScrollView, APressThatBecomesAScrollDoesNotClickTheButtonUnderIt) {
  test::TestWorld w;
  w.load(scene(scrollList(R"("inertia": false)")));
  Button& row = buttonAt(w, "Canvas/List/Content/Row");
  ButtonLog log;
  log.watch(row, "row");
  Finger finger(w);
  finger.down({640, 260});
  finger.moveTo({643, 257});  // a shaky tap is still a tap
  finger.up({643, 257});
  EXPECT_THAT(log.events, ElementsAre("row:down", "row:up", "row:click"));

  log.events.clear();
  finger.down({640, 300});
  finger.moveTo({640, 240});
  finger.up({640, 240});
  EXPECT_THAT(log.events, ElementsAre("row:down", "row:up"));
  EXPECT_NEAR(w.object("Canvas/List/Content").getComponent<UiRect>()->anchoredPosition.y, 60.0f, 1e-3f);
}

TEST(UiScrollView, ADragThatASlowFrameSeesWithItsPressScrollsFromWhereItLanded) {
  test::TestWorld w;
  w.load(scene(scrollList(R"("inertia": false)")));
  ButtonLog log;
  log.watch(buttonAt(w, "Canvas/List/Content/Row"), "row");
  InputInjector input(w->system<Input>());
  input.touchBegin(0, {640, 300});
  input.touchMove(0, {640, 240});
  w.step();
  input.touchEnd(0, {640, 240});
  w.step();
  EXPECT_THAT(log.events, ElementsAre("row:down", "row:up"));
  EXPECT_NEAR(w.object("Canvas/List/Content").getComponent<UiRect>()->anchoredPosition.y, 60.0f, 1e-3f);
}

TEST(UiScrollView, AFlingCoastsAndSlowsToAStopInsideTheEnds) {
  test::TestWorld w;
  w.load(scene(scrollList(R"("movementType": "Elastic")")));
  ScrollRect& list = *w.object("Canvas/List").getComponent<ScrollRect>();
  const UiRect& content = *w.object("Canvas/List/Content").getComponent<UiRect>();
  Finger finger(w);
  finger.down({640, 500});
  for (float y : {460.0f, 420.0f, 380.0f}) finger.moveTo({640, y});
  finger.up({640, 380});
  const float atRelease = content.anchoredPosition.y;
  w.step(5);
  EXPECT_GT(content.anchoredPosition.y, atRelease + 10.0f);  // still moving after the finger left
  w.step(600);
  EXPECT_EQ(list.velocity(), Vec2(0.0f));
  EXPECT_GE(list.normalizedPosition().y, -1e-3f);
  EXPECT_LE(list.normalizedPosition().y, 1.0f + 1e-3f);
}

TEST(UiScrollView, PagesSnapBackFromASlowDragAndTurnByOneOnAFling) {
  // Three 400-unit pages side by side in a 400-unit viewport (screen x 440..840).
  test::TestWorld w;
  std::string pages;
  for (int i = 0; i < 3; ++i)
    pages += std::string(i ? "," : "") + R"({"name": "Page )" + std::to_string(i) + R"(", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "anchoredPosition": [)" + std::to_string(400 * i) + R"(, 0], "sizeDelta": [400, 0]}]})";
  w.load(scene(canvasWith(R"({"name": "Pager", "components": [
      {"type": "UiRect", "sizeDelta": [400, 300]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "Canvas/Pager/Content", "vertical": false, "snapToPages": true}],
    "children": [{"name": "Content", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [1200, 0]}],
      "children": [)" + pages + "]}]}")));
  ScrollRect& pager = *w.object("Canvas/Pager").getComponent<ScrollRect>();
  const UiRect& content = *w.object("Canvas/Pager/Content").getComponent<UiRect>();
  std::vector<int> turned;
  pager.onPageChanged.add([&](int page) { turned.push_back(page); });
  Finger finger(w);

  finger.down({700, 360});
  for (int i = 1; i <= 10; ++i) finger.moveTo({700.0f - 10.0f * i, 360});
  w.step(30);  // held still: the drag has lost its speed
  finger.up({600, 360});
  w.step(120);
  EXPECT_EQ(pager.page(), 0);
  EXPECT_NEAR(content.anchoredPosition.x, 0.0f, 1e-3f);

  finger.down({800, 360});
  for (float x : {750.0f, 700.0f, 650.0f}) finger.moveTo({x, 360});
  finger.up({650, 360});  // fast enough to coast past the next page, but turns only one
  w.step(120);
  EXPECT_EQ(pager.page(), 1);
  EXPECT_NEAR(content.anchoredPosition.x, -400.0f, 1e-3f);
  EXPECT_THAT(turned, ElementsAre(1));
}

}  // namespace
}  // namespace hs::ui
