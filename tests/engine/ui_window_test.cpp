// The UI drawn for real: through the renderer's overlay, with ImGui's OpenGL 3 back end, on
// top of the 3D frame. Skipped when there is no display to open a window on.

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <memory>
#include <vector>

namespace hs::ui {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

bool near(Pixel p, Pixel expected) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(p[i]) - int(expected[i])) > 4) return false;
  return true;
}

TEST(UiWindow, TheOverlayDrawsColourSpritesAndTextOverTheFrame) {
  test::TempFolder content;  // outlives the window and the world
  std::unique_ptr<platform::Window> window;
  try {
    window = platform::Window::open({.title = "ui test", .width = 320, .height = 240, .vsync = false});
  } catch (const platform::WindowError& e) {
    GTEST_SKIP() << "no display to open a window on (" << e.what() << ")";
  }
  // Green on its top two rows, blue on its bottom two, so a sprite drawn upside down shows.
  std::vector<std::uint8_t> sprite(4 * 4 * 4, 0);
  for (std::size_t px = 0; px < 16; ++px) {
    sprite[px * 4 + (px < 8 ? 1 : 2)] = 255;
    sprite[px * 4 + 3] = 255;
  }
  ASSERT_TRUE(stbi_write_png((content / "green.png").string().c_str(), 4, 4, 4, sprite.data(), 4 * 4));

  test::TestWorld w(content.path());
  w->system<Renderer>().useWindow(*window);
  // A 1:1 canvas: a red left half, a green-over-blue sprite in the right half's lower part, a label above it.
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "clearColor": "#204060"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}], "children": [
      {"name": "Red", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                                     {"type": "Image", "color": "#FF0000"}]},
      {"name": "Sprite", "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
                                        {"type": "Image", "sprite": "green.png"}]},
      {"name": "Label", "components": [{"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Text", "text": "Lap 3", "fontSize": 40, "alignment": "MiddleCenter"}]}]}]})");
  w.step(2);
  const Bitmap shot = w->system<Renderer>().capture();
  ASSERT_EQ(shot.width, 320);

  EXPECT_TRUE(near(shot.pixel(80, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(near(shot.pixel(240, 135), {0, 255, 0, 255}));  // the sprite's top, up on screen
  EXPECT_TRUE(near(shot.pixel(240, 225), {0, 0, 255, 255}));
  int white = 0, background = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 160; x < 320; ++x) {
      white += near(shot.pixel(x, y), {255, 255, 255, 255});
      background += near(shot.pixel(x, y), {0x20, 0x40, 0x60, 255});
    }
  EXPECT_GT(white, 300);       // the glyphs' strokes
  EXPECT_GT(background, 5000); // and the frame between and around them
}

}  // namespace
}  // namespace hs::ui
