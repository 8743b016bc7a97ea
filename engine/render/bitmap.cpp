#include "engine/render/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace hs {

Bitmap::Bitmap(int w, int h, std::array<std::uint8_t, 4> fill) : width(w), height(h), rgba(std::size_t(w) * h * 4) {
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], fill.data(), 4);
}

std::array<std::uint8_t, 4> Bitmap::pixel(int x, int y) const {
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, std::array<std::uint8_t, 4> value) {
  std::memcpy(&rgba[(std::size_t(y) * width + x) * 4], value.data(), 4);
}

void Bitmap::flipRows() {
  const std::size_t row = std::size_t(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + top * row, rgba.begin() + (top + 1) * row, rgba.begin() + bottom * row);
}

Bitmap loadBitmap(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) throw std::runtime_error(file.string() + ": cannot read image: " + stbi_failure_reason());
  Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.rgba.assign(pixels.get(), pixels.get() + std::size_t(w) * h * 4);
  return bitmap;
}

void savePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.empty() ||
      !stbi_write_png(file.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4))
    throw std::runtime_error(file.string() + ": cannot write PNG");
}

}  // namespace hs
