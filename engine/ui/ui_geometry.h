#pragma once
// Flat geometry shared by layout, drawing and hit tests: axis-aligned rectangles and the 2D
// maps (glm 3x3 matrices, built with glm::translate / rotate / scale, projective for world
// canvases) that take an element's local space to screen pixels.
//
// Layout space is y-up, like the rest of the game; the screen is y-down from the top-left
// corner, as the window and the pointer report it. The canvas map does the flip once.

#include "engine/math/math.h"

#include <glm/gtx/matrix_transform_2d.hpp>
#include <glm/mat3x3.hpp>

#include <span>

namespace hs::ui {

using Mat3 = glm::mat3;

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so a point on a shared border counts for both neighbours.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at normalized coordinates (0,0) = min corner, (1,1) = max corner.
  Vec2 at(Vec2 normalized) const { return min + size() * normalized; }
  bool operator==(const Rect&) const = default;
};

Rect intersect(const Rect& a, const Rect& b);  // empty (min == max) when they do not overlap

// Maps may be projective (a world-space canvas seen in perspective): points divide through.
inline Vec2 transformPoint(const Mat3& m, Vec2 p) {
  const Vec3 h = m * Vec3(p, 1.0f);
  return Vec2(h) / h.z;
}
// The axis-aligned box around the images of the rectangle's corners.
Rect transformBounds(const Mat3& m, const Rect& r);
Rect boundsOf(std::span<const Vec2> points);

}  // namespace hs::ui
