#pragma once
// RGBA pixels in memory, top row first as image files store them: textures read from PNG or
// JPEG files or decoded from downloaded bytes, and screenshots written as PNG.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int width, int height, std::array<std::uint8_t, 4> fill = {0, 0, 0, 255});
  bool empty() const { return width == 0 || height == 0; }
  // (0, 0) is the top-left pixel.
  std::array<std::uint8_t, 4> pixel(int x, int y) const;
  void setPixel(int x, int y, std::array<std::uint8_t, 4> value);
  void flipRows();  // turns bottom-up rows (as OpenGL reads and samples them) into top-down
};

// The next level of a mipmap chain: half the size each way (at least one pixel), each pixel the
// mean of the two by two it covers. An odd last row or column is left out, as OpenGL's own
// levels round down; a side of one pixel stays one, its pixels then the mean of two.
Bitmap halfSize(const Bitmap& bitmap);

// A texture's mipmap chain as OpenGL takes it: the picture with its rows turned bottom-up,
// then each level half the one before, down to one pixel. Made on the CPU rather than by
// glGenerateMipmap, which the software rasteriser runs by drawing (a shader compile and a few
// milliseconds a texture), and on the thread that reads the picture, not the one that draws.
std::vector<Bitmap> mipChain(Bitmap picture);

// PNG, JPEG and the other formats stb_image reads. Throws std::runtime_error naming the file.
Bitmap loadBitmap(const std::filesystem::path& file);
// Bytes from outside (a download) that should hold an image.
struct DecodedBitmap {
  std::optional<Bitmap> bitmap;  // empty when the bytes were refused
  std::string error;             // why, for the log
};
// Larger than any picture the game shows; refused before any pixel memory is taken.
inline constexpr int kMaxDecodedSide = 8192;
// PNG, JPEG and the other formats stb_image reads, as RGBA. Never throws: bytes that are not
// an image, or an image wider or taller than maxSide, give an error.
DecodedBitmap decodeBitmap(std::string_view encoded, int maxSide = kMaxDecodedSide);
// Throws std::runtime_error naming the file when it cannot be written.
void savePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace hs
