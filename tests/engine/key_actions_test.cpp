/*
 * Drives key bindings from scene JSON to their effect. Key events are injected into the world's
 * Input system, frames are stepped, and the active flags of the target objects are read back, so
 * each injected event needs a step before its result is checked.
 */
#include "engine/input/input_injector.h"
#include "engine/input/key_actions.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

TEST(KeyActions, AKeyMakesItsCallsWhenItGoesDownAndWhenItComesUp) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Lamp"}, {"name": "Other"},
    {"name": "Keys", "components": [{"type": "KeyActions", "bindings": [
      {"key": "B", "onDown": [{"target": "Lamp", "call": "GameObject.SetActive", "arg": false}],
                   "onUp": [{"target": "Lamp", "call": "GameObject.SetActive", "arg": true}]},
      {"key": "Digit2", "onDown": [{"target": "Other", "call": "GameObject.SetActive", "arg": false}]}]}]}]})");
  GameObject& lamp = w.object("Lamp");
  GameObject& other = w.object("Other");
  InputInjector keys(w->system<Input>());
  keys.keyDown(Key::B);
  w.step(5);
  EXPECT_FALSE(lamp.activeSelf());  // held: down once, nothing more
  EXPECT_TRUE(other.activeSelf());
  keys.keyUp(Key::B);
  w.step();
  EXPECT_TRUE(lamp.activeSelf());
  // One step after the tap must be enough for the onDown call to be made.
  keys.tap(Key::Digit2);
  w.step();
  EXPECT_FALSE(other.activeSelf());
}

TEST(KeyActions, AnUnknownKeyNameStopsTheLoad) {
  TestWorld w;
  // The error comes out of load itself, before a frame runs.
  EXPECT_THROW(w.load(R"({"objects": [{"name": "Keys", "components": [{"type": "KeyActions",
                 "bindings": [{"key": "Hyper", "onDown": []}]}]}]})"),
               ContentError);
}

}  // namespace
}  // namespace hs::test
