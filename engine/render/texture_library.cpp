#include "engine/render/texture_library.h"

#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace hs {

Bitmap TextureLibrary::read(const std::filesystem::path& file) {
  try {
    return loadBitmap(file);
  } catch (const std::exception& e) {
    log::error("texture: {}", e.what());
    return Bitmap(1, 1, {255, 0, 255, 255});
  }
}

const Texture& TextureLibrary::add(std::string_view contentPath, Bitmap pixels) {
  return *files_.emplace(std::string(contentPath), std::make_unique<Texture>(std::move(pixels))).first->second;
}

const Texture& TextureLibrary::get(std::string_view contentPath) {
  auto it = files_.find(contentPath);
  if (it != files_.end()) return *it->second;
  return add(contentPath, read(content_.resolve(contentPath)));
}

void TextureLibrary::preload(const std::vector<std::string_view>& contentPaths) {
  std::vector<std::string_view> missing;
  for (std::string_view path : contentPaths)
    if (!path.empty() && !files_.contains(path) && std::find(missing.begin(), missing.end(), path) == missing.end())
      missing.push_back(path);
  if (missing.size() < 2) return;  // one file is read as soon on this thread
  std::vector<std::future<Bitmap>> reading;
  for (std::string_view path : missing)
    reading.push_back(std::async(std::launch::async, &TextureLibrary::read, content_.resolve(path)));
  for (std::size_t i = 0; i < missing.size(); ++i) add(missing[i], reading[i].get());
}

const Texture& TextureLibrary::particleSprite() {
  if (!particleSprite_) {
    constexpr int kSize = 32;
    Bitmap spot(kSize, kSize, {255, 255, 255, 0});
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        Vec2 d = (Vec2(float(x), float(y)) + 0.5f) / float(kSize) * 2.0f - 1.0f;
        float falloff = std::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
        spot.setPixel(x, y, {255, 255, 255, std::uint8_t(std::lround(falloff * falloff * 255.0f))});
      }
    }
    particleSprite_ = std::make_unique<Texture>(std::move(spot));
  }
  return *particleSprite_;
}

}  // namespace hs
