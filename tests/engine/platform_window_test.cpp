// The window's hold on the desktop: whether the screen may sleep, and the locked cursor.
// Needs a display (Xvfb in CI); skipped without one.

#include "engine/platform/window.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class PlatformWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      window = platform::Window::open({.title = "window test", .width = 160, .height = 120, .vsync = false});
    } catch (const platform::WindowError& e) {
      GTEST_SKIP() << "no display to open a window on (" << e.what() << ")";
    }
  }
  std::unique_ptr<platform::Window> window;
};

TEST_F(PlatformWindowTest, ScreenSaverFollowsTheSwitch) {
  EXPECT_FALSE(window->screenSaverEnabled()) << "a game window keeps the screen awake unless told otherwise";
  window->setScreenSaverEnabled(true);
  EXPECT_TRUE(window->screenSaverEnabled());
  window->setScreenSaverEnabled(false);
  EXPECT_FALSE(window->screenSaverEnabled());
}

TEST_F(PlatformWindowTest, CursorLockIsReportedAsItIs) {
  EXPECT_FALSE(window->cursorLocked());
  if (!window->setCursorLocked(true)) GTEST_SKIP() << "this display cannot lock the cursor";
  EXPECT_TRUE(window->cursorLocked());
  EXPECT_TRUE(window->setCursorLocked(false));
  EXPECT_FALSE(window->cursorLocked());
}

}  // namespace
}  // namespace hs::test
