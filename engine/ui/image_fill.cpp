/*
 * Builds the uncovered part of the unit square as points for a triangle fan. Amounts at or past
 * either end are settled before the method is looked at. Linear fills become a four-point box;
 * radial ones start at the centre and follow the square's edge.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace hs::ui {

namespace {

constexpr std::string_view kFillMethodNames[] = {"Horizontal", "Vertical", "Radial360"};

std::vector<Vec2> box(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// Where a ray from the centre at this angle (degrees, counter-clockwise from +x) leaves the square.
Vec2 edgePoint(float degrees) {
  const Vec2 d(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
  // Dividing by the larger component stretches the direction to the edge: 0 degrees gives (1,
  // 0.5), 45 degrees gives (1, 1).
  return Vec2(0.5f) + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y));
}

std::vector<Vec2> radialFan(int origin, float amount, bool clockwise) {
  constexpr float kOriginAngles[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = kOriginAngles[std::clamp(origin, 0, 3)];
  const float direction = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;

  // The corners the sweep passes, by how far along the sweep they come.
  std::vector<float> cornersAlong;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees from the start in the sweep's direction: clockwise from the top (90), the corner at
    // 45 is 45 along and the one at 135 is 315 along.
    const float along = repeat(direction * (corner - start), 360.0f);
    if (along > 0.0f && along < sweep) cornersAlong.push_back(along);
  }
  // The loop visits corners by angle, but the fan needs them in sweep order.
  std::sort(cornersAlong.begin(), cornersAlong.end());

  std::vector<Vec2> fan{Vec2(0.5f), edgePoint(start)};
  for (float along : cornersAlong) fan.push_back(edgePoint(start + direction * along));
  fan.push_back(edgePoint(start + direction * sweep));
  return fan;
}

}  // namespace

std::span<const std::string_view> enumNames(FillMethod) { return kFillMethodNames; }

std::vector<Vec2> fillFan(FillMethod method, int origin, float amount, bool clockwise) {
  if (amount <= 0.0f) return {};
  if (amount >= 1.0f) return box(Vec2(0.0f), Vec2(1.0f));
  switch (method) {
    case FillMethod::Horizontal:
      return origin == 1 ? box({1.0f - amount, 0.0f}, Vec2(1.0f)) : box(Vec2(0.0f), {amount, 1.0f});
    case FillMethod::Vertical:
      return origin == 1 ? box({0.0f, 1.0f - amount}, Vec2(1.0f)) : box(Vec2(0.0f), {1.0f, amount});
    case FillMethod::Radial360:
      return radialFan(origin, amount, clockwise);
  }
  return {};
}

}  // namespace hs::ui
