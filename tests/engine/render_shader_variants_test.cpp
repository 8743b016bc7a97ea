// The scene shader's variants: which draws may share a program, and that every form the
// frame can ask for compiles and links on the driver (needs a display; skipped without one).

#include "engine/platform/window.h"
#include "engine/render/gl_scene_programs.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace hs::test {
namespace {

std::vector<gl::SceneVariant> everyVariant() {
  std::vector<gl::SceneVariant> all;
  for (bool unlit : {false, true})
    for (bool textured : {false, true})
      for (bool highlights : {false, true})
        for (int taps : {0, 1, 4})
          for (int fog = 0; fog < 4; ++fog)
            for (bool glow : {false, true}) all.push_back({unlit, textured, highlights, taps, fog, glow});
  return all;
}

// What a variant's pixels depend on: unlit surfaces take no light, and the sun's glow is
// only ever seen in fog.
auto drawnLike(const gl::SceneVariant& v) {
  return std::tuple(v.unlit, v.textured, !v.unlit && v.highlights, v.unlit ? 0 : v.shadowTaps, v.fogMode,
                    v.fogMode != 0 && v.sunGlow);
}

TEST(SceneVariant, DrawsShareAProgramExactlyWhenTheyDrawTheSamePixels) {
  std::map<std::uint32_t, gl::SceneVariant> byKey;
  for (const gl::SceneVariant& v : everyVariant()) {
    auto [it, added] = byKey.emplace(v.key(), v);
    if (!added) {
      EXPECT_EQ(drawnLike(it->second), drawnLike(v)) << "two different variants share key " << v.key();
    }
    EXPECT_EQ(v.preamble(), it->second.preamble()) << "the same key compiles different lines";
  }
  std::map<decltype(drawnLike({})), int> looks;
  for (const gl::SceneVariant& v : everyVariant()) ++looks[drawnLike(v)];
  EXPECT_EQ(byKey.size(), looks.size()) << "variants that draw the same pixels compile separately";
}

TEST(SceneVariant, EveryFormCompilesAndLinks) {
  std::unique_ptr<platform::Window> window;
  try {
    window = platform::Window::open({.title = "shader test", .width = 64, .height = 64, .vsync = false});
  } catch (const platform::WindowError& e) {
    GTEST_SKIP() << "no display to open a window on (" << e.what() << ")";
  }
  gl::ScenePrograms programs;
  for (const gl::SceneVariant& v : everyVariant()) {
    SCOPED_TRACE(v.preamble());
    EXPECT_NO_THROW(programs.get(v));
  }
  EXPECT_EQ(&programs.get(everyVariant().front()), &programs.get(everyVariant().front())) << "compiled again";
  EXPECT_NO_THROW(gl::SkyProgram(true));
  EXPECT_NO_THROW(gl::SkyProgram(false));
}

}  // namespace
}  // namespace hs::test
