// Operations bound in content: calls made by a headless click, faults found at load, and
// copies made by instantiate calling their own objects.
#include "engine/content/action_list.h"
#include "engine/content/reflect.h"
#include "engine/content/scene_io.h"
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes down every call it receives, one operation per argument kind.
class Switchboard : public Component {
  HS_COMPONENT(Switchboard)
 public:
  std::vector<std::string> calls;
  // Kept as a pointer beside the path text, so that the copy test can check exactly which object
  // was passed.
  GameObject* aimedAt = nullptr;

  void Ping() { calls.push_back("Ping"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  // std::to_string writes six decimals, so 0.5 is recorded as "Level 0.500000".
  void Level(float f) { calls.push_back("Level " + std::to_string(f)); }
  void Mode(bool on) { calls.push_back(on ? "Mode on" : "Mode off"); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Aim(GameObject* o) { aimedAt = o; calls.push_back("Aim " + (o ? o->path() : "nothing")); }
  void Patch(Switchboard* other) { calls.push_back("Patch " + (other ? other->gameObject().path() : "nothing")); }

  // These names are what a binding writes after "Switchboard.". The UnknownOperation case looks
  // for "Ping, Count" in the message, so those two must stay next to each other in this order.
  void reflect(Reflector& r) override {
    r.action("Ping", &Switchboard::Ping);
    r.action("Count", &Switchboard::Count);
    r.action("Level", &Switchboard::Level);
    r.action("Mode", &Switchboard::Mode);
    r.action("Say", &Switchboard::Say);
    r.action("Aim", &Switchboard::Aim);
    r.action("Patch", &Switchboard::Patch);
  }
};
HS_REGISTER_COMPONENT(Switchboard);

// A 1:1 canvas on the 1280x720 headless screen with a 200x80 button in its middle, whose
// onClick holds `calls`, and a switchboard and a panel beside it.
std::string clickScene(const std::string& calls) {
  // The calls are placed between the brackets of the onClick array, so the caller passes bare
  // objects separated by commas. The order of objects and components matters too: the write-back
  // test finds the button by index, as the third component of the first child of the third object.
  return R"({"objects": [
    {"name": "Board", "components": [{"type": "Switchboard"}]},
    {"name": "Panel"},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Play", "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [)" + calls + "]}]}]}]}";
}

// The default point is the centre of the 1280x720 screen, inside the button, which spans 540 to
// 740 across and 320 to 400 down. A step follows each half, so that the press and the release are
// handled in separate steps.
void click(TestWorld& w, Vec2 at = {640, 360}) {
  InputInjector finger(w->system<Input>());
  finger.touchBegin(0, at);
  w.step();
  finger.touchEnd(0, at);
  w.step();
}

TEST(Actions, AClickCallsEachBoundOperationWithItsArgument) {
  TestWorld w;
  // One binding for each kind of argument: none, integer, float, bool, string, object and
  // component. An object or a component is named by a path in the scene. The last call goes to the
  // game object itself, as Panel has no components.
  w.load(clickScene(R"(
    {"target": "Board", "call": "Switchboard.Ping"},
    {"target": "Board", "call": "Switchboard.Count", "arg": 3},
    {"target": "Board", "call": "Switchboard.Level", "arg": 0.5},
    {"target": "Board", "call": "Switchboard.Mode", "arg": true},
    {"target": "Board", "call": "Switchboard.Say", "arg": "hello"},
    {"target": "Board", "call": "Switchboard.Aim", "arg": "Canvas/Play"},
    {"target": "Board", "call": "Switchboard.Patch", "arg": "Board"},
    {"target": "Panel", "call": "GameObject.SetActive", "arg": false})"));
  Switchboard& board = *w.object("Board").getComponent<Switchboard>();
  GameObject& panel = w.object("Panel");
  // A step runs before the check, so a call put off from loading to the first step would show up
  // as well.
  w.step();
  EXPECT_TRUE(board.calls.empty());  // nothing is called by loading
  click(w);
  // ElementsAre also compares order and length: the calls must run in the order they are bound,
  // once each.
  EXPECT_THAT(board.calls, ElementsAre("Ping", "Count 3", "Level 0.500000", "Mode on", "Say hello",
                                       "Aim Canvas/Play", "Patch Board"));
  EXPECT_FALSE(panel.activeSelf());
}

TEST(Actions, AnyComponentCanBeSwitchedOffAndOn) {
  TestWorld w;
  // Switchboard registers no SetEnabled in its reflect, so this binding works only if the
  // operation is there for components in general.
  w.load(clickScene(R"({"target": "Board", "call": "Switchboard.SetEnabled", "arg": false})"));
  Switchboard& board = *w.object("Board").getComponent<Switchboard>();
  click(w);
  EXPECT_FALSE(board.enabled());
  // Switching off the component must leave its object active.
  EXPECT_TRUE(board.gameObject().activeSelf());
}

TEST(Actions, PressAndReleaseAreBoundLikeClicks) {
  // The button has no onClick here. The two halves of click() set off one list each, and both
  // write to the same board, so its record shows the order.
  TestWorld w;
  w.load(R"({"objects": [{"name": "Board", "components": [{"type": "Switchboard"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Pedal", "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"},
        {"type": "Button", "onPointerDown": [{"target": "Board", "call": "Switchboard.Say", "arg": "down"}],
                           "onPointerUp": [{"target": "Board", "call": "Switchboard.Say", "arg": "up"}]}]}]}]})");
  click(w);
  EXPECT_THAT(w.object("Board").getComponent<Switchboard>()->calls, ElementsAre("Say down", "Say up"));
}

// One faulty binding. Despite its name, call holds the whole JSON object of the binding, not just
// its "call" member; name becomes the last part of the test's name, and mentions are pieces the
// message must contain.
struct BadBinding {
  const char* name;
  const char* call;
  std::vector<std::string> mentions;
};

class ActionFault : public ::testing::TestWithParam<BadBinding> {};

TEST_P(ActionFault, IsRejectedAtLoadNamingTheFileTheObjectAndTheField) {
  TestWorld w;
  try {
    // The fault must come from load itself; no step or click follows that could bring it out
    // later.
    w.load(clickScene(GetParam().call));
    FAIL() << "loaded without complaint";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    // The index is 0 in each case because a row binds a single call.
    EXPECT_THAT(message, HasSubstr("test.json: Canvas/Play: Button.onClick[0]"));
    for (const std::string& m : GetParam().mentions) EXPECT_THAT(message, HasSubstr(m));
  }
}

// Each row spoils one thing in a binding, and its first mention is the member that the message
// must blame. "Bored" matches no object, whereas Panel in ObjectOfTheWrongType does exist but
// carries no Switchboard. The 1.5 given to Count must be refused, not rounded. GoogleTest needs
// the row names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionFault,
    ::testing::Values(
        BadBinding{"UnknownObject", R"({"target": "Bored", "call": "Switchboard.Ping"})",
                   {".target", "unresolved reference", "Bored"}},
        BadBinding{"NoTarget", R"({"call": "Switchboard.Ping"})", {".target", "needs a target"}},
        BadBinding{"UnknownComponent", R"({"target": "Panel", "call": "Switchboard.Ping"})",
                   {".call", "\"Panel\" has no Switchboard"}},
        BadBinding{"UnknownOperation", R"({"target": "Board", "call": "Switchboard.Pong"})",
                   {".call", "no operation \"Pong\"", "Ping, Count"}},
        BadBinding{"NotTypeDotOperation", R"({"target": "Board", "call": "Ping"})", {".call", "Type.Operation"}},
        BadBinding{"StringForBool", R"({"target": "Panel", "call": "GameObject.SetActive", "arg": "no"})",
                   {".arg", "GameObject.SetActive takes true or false", "string"}},
        BadBinding{"NumberForInteger", R"({"target": "Board", "call": "Switchboard.Count", "arg": 1.5})",
                   {".arg", "takes an integer"}},
        BadBinding{"MissingArgument", R"({"target": "Board", "call": "Switchboard.Say"})",
                   {".arg", "takes a string, found none"}},
        BadBinding{"ArgumentForNone", R"({"target": "Board", "call": "Switchboard.Ping", "arg": 1})",
                   {".arg", "takes no argument"}},
        BadBinding{"ObjectOfTheWrongType", R"({"target": "Board", "call": "Switchboard.Patch", "arg": "Panel"})",
                   {".arg", "is not a Switchboard"}},
        BadBinding{"UnknownMember", R"({"target": "Board", "call": "Switchboard.Ping", "args": 1})",
                   {".args", "unknown field"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Actions, ACopyCallsItsOwnObjectsAndKeepsOutsideTargets) {
  TestWorld w;
  // The dialog's button closes the dialog's own panel, aims the board at it, and tells the
  // board outside the dialog.
  w.load(R"({"objects": [{"name": "Board", "components": [{"type": "Switchboard"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Dialog", "components": [{"type": "Switchboard"}], "children": [
        {"name": "Panel"},
        {"name": "Close", "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": "Canvas/Dialog/Panel", "call": "GameObject.SetActive", "arg": false},
            {"target": "Canvas/Dialog", "call": "Switchboard.Aim", "arg": "Canvas/Dialog/Panel"},
            {"target": "Board", "call": "Switchboard.Ping"}]}]}]}]}]})");
  GameObject& original = w.object("Canvas/Dialog");
  original.setActive(false);  // only the copy is on the screen
  // The copy goes under the same Canvas, so its button takes the place on the screen that the
  // switched-off original had.
  GameObject& copy = w->instantiate(original, &w.object("Canvas"));
  // The original was already inactive when it was copied, so the copy is switched on explicitly
  // before the click.
  copy.setActive(true);
  click(w);

  // activeSelf reads the panel's own flag, so it stays true although the dialog above it is off. A
  // copy still bound to the original's panel would have cleared it.
  EXPECT_TRUE(original.find("Panel")->activeSelf());
  EXPECT_FALSE(copy.find("Panel")->activeSelf());
  // Compares the objects themselves: the argument of a call, not only its target, must lead to the
  // copy's own panel.
  EXPECT_EQ(copy.getComponent<Switchboard>()->aimedAt, copy.find("Panel"));
  // An empty list here shows that Aim reached the copy's switchboard and not the one it was copied
  // from.
  EXPECT_TRUE(original.getComponent<Switchboard>()->calls.empty());
  // Board lies outside the copied dialog, so the copy's binding must still point at the one Board,
  // which gets a single Ping.
  EXPECT_THAT(w.object("Board").getComponent<Switchboard>()->calls, ElementsAre("Ping"));
}

TEST(Actions, BindingsAreWrittenBackAsTheyWereRead) {
  TestWorld w;
  // The two bindings cover an argument that names an object and a plain value. The object must be
  // written back as its path, "Panel", although it was resolved to an object on loading.
  const std::string calls = R"({"target": "Board", "call": "Switchboard.Aim", "arg": "Panel"},
                               {"target": "Panel", "call": "GameObject.SetActive", "arg": false})";
  Scene& scene = w.load(clickScene(calls));
  const Json written = writeObjects(w.world(), scene.roots());
  // The indices follow clickScene: Canvas is object 2, Play its child 0, and Button the component
  // after UiRect and Image. The brackets added here are those clickScene puts round the calls, and
  // both sides are compared as parsed JSON, so spacing in the text does not count.
  EXPECT_EQ(written["objects"][2]["children"][0]["components"][2]["onClick"],
            Json::parse("[" + calls + "]"));
}

}  // namespace
}  // namespace hs::test
