// The window's hold on the desktop: whether the screen may sleep, and the locked cursor.
// Needs a display (Xvfb in CI); skipped without one.

#include "engine/platform/window.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <string>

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

// The software rasteriser's thread count, as the window leaves it for the context: the cores
// this process may use, or the user's own setting.
std::string rasteriserThreadsAfterOpening() {
  try {
    platform::Window::open({.title = "window test", .width = 64, .height = 64, .vsync = false});
  } catch (const platform::WindowError&) {
    return "no display";
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  return threads ? threads : "unset";
}

TEST(WindowThreads, TheRasteriserGetsTheCoresThisProcessMayUse) {
  unsetenv("LP_NUM_THREADS");
  const std::string threads = rasteriserThreadsAfterOpening();
  if (threads == "no display") GTEST_SKIP() << "no display to open a window on";
  cpu_set_t usable;
  ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
  EXPECT_EQ(threads, std::to_string(CPU_COUNT(&usable)));
}

TEST(WindowThreads, TheUsersOwnSettingStands) {
  setenv("LP_NUM_THREADS", "3", 1);
  const std::string threads = rasteriserThreadsAfterOpening();
  unsetenv("LP_NUM_THREADS");
  if (threads == "no display") GTEST_SKIP() << "no display to open a window on";
  EXPECT_EQ(threads, "3");
}

}  // namespace
}  // namespace hs::test
