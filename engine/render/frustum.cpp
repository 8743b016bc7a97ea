#include "engine/render/frustum.h"

namespace hs {

Frustum::Frustum(const Mat4& m) {
  // Each clip-space bound -w <= x, y, z <= w is a plane in world space made of the
  // matrix's rows.
  Vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = row[3] + row[axis];
    planes_[axis * 2 + 1] = row[3] - row[axis];
  }
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::intersects(Vec3 center, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  return true;
}

}  // namespace hs
