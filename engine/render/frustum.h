#pragma once
// The six planes of a camera's view volume, for skipping what the camera cannot see before
// any of its triangles reach the GPU.

#include "engine/math/math.h"

#include <array>

namespace hs {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);  // OpenGL clip space (z from -w to w)
  // False only when the sphere is wholly outside; near the corners it may say true.
  bool intersects(Vec3 center, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  // (normal, offset) facing inwards, normals unit
};

}  // namespace hs
