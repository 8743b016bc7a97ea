/*
 * Posts keyboard, mouse, touch and gamepad events and checks what Input reports after the world
 * steps. Events come from an InputInjector or, in the last group, from hand-made SDL events passed
 * to feedSdlEvent; both are queued and take effect in the next step, so the tests post, step and
 * then read. Pad controls also act as keys through a binding table that the fixture fills.
 * Presses, releases and touch phases last a single frame, which is why many tests step once more
 * to see them gone.
 */
#include "engine/content/reflect.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/input/sdl_input.h"
#include "engine/log/log.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hs::test {
namespace {

// 'H' held, 'D' went down, 'U' went up.
std::string seen(const Input& input, Key key) {
  // The letters come in a fixed order, so a key released and pressed again within one frame reads
  // "HDU", and an idle key reads as an empty string.
  return std::string(input.held(key) ? "H" : "") + (input.wentDown(key) ? "D" : "") + (input.wentUp(key) ? "U" : "");
}

// Gives each test a fresh world with the same pad bindings. Tests that need other bindings call
// setPadBindings, which replaces the whole table.
class InputTest : public ::testing::Test {
 protected:
  // "id:Phase" for each touch, in order.
  std::string touchPhases() const {
    // Indexed by the phase's numeric value, so the order here must match the order in which the
    // phases are declared.
    constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    std::string out;
    for (const Touch& t : input.touches())
      out += (out.empty() ? "" : " ") + std::to_string(t.id) + ":" + kNames[int(t.phase)];
    return out;
  }
  // Counts over the whole key range, so a test can show that no unexpected key is held, not just
  // that the expected one is.
  int heldKeyCount() const {
    int held = 0;
    for (int k = 0; k < kKeyCount; ++k) held += input.held(Key(k));
    return held;
  }

  // Pad controls standing in for the arrow keys, N, C and Escape, as a driving game binds them.
  InputTest() {
    // Several controls share a key here: the d-pad and the left stick both give Left and Right,
    // and the right trigger and A both give Up.
    input.setPadBindings({{PadControl::DpadLeft, Key::Left},     {PadControl::LeftStickLeft, Key::Left},
                          {PadControl::DpadRight, Key::Right},   {PadControl::LeftStickRight, Key::Right},
                          {PadControl::RightTrigger, Key::Up},   {PadControl::A, Key::Up},
                          {PadControl::X, Key::N},               {PadControl::Y, Key::C},
                          {PadControl::Start, Key::Escape}});
  }

  // Members are set up in the order they are declared, and the next two depend on this: input is
  // looked up in w, and inject is built on input. All three are ready before the constructor body
  // binds the pad.
  TestWorld w;
  Input& input = w->system<Input>();
  InputInjector inject{input};
};

// ---- keys ------------------------------------------------------------------------------

TEST_F(InputTest, EventsAreAppliedAtTheStartOfTheNextFrame) {
  inject.keyDown(Key::Space);
  // The event is still queued, so nothing has changed yet.
  EXPECT_FALSE(input.held(Key::Space));
  w.step();
  EXPECT_TRUE(input.wentDown(Key::Space));
  EXPECT_EQ(&w->system<Input>(), &input);  // one per world
}

TEST(InputKeys, EdgesLastOneFrameAndNoTapIsLost) {
  struct Case {
    const char* name;
    std::vector<std::string> events;    // per frame, posted before it: 'd' down, 'u' up
    std::vector<std::string> expected;  // per frame, as seen() writes it
  };
  // A release that arrives in the same frame as its press is put off to the next frame, so the
  // press is seen. With "du", "du": frame 0 shows the first press (HD), frame 1 the delayed
  // release and the second press together (HDU), frame 2 the last release (U). In "dud" the second
  // press comes while the release is still waiting and cancels it, so the key simply stays held.
  const Case cases[] = {
      {"press, hold, release", {"d", "", "", "u", ""}, {"HD", "H", "H", "U", ""}},
      {"tap between two frames", {"du", "", ""}, {"HD", "U", ""}},
      {"taps in successive frames", {"du", "du", ""}, {"HD", "HDU", "U"}},
      {"held key let go and pressed again", {"d", "ud", ""}, {"HD", "HDU", "H"}},
      {"repeated down is one press", {"d", "d", "u"}, {"HD", "H", "U"}},
      {"pressed again before a tap's release lands", {"dud", "", "u"}, {"HD", "H", "U"}},
      {"release of a key never pressed", {"u", ""}, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Input& input = w->system<Input>();
    InputInjector inject(input);
    // One round per frame: post its events, step, compare. The events and expected lists must
    // therefore be equally long, and quiet frames are written as empty strings.
    for (std::size_t frame = 0; frame < c.events.size(); ++frame) {
      for (char e : c.events[frame]) e == 'd' ? inject.keyDown(Key::N) : inject.keyUp(Key::N);
      w.step();
      EXPECT_EQ(seen(input, Key::N), c.expected[frame]) << "frame " << frame;
    }
  }
}

// The keyboard and the pad each hold the key on their own account. The press edge comes with the
// first of them and the release edge only with the last, so letting go of the keyboard key in
// between gives a plain "H".
TEST_F(InputTest, KeyHeldFromKeyboardAndPadIsReleasedOnlyWhenBothLetGo) {
  inject.padConnect(1);
  inject.keyDown(Key::Up);
  inject.padButton(1, PadButton::A, true);
  w.step();
  EXPECT_EQ(seen(input, Key::Up), "HD");
  inject.keyUp(Key::Up);
  w.step();
  EXPECT_EQ(seen(input, Key::Up), "H");
  inject.padButton(1, PadButton::A, false);
  w.step();
  EXPECT_EQ(seen(input, Key::Up), "U");
}

// ---- pointer ---------------------------------------------------------------------------

TEST_F(InputTest, PointerButtonsAndPosition) {
  inject.pointerMove({10, 20});
  w.step();
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));

  // A button event carries a position too, so the pointer moves to (30, 40) without a separate
  // move event.
  inject.pointerDown({30, 40}, MouseButton::Right);
  w.step();
  EXPECT_TRUE(input.wentDown(MouseButton::Right));
  EXPECT_TRUE(input.held(MouseButton::Right));
  EXPECT_FALSE(input.held(MouseButton::Left));
  EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
  EXPECT_TRUE(input.touches().empty());  // only the left button stands for a touch

  w.step();
  EXPECT_TRUE(input.held(MouseButton::Right));
  EXPECT_FALSE(input.wentDown(MouseButton::Right));
  inject.pointerUp({30, 40}, MouseButton::Right);
  w.step();
  EXPECT_TRUE(input.wentUp(MouseButton::Right));
  EXPECT_FALSE(input.held(MouseButton::Right));
}

TEST_F(InputTest, LeftButtonReadsAsATouch) {
  inject.pointerMove({1, 1});  // moving without the button is no touch
  w.step();
  EXPECT_EQ(touchPhases(), "");

  inject.pointerDown({5, 5});
  w.step();
  EXPECT_EQ(touchPhases(), "-1:Began");
  EXPECT_EQ(input.touches()[0].id, kMouseTouchId);
  EXPECT_EQ(input.touches()[0].position, Vec2(5, 5));

  inject.pointerMove({8, 9});
  w.step();
  EXPECT_EQ(touchPhases(), "-1:Moved");
  // (8, 9) minus the (5, 5) where the button went down.
  EXPECT_EQ(input.touches()[0].delta, Vec2(3, 4));

  inject.pointerUp({8, 9});
  w.step();
  // The ended touch stays in the list for this one frame, so that its end can be read, and is gone
  // after the next step.
  EXPECT_EQ(touchPhases(), "-1:Ended");
  w.step();
  EXPECT_EQ(touchPhases(), "");
}

TEST_F(InputTest, WheelSumsOneFrame) {
  inject.wheel({0, 1});
  inject.wheel({0.5f, 1});
  w.step();
  // 0 + 0.5 across and 1 + 1 down the other axis; a frame without wheel events reads zero again.
  EXPECT_EQ(input.wheel(), Vec2(0.5f, 2));
  w.step();
  EXPECT_EQ(input.wheel(), Vec2(0, 0));
}

// ---- touches ---------------------------------------------------------------------------

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  inject.touchBegin(1, {0, 0});
  w.step();
  EXPECT_EQ(touchPhases(), "1:Began");

  w.step();
  EXPECT_EQ(touchPhases(), "1:Stationary");

  inject.touchMove(1, {3, 0});
  inject.touchMove(1, {5, 1});
  inject.touchBegin(2, {50, 50});
  w.step();
  EXPECT_EQ(touchPhases(), "1:Moved 2:Began");
  // Measured from the position at the end of the last frame, (0, 0), and not from the move before
  // it, which would give (2, 1).
  EXPECT_EQ(input.touches()[0].delta, Vec2(5, 1));
  EXPECT_EQ(input.touches()[0].position, Vec2(5, 1));

  inject.touchEnd(1, {5, 1});
  w.step();
  EXPECT_EQ(touchPhases(), "1:Ended 2:Stationary");
  // The finger lifted where it already was, so its last frame shows no movement.
  EXPECT_EQ(input.touches()[0].delta, Vec2(0, 0));

  inject.touchCancel(2, {50, 50});
  w.step();
  EXPECT_EQ(touchPhases(), "2:Cancelled");
  w.step();
  EXPECT_EQ(touchPhases(), "");
}

TEST_F(InputTest, TouchThatLandsAndLiftsBetweenFramesIsSeenInBoth) {
  inject.touchBegin(3, {7, 7});
  // As with a quick key tap, the end waits a frame, so code that looks once per frame still sees
  // the touch begin.
  inject.touchEnd(3, {7, 7});
  w.step();
  EXPECT_EQ(touchPhases(), "3:Began");
  w.step();
  EXPECT_EQ(touchPhases(), "3:Ended");
  w.step();
  EXPECT_EQ(touchPhases(), "");
}

TEST_F(InputTest, FingerIdReusedAtOnceStartsANewTouch) {
  inject.touchBegin(1, {0, 0});
  w.step();
  inject.touchEnd(1, {0, 0});
  inject.touchBegin(1, {90, 90});
  inject.touchMove(1, {95, 90});  // the new finger's move, not the lifted one's
  w.step();
  // Both touches carry id 1 in the same frame, so an id alone does not pick out one entry; the
  // ended touch comes first. The new one has already taken its move to x = 95 and still reads as
  // Began.
  EXPECT_EQ(touchPhases(), "1:Ended 1:Began");
  EXPECT_EQ(input.touches()[0].position, Vec2(0, 0));
  EXPECT_EQ(input.touches()[1].position, Vec2(95, 90));
}

// ---- gamepads --------------------------------------------------------------------------

TEST_F(InputTest, AxisIsZeroInsideTheDeadZoneAndRescaledBeyondIt) {
  struct Case {
    float raw, read;
  };
  // The values fit a dead zone of 0.25: 0.625 reads as (0.625 - 0.25) / (1 - 0.25) = 0.5. Exactly
  // 0.25 still counts as inside, and full deflection still reaches 1.
  const Case cases[] = {{0.1f, 0}, {-0.25f, 0}, {0.625f, 0.5f}, {-0.625f, -0.5f}, {1, 1}, {-1, -1}};
  inject.padConnect(1);
  for (const Case& c : cases) {
    inject.padAxis(1, PadAxis::RightX, c.raw);
    w.step();
    EXPECT_FLOAT_EQ(input.pad(1)->axis(PadAxis::RightX), c.read) << "raw " << c.raw;
  }
}

TEST_F(InputTest, StickPastTheDeadZoneHoldsItsBoundKeyUntilItReturns) {
  inject.padConnect(1, "Test pad");
  inject.padAxis(1, PadAxis::LeftX, -0.2f);  // inside the dead zone
  w.step();
  ASSERT_EQ(input.pads().size(), 1u);
  EXPECT_EQ(input.pads()[0].name(), "Test pad");
  EXPECT_EQ(seen(input, Key::Left), "");

  inject.padAxis(1, PadAxis::LeftX, -0.9f);
  w.step();
  EXPECT_EQ(seen(input, Key::Left), "HD");
  // The two halves of an axis are separate controls, so pushing the stick left must leave the key
  // for the right half alone.
  EXPECT_EQ(seen(input, Key::Right), "");
  w.step();
  EXPECT_EQ(seen(input, Key::Left), "H");

  inject.padAxis(1, PadAxis::LeftX, 0.0f);
  w.step();
  EXPECT_EQ(seen(input, Key::Left), "U");

  inject.padAxis(1, PadAxis::RightTrigger, 0.5f);
  w.step();
  EXPECT_EQ(seen(input, Key::Up), "HD");
}

TEST_F(InputTest, UnboundControlsHoldNoKey) {
  // Replaces the fixture's table, so A, Start, the stick and the trigger no longer stand for any
  // key.
  input.setPadBindings({{PadControl::DpadLeft, Key::Left}});
  inject.padConnect(1);
  inject.padButton(1, PadButton::A, true);
  inject.padButton(1, PadButton::Start, true);
  inject.padAxis(1, PadAxis::LeftX, -1);
  inject.padAxis(1, PadAxis::RightTrigger, 1);
  w.step();
  EXPECT_EQ(heldKeyCount(), 0);
  EXPECT_TRUE(input.pad(1)->held(PadButton::A));  // the pad itself still reads them

  inject.padButton(1, PadButton::DpadLeft, true);
  w.step();
  EXPECT_TRUE(input.held(Key::Left));
  // Only the newly pressed d-pad control adds a key; the four unbound controls are still being
  // pushed.
  EXPECT_EQ(heldKeyCount(), 1);
}

TEST_F(InputTest, UnpluggedPadLetsGoOfItsKeysAndItsLateEventsAreDropped) {
  inject.padConnect(1);
  inject.padButton(1, PadButton::X, true);
  w.step();
  EXPECT_TRUE(input.held(Key::N));

  // The X button is never released by an event of its own; removing the pad has to let go of its
  // key and still give the release edge.
  inject.padDisconnect(1);
  w.step();
  EXPECT_EQ(seen(input, Key::N), "U");
  EXPECT_TRUE(input.pads().empty());

  // An event for a pad that is no longer connected must neither hold a key nor bring the pad back.
  inject.padButton(1, PadButton::X, true);
  w.step();
  EXPECT_EQ(heldKeyCount(), 0);
}

TEST_F(InputTest, RaisingTheDeadZoneLetsGoOfAStickNowInsideIt) {
  inject.padConnect(1);
  inject.padAxis(1, PadAxis::LeftX, 0.4f);
  w.step();
  EXPECT_TRUE(input.held(Key::Right));
  // No new axis event follows. The stick's 0.4 was outside the old dead zone and is inside the new
  // one, so the next step has to judge the last known position again.
  input.setDeadZone(0.5f);
  w.step();
  EXPECT_EQ(seen(input, Key::Right), "U");
  EXPECT_EQ(input.pad(1)->axis(PadAxis::LeftX), 0.0f);
}

// Bindings are plain content: controls and keys by their names.
class BindingHolder : public Component {
  HS_COMPONENT(BindingHolder)
 public:
  std::vector<PadBinding> bindings;
  // The field name here is the one used in the JSON below, where each binding is an object with a
  // control and a key.
  void reflect(Reflector& r) override { r.field("bindings", bindings); }
};
HS_REGISTER_COMPONENT(BindingHolder);

TEST_F(InputTest, BindingsReadFromContentByName) {
  w.load(R"({"objects": [{"name": "Pad", "components": [{"type": "BindingHolder", "bindings": [
      {"control": "RightStickDown", "key": "Digit9"}, {"control": "LeftShoulder", "key": "Slash"}]}]}]})");
  // Loading the component does not bind anything; the test hands the list it read to Input itself.
  input.setPadBindings(w.object("Pad").getComponent<BindingHolder>()->bindings);
  inject.padConnect(1);
  inject.padAxis(1, PadAxis::RightY, 1);
  inject.padButton(1, PadButton::LeftShoulder, true);
  w.step();
  EXPECT_TRUE(input.held(Key::Digit9));
  EXPECT_TRUE(input.held(Key::Slash));
  // Exactly the two keys named in the JSON.
  EXPECT_EQ(heldKeyCount(), 2);
}

// ---- the SDL feed ----------------------------------------------------------------------

TEST_F(InputTest, SdlKeysByScancode) {
  // Picks the ends of the letter, digit and function-key ranges, where a mapping by offset would
  // go wrong first. SDL places 0 after 9 in its scancodes, so 0 needs its own check, and the
  // keypad's Enter must arrive as the ordinary one.
  const std::pair<SDL_Scancode, Key> cases[] = {
      {SDL_SCANCODE_A, Key::A},        {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_1, Key::Digit1},
      {SDL_SCANCODE_9, Key::Digit9},   {SDL_SCANCODE_0, Key::Digit0},     {SDL_SCANCODE_F1, Key::F1},
      {SDL_SCANCODE_F12, Key::F12},    {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RSHIFT, Key::RightShift},
  };
  for (auto [code, key] : cases) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    feedSdlEvent(input, e);
  }
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.scancode = SDL_SCANCODE_S;
  repeat.key.repeat = 1;  // a repeat is no new press
  feedSdlEvent(input, repeat);
  w.step();
  for (auto [code, key] : cases) EXPECT_EQ(seen(input, key), "HD") << SDL_GetScancodeName(code);
  // S is not among the cases, so a repeat taken for a press would make this count one too high.
  EXPECT_EQ(heldKeyCount(), int(std::size(cases)));

  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.scancode = SDL_SCANCODE_A;
  feedSdlEvent(input, up);
  w.step();
  EXPECT_EQ(seen(input, Key::A), "U");
}

TEST_F(InputTest, SdlMouseButton) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 12;
  e.button.y = 34;
  feedSdlEvent(input, e);
  SDL_Event fromTouch = e;  // SDL's mouse copy of a finger, already seen as the finger
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  // A different button from the real click, so that if this copy were let through, Right would
  // show up as held.
  fromTouch.button.button = SDL_BUTTON_RIGHT;
  feedSdlEvent(input, fromTouch);
  w.step();
  EXPECT_TRUE(input.wentDown(MouseButton::Left));
  EXPECT_FALSE(input.held(MouseButton::Right));
  EXPECT_EQ(input.pointerPosition(), Vec2(12, 34));
  EXPECT_EQ(touchPhases(), "-1:Began");
}

TEST_F(InputTest, SdlControllerEventsReachTheirPad) {
  inject.padConnect(7);  // opening a real pad needs a device; its events need only the id
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 7;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest 16-bit value. The positive side ends at 32767, so dividing by that would overshoot
  // slightly, while the axis has to read exactly -1.
  axis.caxis.value = -32768;
  feedSdlEvent(input, axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 7;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  feedSdlEvent(input, button);
  w.step();
  EXPECT_EQ(input.pad(7)->axis(PadAxis::LeftX), -1.0f);
  EXPECT_TRUE(input.pad(7)->wentDown(PadButton::Y));
  // The SDL events pass through the fixture's bindings like injected ones: the stick's left half
  // gives Left, and Y gives C.
  EXPECT_TRUE(input.held(Key::Left));
  EXPECT_TRUE(input.held(Key::C));

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  // Removal through SDL has the same effect as padDisconnect: the pad is gone and the two keys it
  // held are let go.
  feedSdlEvent(input, removed);
  w.step();
  EXPECT_EQ(input.pad(7), nullptr);
  EXPECT_EQ(heldKeyCount(), 0);
}

TEST_F(InputTest, SdlControllerThatCannotBeOpenedIsReportedAndSkipped) {
  // Created before the event is fed, so the warning is caught whether it is logged at once or
  // during the step.
  log::Capture capture;
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // In an added event SDL puts a device index here, unlike the instance id carried by the axis,
  // button and removed events. The test counts on no controller being there to open at index 0.
  added.cdevice.which = 0;
  feedSdlEvent(input, added);
  w.step();
  EXPECT_TRUE(input.pads().empty());
  EXPECT_TRUE(capture.contains(log::Level::Warn, "gamepad 0 could not be opened"));
}

}  // namespace
}  // namespace hs::test
