// Content pictures read when first wanted or read ahead on another thread: either way the
// same pixels, and a file that cannot be read shows as magenta instead of stopping the game.
// The pixels are let go once handed to the GPU, and read again should a new GPU copy want them.
#include "engine/content/content_library.h"
#include "engine/render/texture_library.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr Pixel kMagenta{255, 0, 255, 255};

struct Library {
  Library() {
    Bitmap picture(3, 2, {10, 20, 30, 255});
    picture.setPixel(2, 1, {200, 100, 50, 128});
    savePng(picture, content / "stripe.png");
    writePlain(content / "broken.png", "not an image");
  }
  TempFolder content;
  TestWorld world{content.path()};
  TextureLibrary textures{world->system<ContentLibrary>()};
};

TEST(TextureLibrary, APictureReadAheadIsTheOneReadWhenWanted) {
  for (const bool ahead : {false, true}) {
    Library lib;
    if (ahead) lib.textures.readAhead("stripe.png");
    const Texture& texture = lib.textures.get("stripe.png");
    ASSERT_EQ(texture.width(), 3) << "read ahead: " << ahead;
    ASSERT_EQ(texture.height(), 2);
    ASSERT_EQ(texture.levels().size(), 2u) << "3x2, then 1x1";
    // Bottom row first, as OpenGL takes it.
    EXPECT_EQ(texture.levels()[0].pixel(0, 1), (Pixel{10, 20, 30, 255})) << "read ahead: " << ahead;
    EXPECT_EQ(texture.levels()[0].pixel(2, 0), (Pixel{200, 100, 50, 128})) << "read ahead: " << ahead;
    lib.textures.readAhead("stripe.png");  // already held: nothing to read again
    EXPECT_EQ(&lib.textures.get("stripe.png"), &texture) << "one texture per file, so one GPU copy";
  }
}

TEST(TextureLibrary, AFileThatCannotBeReadShowsMagentaReadAheadOrNot) {
  for (const char* file : {"missing.png", "broken.png"})
    for (const bool ahead : {false, true}) {
      Library lib;
      if (ahead) lib.textures.readAhead(file);
      const Texture* texture = nullptr;
      ASSERT_NO_THROW(texture = &lib.textures.get(file)) << file << ", read ahead: " << ahead;
      EXPECT_EQ(texture->width(), 1);
      EXPECT_EQ(texture->levels().front().pixel(0, 0), kMagenta) << file << ", read ahead: " << ahead;
    }
}

TEST(TextureLibrary, APictureHandedToTheGpuIsLetGoAndReadAgainIfWantedAgain) {
  Library lib;
  const Texture& texture = lib.textures.get("stripe.png");
  const std::vector<Bitmap> read = texture.levels();
  EXPECT_EQ(texture.handOverLevels().front().rgba, read.front().rgba);
  EXPECT_TRUE(texture.levels().empty()) << "no second copy of the pixels beside the GPU's";
  EXPECT_EQ(texture.width(), 3) << "the size stays known without the pixels";
  const std::vector<Bitmap> again = texture.handOverLevels();
  ASSERT_EQ(again.size(), read.size());
  for (std::size_t level = 0; level < read.size(); ++level) EXPECT_EQ(again[level].rgba, read[level].rgba) << level;
  EXPECT_TRUE(texture.levels().empty());
}

}  // namespace
}  // namespace hs::test
