#pragma once
// Textures from image files in the content folder, each read once for the run.

#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class ContentLibrary;

class TextureLibrary {
 public:
  explicit TextureLibrary(const ContentLibrary& content) : content_(content) {}

  // The texture of a PNG or JPEG file by content path. A file that cannot be read is logged
  // once and shows as magenta, so that the fault is seen without stopping the game.
  const Texture& get(std::string_view contentPath);
  // Reads those of the files not read yet side by side, so that a level's first frame waits
  // for its largest image rather than for all of them in turn.
  void preload(const std::vector<std::string_view>& contentPaths);
  // White with alpha falling off towards the rim: the default look of a particle.
  const Texture& particleSprite();

 private:
  const ContentLibrary& content_;
  const Texture& add(std::string_view contentPath, Bitmap pixels);
  static Bitmap read(const std::filesystem::path& file);

  std::map<std::string, std::unique_ptr<Texture>, std::less<>> files_;
  std::unique_ptr<Texture> particleSprite_;
};

}  // namespace hs
