#pragma once
// The window a rendering benchmark draws into: 1280 x 720, no vsync, so frames run as fast as
// the rasteriser allows. Without a display it prints the skip line the test run expects and
// gives back nothing.

#include "engine/platform/window.h"

#include <cstdio>
#include <memory>

namespace hs::bench {

inline std::unique_ptr<platform::Window> openWindow(const char* title) {
  try {
    return platform::Window::open({.title = title, .width = 1280, .height = 720, .resizable = false, .vsync = false});
  } catch (const platform::WindowError& e) {
    std::printf("skipped: no display for a window: %s\n", e.what());
    return nullptr;
  }
}

}  // namespace hs::bench
