#pragma once
// Textures from image files in the content folder, each read once for the run. A surface that
// comes into view can have its picture read ahead on another thread (decoded and its mipmaps
// made), so that a level's images are ready before its first frame rather than made on it.

#include "engine/render/texture.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hs {

class ContentLibrary;

class TextureLibrary {
 public:
  explicit TextureLibrary(const ContentLibrary& content) : content_(content) {}

  // The texture of a PNG or JPEG file by content path. A file that cannot be read is logged
  // once and shows as magenta, so that the fault is seen without stopping the game. Waits for
  // the file's read ahead, if one was started.
  const Texture& get(std::string_view contentPath);
  // Starts reading the file on another thread unless it is read or being read already.
  void readAhead(std::string_view contentPath);
  // White with alpha falling off towards the rim: the default look of a particle.
  const Texture& particleSprite();

 private:
  const ContentLibrary& content_;
  // Looked up for every textured draw of every frame: a hash and one comparison, where a tree
  // compared a few paths that mostly begin alike.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::unique_ptr<Texture>, PathHash, std::equal_to<>> files_;
  std::unordered_map<std::string, std::future<std::unique_ptr<Texture>>, PathHash, std::equal_to<>> reading_;
  std::unique_ptr<Texture> particleSprite_;
};

}  // namespace hs
