// The mipmap levels the renderer makes for a texture.
#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

TEST(HalfSize, EachPixelIsTheMeanOfTheFourItCovers) {
  Bitmap chequer(4, 2, {0, 0, 0, 255});
  for (int x : {1, 2}) chequer.setPixel(x, 0, {255, 255, 255, 255});
  for (int x : {0, 3}) chequer.setPixel(x, 1, {255, 255, 255, 255});
  // This pixel is fully transparent, yet its colour counts in full. The right block's red is (255
  // + 200 + 0 + 255) / 4 = 177.5, rounded to 178, and its alpha is (255 + 0 + 255 + 255) / 4 =
  // 191.25, rounded to 191.
  chequer.setPixel(3, 0, {200, 100, 0, 0});
  const Bitmap half = halfSize(chequer);
  EXPECT_EQ(half.pixel(0, 0), (Pixel{128, 128, 128, 255}));
  EXPECT_EQ(half.pixel(1, 0), (Pixel{178, 153, 128, 191})) << "rounded to the nearest, alpha included";
}

TEST(HalfSize, SidesHalveDownToOnePixel) {
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Odd sides round down, so 5 becomes 2, and a side of 1 stays 1 rather than reaching 0.
  for (const Case c : {Case{512, 256, 256, 128}, Case{3, 3, 1, 1}, Case{1, 5, 1, 2}, Case{1, 1, 1, 1}}) {
    const Bitmap half = halfSize(Bitmap(c.width, c.height));
    EXPECT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
    EXPECT_EQ(half.rgba.size(), std::size_t(c.halfWidth) * c.halfHeight * 4);
  }
}

// With no second column to cover, the mean is that of the two rows: red is (255 + 0) / 2 = 127.5,
// rounded to 128.
TEST(HalfSize, AOnePixelColumnAveragesItsPairs) {
  Bitmap column(1, 2, {255, 0, 0, 255});
  column.setPixel(0, 1, {0, 0, 255, 255});
  EXPECT_EQ(halfSize(column).pixel(0, 0), (Pixel{128, 0, 128, 255}));
}

// What OpenGL is given for a texture: bottom row first, every level to one pixel, each the
// half of the one before.
TEST(MipChain, TurnsTheRowsAndHalvesDownToOnePixel) {
  // The sizes run 4 x 2, 2 x 1, 1 x 1, hence three levels. Each 2 x 2 block holds two white and
  // two black pixels, so level 1 is already an even 128 and level 2 keeps it.
  Bitmap picture(4, 2, {0, 0, 0, 255});
  for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, {255, 255, 255, 255});  // a white top row
  const std::vector<Bitmap> levels = mipChain(picture);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].pixel(0, 1), (Pixel{255, 255, 255, 255})) << "the top row comes last";
  EXPECT_EQ(levels[0].pixel(3, 0), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(levels[1].width, 2);
  EXPECT_EQ(levels[1].height, 1);
  EXPECT_EQ(levels[1].rgba, halfSize(levels[0]).rgba);
  EXPECT_EQ(levels[2].width * levels[2].height, 1);
  EXPECT_EQ(levels[2].pixel(0, 0), (Pixel{128, 128, 128, 255}));
}

}  // namespace
}  // namespace hs
