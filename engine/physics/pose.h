#pragma once
// A placement without scale: where a body or a collider's shape sits. Physics keeps scale in
// the shapes themselves, so everything it moves around is one of these.

#include "engine/math/math.h"

#include <algorithm>

namespace hs {

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  Vec3 apply(Vec3 local) const { return position + rotation * local; }
  // This pose followed by `local`, given relative to it.
  Pose operator*(const Pose& local) const {
    return {apply(local.position), glm::normalize(rotation * local.rotation)};
  }
  Pose inverse() const {
    Quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
  friend bool operator==(const Pose&, const Pose&) = default;
};

// Within float noise of each other: 10 micrometres and about a thousandth of a degree. The
// rotation test compares components, since q and -q are the same turn.
inline bool nearlySame(const Pose& a, const Pose& b) {
  Vec4 qa(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w);
  Vec4 qb(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
  float turn = std::min(glm::length(qa - qb), glm::length(qa + qb));
  return glm::length(a.position - b.position) < 1e-5f && turn < 1e-5f;
}

}  // namespace hs
