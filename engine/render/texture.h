#pragma once
// A texture's pixels on their way to the GPU: its mipmap chain, made when the picture is read,
// so that the upload is only a copy, and let go once uploaded. The software rasteriser keeps
// its copy in this process's memory too, so keeping ours would hold every picture twice.

#include "engine/render/bitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace hs {

class Texture {
 public:
  // Makes the picture: once at the start, and again should a GPU copy be wanted after the
  // pixels went to an earlier one (a renderer given a new window). It should not throw.
  using Source = std::function<Bitmap()>;

  explicit Texture(Source source);

  const std::uint64_t id;  // GPU copies are keyed by it
  int width() const { return width_; }
  int height() const { return height_; }
  // The mipmap chain (levels().front() the picture, bottom row first) until it is handed over.
  const std::vector<Bitmap>& levels() const { return levels_; }
  // The mipmap chain for a GPU copy, which this texture then no longer holds. The pixels are a
  // stage on the way to the GPU rather than the texture's value, hence const.
  std::vector<Bitmap> handOverLevels() const;

 private:
  Source source_;
  mutable std::vector<Bitmap> levels_;
  int width_ = 0, height_ = 0;
};

}  // namespace hs
