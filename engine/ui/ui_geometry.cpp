/*
 * Stateless rectangle helpers: overlap, bounds of points, and bounds of a mapped rectangle, which
 * sends its four corners through boundsOf.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <array>

namespace hs::ui {

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Spans 0..10 and 20..30 give min 20 and max 10; raising max to 20 leaves zero width, not a
  // negative one.
  r.max = glm::max(r.min, r.max);
  return r;
}

Rect boundsOf(std::span<const Vec2> points) {
  if (points.empty()) return {};
  Rect r{points[0], points[0]};
  for (Vec2 p : points) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Rect transformBounds(const Mat3& m, const Rect& r) {
  const std::array<Vec2, 4> corners = {transformPoint(m, r.min), transformPoint(m, {r.max.x, r.min.y}),
                                       transformPoint(m, r.max), transformPoint(m, {r.min.x, r.max.y})};
  return boundsOf(corners);
}

}  // namespace hs::ui
