// Images that arrive as bytes: decoded to RGBA when they are pictures, refused with a reason
// when they are not or claim an absurd size, and fetched from a server and decoded whole.

#include "engine/net/http_client.h"
#include "engine/render/bitmap.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace hs::test {
namespace {

// A 3x2 picture, each pixel different, as PNG bytes.
std::string pngBytes(int width = 3, int height = 2) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, {std::uint8_t(40 * x), std::uint8_t(100 * y), 7, 200});
  std::string bytes;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
      &bytes, width, height, 4, picture.rgba.data(), width * 4);
  return bytes;
}

TEST(NetImage, DecodesPngBytesToRgba) {
  const DecodedBitmap decoded = decodeBitmap(pngBytes());
  ASSERT_TRUE(decoded.bitmap) << decoded.error;
  EXPECT_EQ(decoded.bitmap->width, 3);
  EXPECT_EQ(decoded.bitmap->height, 2);
  EXPECT_EQ(decoded.bitmap->rgba.size(), 3u * 2 * 4);
  EXPECT_EQ(decoded.bitmap->pixel(2, 1), (std::array<std::uint8_t, 4>{80, 100, 7, 200}));
}

TEST(NetImage, RefusesBytesThatAreNotAPicture) {
  const std::string png = pngBytes();
  for (const std::string& bytes : {std::string(), std::string("<html><body>Not found</body></html>"),
                                   std::string("{\"UTM_Data\": []}"), png.substr(0, 40)}) {
    const DecodedBitmap decoded = decodeBitmap(bytes);
    EXPECT_FALSE(decoded.bitmap) << bytes.size() << " bytes";
    EXPECT_FALSE(decoded.error.empty());
  }
}

// The PNG header's width is rewritten to claim 9000 pixels: refused on the claim alone.
TEST(NetImage, RefusesAnAbsurdSizeBeforeDecoding) {
  std::string png = pngBytes(1, 1);
  constexpr std::size_t kWidthOffset = 16;  // signature (8), chunk length (4), "IHDR" (4)
  ASSERT_EQ(png.substr(12, 4), "IHDR");
  png.replace(kWidthOffset, 4, std::string("\x00\x00\x23\x28", 4));  // 9000
  const DecodedBitmap decoded = decodeBitmap(png);
  EXPECT_FALSE(decoded.bitmap);
  EXPECT_NE(decoded.error.find("9000x1"), std::string::npos) << decoded.error;

  EXPECT_FALSE(decodeBitmap(pngBytes(5, 2), 4).bitmap) << "a lower limit of the caller's own";
}

TEST(NetImage, DownloadedImageDecodesToItsSize) {
  const std::string png = pngBytes(3, 2);
  LoopbackServer server([&](httplib::Server& s) {
    s.Get("/creative.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  });
  const net::HttpResult result = net::HttpClient().fetch(net::HttpRequest::get(server.url("/creative.png")));
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.contentType, "image/png");
  const DecodedBitmap decoded = decodeBitmap(result.body);
  ASSERT_TRUE(decoded.bitmap) << decoded.error;
  EXPECT_EQ(decoded.bitmap->width, 3);
  EXPECT_EQ(decoded.bitmap->height, 2);
}

}  // namespace
}  // namespace hs::test
