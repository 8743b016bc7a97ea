/*
 * Does the pixel work on RGBA byte bitmaps. Image files and in-memory bytes both go through
 * stb_image and then adopt(), which copies the decoded buffer into a vector the Bitmap owns. From
 * there a picture can be edited by pixel, halved repeatedly into mip levels, or written as PNG.
 * File functions report failure by throwing, decodeBitmap() through its error string.
 */
#include "engine/render/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace hs {

namespace {

using StbPixels = std::unique_ptr<stbi_uc, void (*)(void*)>;

// Copies what stb_image decoded, asked for 4 channels, into a Bitmap.
Bitmap adopt(const StbPixels& pixels, int w, int h) {
  Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.rgba.assign(pixels.get(), pixels.get() + std::size_t(w) * h * 4);
  return bitmap;
}

}  // namespace

Bitmap::Bitmap(int w, int h, std::array<std::uint8_t, 4> fill) : width(w), height(h), rgba(std::size_t(w) * h * 4) {
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], fill.data(), 4);
}

std::array<std::uint8_t, 4> Bitmap::pixel(int x, int y) const {
  // Rows are packed without padding, so with width 4 pixel (2, 1) starts at byte (1 * 4 + 2) * 4 =
  // 24. Coordinates are not range-checked; callers must stay inside the picture.
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, std::array<std::uint8_t, 4> value) {
  std::memcpy(&rgba[(std::size_t(y) * width + x) * 4], value.data(), 4);
}

void Bitmap::flipRows() {
  const std::size_t row = std::size_t(width) * 4;
  // With an odd height the middle row stays put: of 3 rows, only 0 and 2 swap.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + top * row, rgba.begin() + (top + 1) * row, rgba.begin() + bottom * row);
}

Bitmap halfSize(const Bitmap& bitmap) {
  Bitmap half;
  half.width = std::max(1, bitmap.width / 2);
  half.height = std::max(1, bitmap.height / 2);
  half.rgba.resize(std::size_t(half.width) * half.height * 4);
  auto at = [&](int x, int y) {
    // Clamping repeats the only column or row when a side is one pixel; 2 * x + 1 would otherwise
    // read past it.
    return &bitmap.rgba[(std::size_t(std::min(y, bitmap.height - 1)) * bitmap.width + std::min(x, bitmap.width - 1)) * 4];
  };
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      const std::uint8_t* a = at(2 * x, 2 * y);
      const std::uint8_t* b = at(2 * x + 1, 2 * y);
      const std::uint8_t* c = at(2 * x, 2 * y + 1);
      const std::uint8_t* d = at(2 * x + 1, 2 * y + 1);
      std::uint8_t* out = &half.rgba[(std::size_t(y) * half.width + x) * 4];
      // Adding 2 rounds to nearest: 0, 0, 0, 2 gives 1, and four 255s give 1022 / 4 = 255, which
      // still fits a byte.
      for (int i = 0; i < 4; ++i) out[i] = std::uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  return half;
}

std::vector<Bitmap> mipChain(Bitmap picture) {
  // Flipped before halving, so every level inherits bottom-up rows. A 5x3 picture is followed by
  // 2x1 and 1x1.
  picture.flipRows();
  std::vector<Bitmap> levels;
  levels.push_back(std::move(picture));
  while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(halfSize(levels.back()));
  return levels;
}

Bitmap loadBitmap(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  StbPixels pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) throw std::runtime_error(file.string() + ": cannot read image: " + stbi_failure_reason());
  return adopt(pixels, w, h);
}

DecodedBitmap decodeBitmap(std::string_view encoded, int maxSide) {
  // stb_image takes the length as an int, so longer input is refused before the cast.
  if (encoded.empty() || encoded.size() > std::size_t(INT_MAX))
    return {{}, "no image: " + std::to_string(encoded.size()) + " bytes"};
  const auto* bytes = reinterpret_cast<const stbi_uc*>(encoded.data());
  const int length = int(encoded.size());
  int w = 0, h = 0, channels = 0;
  // The header alone first: a small file can claim a huge picture.
  if (!stbi_info_from_memory(bytes, length, &w, &h, &channels))
    return {{}, std::string("not an image: ") + stbi_failure_reason()};
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
    return {{}, "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                    std::to_string(maxSide) + "x" + std::to_string(maxSide)};
  StbPixels pixels(stbi_load_from_memory(bytes, length, &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) return {{}, std::string("image cannot be decoded: ") + stbi_failure_reason()};
  return {adopt(pixels, w, h), {}};
}

// An empty bitmap ends in the same exception as a failed write.
void savePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.empty() ||
      !stbi_write_png(file.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4))
    throw std::runtime_error(file.string() + ": cannot write PNG");
}

}  // namespace hs
