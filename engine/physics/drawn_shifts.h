#pragma once
// The bodies the last physics step moved, each with the shift that takes what rides on it
// from where it is simulated to where it is drawn this frame. Worked out once, it serves any
// number of look-ups: the renderer's meshes, a camera, the labels in the scene.

#include "engine/math/math.h"
#include "engine/physics/pose.h"

#include <optional>
#include <vector>

namespace hs {

class Transform;

class DrawnShifts {
 public:
  struct Mover {
    const Transform* body;
    std::optional<Pose> shift;  // none: drawn as simulated (interpolation off, or moved since)
  };
  DrawnShifts() = default;  // nothing moves
  explicit DrawnShifts(std::vector<Mover> movers);

  // The nearest mover at or above `t` carries it; a body that did not move in the last step
  // was carried by its parent's step, so the search goes on past it.
  Pose pose(const Transform& t) const;
  Mat4 matrix(const Transform& t) const;  // the world matrix, scale included

 private:
  const std::optional<Pose>* shiftOf(const Transform& t) const;

  std::vector<Mover> movers_;  // by body address, for a binary search at each level
};

}  // namespace hs
