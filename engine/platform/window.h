#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context made current on the
// calling thread, and the event pump that hands every SDL event to whoever listens (input,
// the UI's ImGui back end). One window per run; the renderer draws into it.

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace hs::platform {

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title;  // the app names its window
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;  // borderless at the desktop's resolution
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Throws WindowError saying why when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<Window> open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Polls every pending event and hands each to the listeners in the order they were added.
  // A close request (the window's close button, Ctrl+C) is remembered for closeRequested().
  void pumpEvents();
  bool closeRequested() const { return closeRequested_; }
  int addEventListener(EventListener listener);  // returns a token for removeEventListener
  void removeEventListener(int token);

  // Shows the frame drawn since the last call.
  void swapBuffers();

  glm::ivec2 size() const;          // in screen coordinates, as mouse events report them
  glm::ivec2 drawableSize() const;  // in pixels, as the renderer draws
  // Of the display the window is on, in drawable pixels; kFallbackDpi when the display does
  // not say.
  float dotsPerInch() const;
  static constexpr float kFallbackDpi = 96.0f;
  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  bool vsync() const { return vsync_; }
  void setVsync(bool on);

  // Whether the desktop may blank the screen or start its screen saver while the game runs
  // (off by default for an SDL window: a race is watched, not typed at).
  bool screenSaverEnabled() const;
  void setScreenSaverEnabled(bool on);
  // Holds the cursor hidden inside the window while mouse motion is still reported (relative
  // mouse mode). False when the system cannot lock it; the cursor is then left as it was.
  bool setCursorLocked(bool on);
  bool cursorLocked() const;

  // For back ends that need the native handles, such as ImGui's SDL2 and OpenGL3 ones.
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  void makeCurrent();

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool closeRequested_ = false;
  int nextToken_ = 1;
  std::vector<std::pair<int, EventListener>> listeners_;
};

}  // namespace hs::platform
