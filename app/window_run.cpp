/*
 * Opens the game window from the options and drives the world in it, one loop pass per frame. Each
 * pass pumps window events, which reach the input through a listener, then steps the world, offers
 * the undisplayed frame to the screenshot and the callback, swaps, and paces itself. Every way out
 * of the loop goes through the same quit notice and listener removal.
 */
#include "app/window_run.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/log/log.h"
#include "engine/platform/window.h"
#include "engine/device/app_info.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/time/frame_limiter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace hs::app {

std::unique_ptr<platform::Window> openGameWindow(const Options& options) {
  platform::WindowOptions w;
  w.title = std::string(device::productName());
  w.fullscreen = options.fullscreen;
  w.width = options.windowWidth;
  w.height = options.windowHeight;
  w.vsync = !options.noVsync;
  return platform::Window::open(w);
}

namespace {
bool isPointerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return true;
    default: return false;
  }
}
}  // namespace

int runWindowed(World& world, platform::Window& window, const Options& options,
                const std::function<bool()>& afterFrame, PointerSource pointer) {
  initSdlGameControllers();
  Input& input = world.system<Input>();
  // The lambda holds references to this call's locals, so it must be removed before the function
  // returns.
  int listener = window.addEventListener([&](const SDL_Event& e) {
    if (pointer == PointerSource::Desktop || !isPointerEvent(e)) feedSdlEvent(input, e);
    // Key repeats are skipped, or holding F11 would flip the mode over and over.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) window.toggleFullscreen();
  });
  world.system<Renderer>().useWindow(window);

  const Application& app = world.system<Application>();
  FrameLimiter limiter;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::int64_t frames = 0;
  // With a frame count of 0 the body never runs, so no screenshot is taken either.
  while (!world.quitRequested() && !window.closeRequested() && (!options.frames || frames < *options.frames)) {
    window.pumpEvents();
    auto now = Clock::now();
    // Runs of a set number of frames step a fixed 1/60 s; otherwise the real frame time,
    // bounded so that a stall (a dragged window) does not turn into a leap.
    double dt = options.frames ? 1.0 / 60.0 : std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    world.frame(dt);
    ++frames;
    bool lastFrame = options.frames && frames == *options.frames;
    // Saved before the swap, since the back buffer's contents are undefined afterwards.
    if (lastFrame && options.screenshot) world.system<Renderer>().saveScreenshot(*options.screenshot);
    // An empty std::function throws when called, so a missing callback counts as "go on".
    const bool goOn = !afterFrame || afterFrame();
    window.swapBuffers();
    // Leaving only after the swap still shows the final frame, without a pacing sleep.
    if (!goOn) break;
    // What the game asked of the application this frame applies from the next.
    if (window.screenSaverEnabled() == app.screenNeverSleeps()) window.setScreenSaverEnabled(!app.screenNeverSleeps());
    limiter.setTargetFrameRate(app.targetFrameRate());
    limiter.sleepRemainder(window.vsync());
  }
  world.sendApplicationQuit();
  window.removeEventListener(listener);
  return 0;
}

}  // namespace hs::app
