#pragma once
// An offscreen picture a camera draws into (its targetTexture) and materials then show,
// as for a mirror or a monitor in the level. Content: {"type": "RenderTexture", "width",
// "height"}; code may also make one and set the size before first use.

#include "engine/core/data_asset.h"

#include <glm/vec2.hpp>

namespace hs {

class RenderTexture : public DataAsset {
  HS_DATA_ASSET(RenderTexture)
 public:
  int width = 256;
  int height = 256;

  glm::ivec2 size() const { return {width, height}; }
  void reflect(Reflector& r) override;
  void onLoaded() override;  // a size below one pixel is a content fault
};

}  // namespace hs
