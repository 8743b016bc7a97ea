// The mouse's movement each frame: the step between positions, or what the platform reports
// while the cursor is locked and its position stops at the window's edge.

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/input/sdl_input.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

TEST(PointerMovement, SumsAFramesMovesAndStartsAfreshEachFrame) {
  TestWorld w;
  Input& input = w->system<Input>();
  InputInjector inject(input);
  inject.pointerMove({100, 100});
  w.step();
  inject.pointerMove({130, 90});
  inject.pointerMove({150, 95});
  w.step();
  EXPECT_EQ(input.pointerMovement(), Vec2(50, -5));
  w.step();
  EXPECT_EQ(input.pointerMovement(), Vec2(0, 0));
}

TEST(PointerMovement, ALockedCursorAtTheEdgeStillReportsTheMouseMoving) {
  TestWorld w;
  Input& input = w->system<Input>();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 1279;  // held at the right edge
  e.motion.y = 300;
  e.motion.xrel = 40;
  e.motion.yrel = -3;
  feedSdlEvent(input, e);
  feedSdlEvent(input, e);
  w.step();
  EXPECT_EQ(input.pointerMovement(), Vec2(80, -6));
  EXPECT_EQ(input.pointerPosition(), Vec2(1279, 300));
}

}  // namespace
}  // namespace hs::test
