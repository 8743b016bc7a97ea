#pragma once
// Textures from image files in the content folder, each read once for the run.

#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hs {

class ContentLibrary;

class TextureLibrary {
 public:
  explicit TextureLibrary(const ContentLibrary& content) : content_(content) {}

  // The texture of a PNG or JPEG file by content path. A file that cannot be read is logged
  // once and shows as magenta, so that the fault is seen without stopping the game.
  const Texture& get(std::string_view contentPath);
  // White with alpha falling off towards the rim: the default look of a particle.
  const Texture& particleSprite();

 private:
  const ContentLibrary& content_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> files_;
  std::unique_ptr<Texture> particleSprite_;
};

}  // namespace hs
