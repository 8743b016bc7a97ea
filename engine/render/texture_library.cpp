/*
 * Keeps one texture per content path, made on the spot or by a background task started earlier. A
 * path read ahead waits in a table of futures until it is first asked for, then moves to the table
 * of finished textures. The tasks touch neither table: each has its own copy of the source it
 * decodes.
 */
#include "engine/render/texture_library.h"

#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {

// A file that cannot be read shows as magenta, so that the fault is seen without stopping the game.
Texture::Source pictureOf(std::filesystem::path file) {
  // The file path is held by value, since the source may run later, again, or on another thread.
  return [file = std::move(file)] {
    try {
      return loadBitmap(file);
    } catch (const std::exception& e) {
      log::error("texture: {}", e.what());
      return Bitmap(1, 1, {255, 0, 255, 255});
    }
  };
}

// White with alpha falling off towards the rim.
Bitmap particleSpot() {
  constexpr int kSize = 32;
  Bitmap spot(kSize, kSize, {255, 255, 255, 0});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel (16, 16) gives d = 0.03125 both ways and alpha 233; the corner's length of about
      // 1.37 clamps to alpha 0.
      Vec2 d = (Vec2(float(x), float(y)) + 0.5f) / float(kSize) * 2.0f - 1.0f;
      float falloff = std::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
      spot.setPixel(x, y, {255, 255, 255, std::uint8_t(std::lround(falloff * falloff * 255.0f))});
    }
  }
  return spot;
}

}  // namespace

const Texture& TextureLibrary::get(std::string_view contentPath) {
  auto it = files_.find(contentPath);
  if (it != files_.end()) return *it->second;
  std::unique_ptr<Texture> texture;
  if (auto ahead = reading_.find(contentPath); ahead != reading_.end()) {
    std::future<std::unique_ptr<Texture>> read = std::move(ahead->second);
    // Erased before the wait, so that if get() throws, the next request reads the file afresh.
    reading_.erase(ahead);
    texture = read.get();
  } else {
    texture = std::make_unique<Texture>(pictureOf(content_.resolve(contentPath)));
  }
  // The reference outlives a rehash of the table, because the texture sits behind a unique_ptr.
  return *files_.emplace(std::string(contentPath), std::move(texture)).first->second;
}

void TextureLibrary::readAhead(std::string_view contentPath) {
  if (contentPath.empty() || files_.contains(contentPath) || reading_.contains(contentPath)) return;
  // Resolved here: only the decoding leaves this thread.
  reading_.emplace(std::string(contentPath),
                   std::async(std::launch::async, [source = pictureOf(content_.resolve(contentPath))] {
                     return std::make_unique<Texture>(source);
                   }));
}

const Texture& TextureLibrary::particleSprite() {
  if (!particleSprite_) particleSprite_ = std::make_unique<Texture>(particleSpot);
  return *particleSprite_;
}

}  // namespace hs
