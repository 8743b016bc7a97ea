#pragma once
// A path through points, straight or smooth, walked by distance so that a mover keeps an
// even speed however unevenly the points are spaced.

#include "engine/math/math.h"

#include <span>
#include <string_view>
#include <vector>

namespace hs {

enum class PathType {
  Linear,      // straight lines between the points
  CatmullRom,  // a smooth curve through every point
};

std::span<const std::string_view> enumNames(PathType);

class Path {
 public:
  Path(std::vector<Vec3> points, PathType type);  // at least one point

  // The point at `fraction` of the path's length (clamped to [0, 1]).
  Vec3 pointAt(float fraction) const;
  // The fraction of the length at which points[index] lies: 0 for the first, 1 for the last.
  float fractionOf(int index) const;
  const std::vector<Vec3>& points() const { return points_; }

 private:
  Vec3 segmentPoint(int segment, float s) const;  // s in [0, 1] along one segment
  int segments() const { return int(points_.size()) - 1; }

  std::vector<Vec3> points_;
  PathType type_;
  int samplesPerSegment_;
  std::vector<float> distances_;  // path length up to each sample, the first one at 0
};

}  // namespace hs
