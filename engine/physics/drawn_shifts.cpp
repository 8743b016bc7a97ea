/*
 * Applies a mover's shift in world space, on the left of the simulated pose or matrix, so the
 * object's own scale stays untouched.
 */
#include "engine/physics/drawn_shifts.h"

#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>

namespace hs {

DrawnShifts::DrawnShifts(std::vector<Mover> movers) : movers_(std::move(movers)) {
  std::sort(movers_.begin(), movers_.end(),
            [](const Mover& a, const Mover& b) { return std::less<const Transform*>()(a.body, b.body); });
}

// Null means no mover at or above t; a pointer to an empty optional means the nearest mover is
// drawn as simulated. That one still ends the search, so a shifted mover further up is not
// applied. Callers therefore test both.
const std::optional<Pose>* DrawnShifts::shiftOf(const Transform& t) const {
  if (movers_.empty()) return nullptr;
  for (const Transform* at = &t; at; at = at->parent()) {
    const auto found = std::lower_bound(movers_.begin(), movers_.end(), at, [](const Mover& m, const Transform* key) {
      return std::less<const Transform*>()(m.body, key);
    });
    if (found != movers_.end() && found->body == at) return &found->shift;
  }
  return nullptr;
}

Pose DrawnShifts::pose(const Transform& t) const {
  const Pose simulated{t.position(), t.rotation()};
  const std::optional<Pose>* shift = shiftOf(t);
  return shift && *shift ? **shift * simulated : simulated;
}

Mat4 DrawnShifts::matrix(const Transform& t) const {
  const std::optional<Pose>* shift = shiftOf(t);
  if (!shift || !*shift) return t.localToWorldMatrix();
  const Pose& by = **shift;
  return glm::translate(Mat4(1.0f), by.position) * glm::mat4_cast(by.rotation) * t.localToWorldMatrix();
}

}  // namespace hs
