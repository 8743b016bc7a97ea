#include "engine/platform/window.h"

#include <SDL.h>
#include <sched.h>

#include <cstdlib>
#include <string>

namespace hs::platform {

namespace {

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The software rasteriser starts one thread per core of the machine, not per core this
// process may run on: under taskset the extra threads only take turns on the same cores and
// wait on each other. It reads the count once, when the first context is made.
void fitRasteriserThreadsToCores() {
  if (std::getenv("LP_NUM_THREADS")) return;  // the user's own choice stands
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) != 0) return;
  setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&usable)).c_str(), 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(sdlError("cannot start SDL video"));
  std::unique_ptr<Window> window(new Window);  // from here its destructor shuts video down again
  // With no display SDL falls back to a driver that draws nowhere: a window nobody can see
  // would run until killed. Only asked for by name (SDL_VIDEODRIVER) is it a window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
    throw WindowError("no display to show it on (DISPLAY and WAYLAND_DISPLAY are unset or unusable)");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  fitRasteriserThreadsToCores();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) throw WindowError(sdlError("cannot open a window"));
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) throw WindowError(sdlError("cannot create an OpenGL 3.3 core context"));
  window->setVsync(options.vsync);
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pumpEvents() {
  // Copied, so that a listener may add or remove listeners while it runs; the change
  // counts from the next pump.
  auto listeners = listeners_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closeRequested_ = true;
    for (auto& [token, listener] : listeners) listener(event);
  }
}

int Window::addEventListener(EventListener listener) {
  listeners_.emplace_back(nextToken_, std::move(listener));
  return nextToken_++;
}

void Window::removeEventListener(int token) {
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

float Window::dotsPerInch() const {
  float diagonal = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f)
    return kFallbackDpi;
  // SDL reports it in screen coordinates; a high-density drawable has more pixels per inch.
  const glm::ivec2 points = size();
  return points.x > 0 ? diagonal * float(drawableSize().x) / float(points.x) : diagonal;
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::setVsync(bool on) {
  // Adaptive sync first: a late frame then tears instead of waiting a whole refresh.
  if (on) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else if (SDL_GL_SetSwapInterval(0) == 0) vsync_ = false;
}

bool Window::screenSaverEnabled() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

void Window::setScreenSaverEnabled(bool on) {
  if (on) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

bool Window::setCursorLocked(bool on) { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }

bool Window::cursorLocked() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace hs::platform
