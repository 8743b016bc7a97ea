// Clips and animators played headless: properties along their keys, events at their times,
// transitions by trigger, bool and exit time, faults found at load, and copies.
#include "engine/anim/animator.h"
#include "engine/content/reflect.h"
#include "engine/input/input_injector.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Frames of an eighth of a second: clip times add up exactly.
constexpr double kFrame = 0.125;

// Notes each call with the game time it came at.
class CallNotes : public Component {
  HS_COMPONENT(CallNotes)
 public:
  std::vector<std::string> notes;
  // std::to_string writes six decimals, so a call at half a second reads "half at 0.500000".
  void Note(const std::string& what) { notes.push_back(what + " at " + std::to_string(world().time().time)); }
  // Makes Note callable by name, which is how a clip's event reaches it as "CallNotes.Note".
  void reflect(Reflector& r) override { r.action("Note", &CallNotes::Note); }
};
// Lets the scene text below create the component from its type name.
HS_REGISTER_COMPONENT(CallNotes);

// An object holding a child "Icon" with an image, and the animator's fields.
std::string animatedObject(const std::string& animator, const std::string& name = "Anim") {
  // The animator text is pasted in after the type field, so it must be a list of JSON members
  // without outer braces. The second component, CallNotes, sits on the same object as the
  // animator, where the events look for it.
  return R"({"name": ")" + name + R"(", "components": [{"type": "CallNotes"}, {"type": "Animator", )" + animator +
         R"(}], "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})";
}
// Wraps the one object in a complete scene.
std::string animated(const std::string& animator) { return R"({"objects": [)" + animatedObject(animator) + "]}"; }

TEST(AnimClip, APropertyFollowsItsKeysEasesAndAnEventFiresOnceAtItsTime) {
  TestWorld w;
  w.load(animated(R"("states": [{"name": "Slide",
      "tracks": [{"path": "Icon", "property": "Transform.position",
                  "keys": [{"time": 0, "value": [0, 0, 0], "ease": "InQuad"}, {"time": 1, "value": [8, 0, 0]}]},
                 {"path": "Icon", "property": "Image.alpha",
                  "keys": [{"time": 0, "value": 0, "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 0.5}, {"time": 2, "value": 1, "inTangent": 0.5}]}},
                           {"time": 1, "value": 1}]}],
      "events": [{"time": 0.5, "call": "CallNotes.Note", "arg": "half"}]}])"));
  GameObject& icon = *w.object("Anim").find("Icon");
  // A reference to the live list, so the checks below see calls as they are added.
  const auto& notes = w.object("Anim").getComponent<CallNotes>()->notes;
  EXPECT_EQ(icon.transform().localPosition().x, 0.0f);  // the first frame shows at once

  // 0.25 squared is 0.0625, and 0.0625 of the 8 units is 0.5. The alpha curve is a straight line,
  // so a quarter of its segment gives 0.25.
  w.step(2, kFrame);  // 0.25 s: InQuad gives 0.0625 of the way
  EXPECT_FLOAT_EQ(icon.transform().localPosition().x, 0.5f);
  // A curve eases by its shape stretched over the segment: a straight line over 2 s here.
  EXPECT_FLOAT_EQ(icon.getComponent<ui::Image>()->color.a, 0.25f);
  EXPECT_TRUE(notes.empty());
  // Now at 0.5 s. Eighths add up without rounding, so the event is due in exactly this frame.
  w.step(2, kFrame);
  EXPECT_THAT(notes, ElementsAre("half at 0.500000"));
  w.step(20, kFrame);  // well past the end: held there, nothing fires again
  EXPECT_THAT(notes, ElementsAre("half at 0.500000"));
  EXPECT_FLOAT_EQ(icon.transform().localPosition().x, 8.0f);
}

TEST(AnimClip, EventsFireOnEveryPassOfALoopAndOnceOtherwise) {
  struct Case {
    bool loop;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {false, {"start at 0.000000", "half at 0.500000"}},
      {true, {"start at 0.000000", "half at 0.500000", "start at 1.000000", "half at 1.500000",
              "start at 2.000000", "half at 2.500000"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as both run through the same checks.
    SCOPED_TRACE(c.loop);
    TestWorld w;
    // The events are listed with the later one first, yet "start" is heard before "half": they
    // fire by time, not by their place in the list. Without tracks the clip has no keys to
    // measure, so its length is given.
    w.load(animated(R"("states": [{"name": "Blink", "length": 1, "loop": )" + std::string(c.loop ? "true" : "false") +
                    R"(, "events": [{"time": 0.5, "call": "CallNotes.Note", "arg": "half"},
                                    {"time": 0, "call": "CallNotes.Note", "arg": "start"}]}])"));
    // 20 frames of 0.125 s. The loop is then exactly half way through its third pass, and an event
    // due at that very moment is included, as is the one at each restart.
    w.step(20, kFrame);  // 2.5 s
    EXPECT_EQ(w.object("Anim").getComponent<CallNotes>()->notes, c.notes);
  }
}

TEST(Animator, TriggersBoolsAndExitTimeMoveItBetweenStates) {
  TestWorld w;
  // The button sets the trigger, as a menu would.
  w.load(R"({"objects": [
    {"name": "Notice", "components": [{"type": "Animator",
      "states": [{"name": "Idle"},
                 {"name": "Pop", "tracks": [{"property": "Transform.scale",
                                            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]},
                 {"name": "Hidden", "tracks": [{"property": "GameObject.active",
                                               "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]}]}],
      "transitions": [{"from": "Idle", "to": "Pop", "trigger": "Unlocked"},
                      {"from": "Pop", "to": "Idle", "exitTime": 1},
                      {"from": "Any", "to": "Hidden", "when": ["dismissed", "!pinned"]}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Unlock", "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Notice", "call": "Animator.SetTrigger", "arg": "Unlocked"}]}]}]}]})");
  GameObject& notice = w.object("Notice");
  Animator& animator = *notice.getComponent<Animator>();
  // Nothing happens in half a second: no trigger has been set, and the Any transition still lacks
  // its condition.
  w.step(4, kFrame);
  EXPECT_EQ(animator.currentState(), "Idle");

  InputInjector finger(w->system<Input>());
  // The centre of the 1280 x 720 screen, where the button of 200 x 80 lies.
  finger.touchBegin(0, {640, 360});
  // Press and release are given in separate frames, so the button sees the finger go down before
  // it comes up.
  w.step(1, kFrame);
  finger.touchEnd(0, {640, 360});
  w.step(1, kFrame);  // the click sets the trigger during this frame; the animator moves on in it
  EXPECT_EQ(animator.currentState(), "Pop");
  // 0.25 s into a clip of 0.5 s: half way from scale 1 to 2.
  w.step(2, kFrame);
  EXPECT_FLOAT_EQ(notice.transform().localScale().x, 1.5f);
  // The exit time is a share of the clip's length, not seconds: with a value of 1 the state is
  // left after 0.5 s.
  w.step(2, kFrame);  // the clip's end: back to Idle, and the used trigger does not pop it again
  EXPECT_EQ(animator.currentState(), "Idle");
  w.step(2, kFrame);
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.setBool("dismissed", true);
  // The conditions in "when" must all hold, and "!" turns one round. With pinned set, "!pinned" is
  // false and the transition waits although dismissed is true.
  animator.setBool("pinned", true);
  w.step(1, kFrame);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Bools keep their value, unlike a trigger, so dismissed is still set and this was the last
  // condition missing.
  animator.setBool("pinned", false);
  w.step(1, kFrame);
  EXPECT_EQ(animator.currentState(), "Hidden");
  // The conditions still hold in this frame. A restart would put the clip back to 0 instead of
  // 0.125 s.
  w.step(1, kFrame);  // an Any transition does not restart the state it leads to
  EXPECT_FLOAT_EQ(animator.playback()->time(), 0.125f);
  // At 0.25 s the second key turns the object off, and with it the animator's own object.
  w.step(1, kFrame);
  EXPECT_FALSE(notice.activeSelf());
}

TEST(Animator, UnscaledTimePlaysOnWhileTheGameIsPaused) {
  const std::string fade = R"("states": [{"name": "Fade", "tracks": [{"path": "Icon", "property": "Image.alpha",
                                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}])";
  TestWorld w;
  // Two objects with the same fade, differing only in name and in which clock they follow.
  w.load(R"({"objects": [)" + animatedObject(fade, "Game") + "," +
         animatedObject(R"("unscaledTime": true, )" + fade, "Real") + "]}");
  // Set after loading, so both have shown their first frame with an alpha of 0.
  w->time().timeScale = 0.0f;
  w.step(4, kFrame);
  EXPECT_EQ(w.object("Game/Icon").getComponent<ui::Image>()->color.a, 0.0f);
  // Four frames of 0.125 s are half of the fade of one second.
  EXPECT_FLOAT_EQ(w.object("Real/Icon").getComponent<ui::Image>()->color.a, 0.5f);
}

TEST(Animator, AnAssetClipAndACopyEachDriveTheirOwnObjects) {
  TestWorld w;
  w.load(animated(R"("states": [{"name": "Grow", "clip": "@anim/grow.json"}])"));
  GameObject& original = w.object("Anim");
  // Copied before any frame has run. The copy's tracks must find the copy's own Icon; if they kept
  // the original's, its scale would not change.
  GameObject& copy = w->instantiate(original);
  w.step(4, kFrame);
  EXPECT_FLOAT_EQ(original.find("Icon")->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(copy.find("Icon")->transform().localScale().x, 2.0f);
  // From here the two are half a second apart: after the next four frames the original is at 0.5 s
  // again and the copy at 1 s.
  original.getComponent<Animator>()->play("Grow");  // the original starts again; the copy plays on
  w.step(4, kFrame);
  EXPECT_FLOAT_EQ(original.find("Icon")->transform().localScale().x, 2.0f);
  // The original has not reached the event yet, so its Icon stays on. This also shows that the
  // copy's event did not act on the original's child.
  EXPECT_TRUE(original.find("Icon")->activeSelf());
  EXPECT_FALSE(copy.find("Icon")->activeSelf());  // the copy's clip ended with its event
}

// One faulty animator and what the error must say about it. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct BadAnimation {
  const char* name;
  const char* animator;
  // Usually the path of the faulty field with its list positions, such as
  // states[0].tracks[0].path, followed by the reason.
  std::vector<std::string> mentions;
};

class AnimationFault : public ::testing::TestWithParam<BadAnimation> {};

TEST_P(AnimationFault, IsRejectedAtLoadNamingTheFileTheObjectAndTheField) {
  TestWorld w;
  try {
    w.load(animated(GetParam().animator));
    // Reached only if load() returns normally. A different kind of exception is not caught here
    // and fails the test as well.
    FAIL() << "loaded without complaint";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    // The common start of the message leads from the file to the object to the component; the
    // field paths in the cases continue after the dot.
    EXPECT_THAT(message, HasSubstr("test.json: Anim: Animator.")) << message;
    for (const std::string& m : GetParam().mentions) EXPECT_THAT(message, HasSubstr(m));
  }
}

// Each case is meant to break a single field in an otherwise usable animator, so the message can
// be held to that field. For a misspelt property it must also name an existing one, Image.alpha.
// The last argument takes the test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationFault,
    ::testing::Values(
        BadAnimation{"UnknownPath",
                     R"("states": [{"name": "A", "tracks": [{"path": "Icn", "property": "Image.alpha", "keys": [{"time": 0, "value": 1}]}]}])",
                     {"states[0].tracks[0].path", "no object \"Icn\" below \"Anim\""}},
        BadAnimation{"UnknownProperty",
                     R"("states": [{"name": "A", "tracks": [{"path": "Icon", "property": "Image.opacity", "keys": [{"time": 0, "value": 1}]}]}])",
                     {"states[0].tracks[0].property", "unknown property \"Image.opacity\"", "Image.alpha"}},
        BadAnimation{"PropertyNotOnTheObject",
                     R"("states": [{"name": "A", "tracks": [{"property": "Text.alpha", "keys": [{"time": 0, "value": 1}]}]}])",
                     {"states[0].tracks[0].property", "\"Anim\" has no Text"}},
        BadAnimation{"KeyOfTheWrongKind",
                     R"("states": [{"name": "A", "tracks": [{"property": "Transform.scale", "keys": [{"time": 0, "value": 2}]}]}])",
                     {"states[0].tracks[0].keys[0].value", "an array of 3 numbers"}},
        BadAnimation{"EventToAnUnknownOperation",
                     R"("states": [{"name": "A", "events": [{"time": 0, "call": "CallNotes.Shout"}]}])",
                     {"states[0].events[0].call", "no operation \"Shout\""}},
        BadAnimation{"EventWithTheWrongArgument",
                     R"("states": [{"name": "A", "events": [{"time": 0, "call": "CallNotes.Note", "arg": 3}]}])",
                     {"states[0].events[0].arg", "takes a string"}},
        BadAnimation{"TransitionToNoState",
                     R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "Go"}])",
                     {"transitions[0].to", "no state \"B\""}},
        BadAnimation{"TransitionWithoutCondition",
                     R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}])",
                     {"transitions[0]", "needs a trigger"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs::test
