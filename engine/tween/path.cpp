/*
 * Measures a path once, when it is built, and then answers queries by fraction of its length. The
 * constructor samples each segment into distances_, a running total of chord lengths; locate
 * searches that table to turn a fraction into a segment and a position s within it, and pointAt
 * and directionAt evaluate the curve or its derivative there. pathFacing is separate: it turns a
 * direction into a rotation for the chosen mode.
 */
#include "engine/tween/path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hs {
namespace {

constexpr std::string_view kTypeNames[] = {"Linear", "CatmullRom", "CubicBezier"};
constexpr std::string_view kModeNames[] = {"Ignore", "Full3D", "TopDown2D", "Sidescroller2D"};

// Enough chords that a smooth segment's measured length, and so the mover's speed, is off by
// well under a percent.
constexpr int kSamplesPerCurvedSegment = 16;
// Shorter than this a direction is rounding, not a way to face.
constexpr float kNoDirection = 1e-6f;

// Normalising a vector of no length would divide by zero, so such a direction becomes zero, which
// pathFacing answers with no rotation.
Vec3 unitOrZero(Vec3 v) { return glm::length(v) > kNoDirection ? glm::normalize(v) : Vec3(0.0f); }

}  // namespace

std::span<const std::string_view> enumNames(PathType) { return kTypeNames; }
std::span<const std::string_view> enumNames(PathMode) { return kModeNames; }

std::optional<Quat> pathFacing(PathMode mode, Vec3 d) {
  switch (mode) {
    case PathMode::Ignore: return std::nullopt;
    case PathMode::Full3D:
      if (glm::length(d) <= kNoDirection) return std::nullopt;
      return lookRotation(d, kUp);
    case PathMode::TopDown2D:
      if (std::hypot(d.x, d.z) <= kNoDirection) return std::nullopt;
      return lookRotation(Vec3(d.x, 0.0f, d.z), kUp);
    case PathMode::Sidescroller2D:
      if (std::hypot(d.x, d.y) <= kNoDirection) return std::nullopt;
      // The angle is measured from the x axis: a direction of (0, 1, 0) gives 90 degrees about
      // kForward.
      return angleAxis(std::atan2(d.y, d.x) * kRadToDeg, kForward);
  }
  return std::nullopt;
}

Path::Path(std::vector<Vec3> points, PathType type)
    : points_(std::move(points)),
      type_(type),
      samplesPerSegment_(type == PathType::Linear ? 1 : kSamplesPerCurvedSegment) {
  if (points_.empty()) throw std::invalid_argument("a path needs at least one point");
  // Seven points pass, as 6 is a multiple of 3, and make two segments; a single point passes too
  // and makes none.
  if (type_ == PathType::CubicBezier && (points_.size() - 1) % 3 != 0)
    throw std::invalid_argument("a Bezier path needs two control points before each point after the first");
  // The table gets segments() * samplesPerSegment_ + 1 entries, so segment i starts at entry i *
  // samplesPerSegment_, which fractionOf and locate rely on. Three CatmullRom points give 33
  // entries.
  distances_.push_back(0.0f);
  for (int segment = 0; segment < segments(); ++segment) {
    Vec3 previous = segmentPoint(segment, 0.0f);
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const Vec3 next = segmentPoint(segment, float(k) / samplesPerSegment_);
      distances_.push_back(distances_.back() + glm::length(next - previous));
      previous = next;
    }
  }
}

int Path::segments() const {
  const int spans = int(points_.size()) - 1;
  return type_ == PathType::CubicBezier ? spans / 3 : spans;
}

float Path::fractionOf(int index) const {
  if (segments() == 0) return 1.0f;
  const float total = distances_.back();
  // With no length to divide by, the points are spread evenly by index instead.
  if (total <= 0.0f) return float(index) / float(segments());
  return distances_[index * samplesPerSegment_] / total;
}

Path::Place Path::locate(float fraction) const {
  fraction = clamp01(fraction);
  const float total = distances_.back();
  float sample = fraction * float(distances_.size() - 1);  // where all points coincide
  if (total > 0.0f) {
    const float distance = fraction * total;
    // Finds the first sample strictly beyond the distance, which steps over chords of zero length.
    // Starting at the second entry keeps index - 1 valid. For Linear points at x = 0, 1 and 4 the
    // table is 0, 1, 4; fraction 0.5 is distance 2, so index is 2 and sample is 1 + 1/3, which is
    // a third of the way along segment 1.
    const auto after = std::upper_bound(distances_.begin() + 1, distances_.end(), distance);
    // At the full length no sample lies beyond, so the answer is the end of the last segment.
    if (after == distances_.end()) return {segments() - 1, 1.0f};
    const auto index = after - distances_.begin();
    const float chord = distances_[index] - distances_[index - 1];
    sample = float(index - 1) + (chord > 0.0f ? (distance - distances_[index - 1]) / chord : 0.0f);
  }
  const float along = sample / float(samplesPerSegment_);
  // When all points coincide, fraction 1 makes along equal to segments(); the clamp then yields
  // the last segment with s = 1.
  const int segment = std::min(int(along), segments() - 1);
  return {segment, along - float(segment)};
}

Vec3 Path::pointAt(float fraction) const {
  // A single point has no segments, and locate would return segment -1 for it.
  if (segments() == 0) return points_.front();
  const Place at = locate(fraction);
  return segmentPoint(at.segment, at.s);
}

Vec3 Path::directionAt(float fraction) const {
  if (segments() == 0) return Vec3(0.0f);
  const Place at = locate(fraction);
  return unitOrZero(segmentTangent(at.segment, at.s));
}

Vec3 Path::segmentPoint(int segment, float s) const {
  if (type_ == PathType::CubicBezier) {
    // Neighbouring segments share an end point: segment 0 uses points 0 to 3, segment 1 points 3
    // to 6.
    const Vec3* p = &points_[3 * segment];
    const float r = 1.0f - s;
    return r * r * r * p[0] + 3.0f * r * r * s * p[1] + 3.0f * r * s * s * p[2] + s * s * s * p[3];
  }
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * s;
  // Past either end the curve carries on along the end segment, so it neither stalls nor
  // hooks at the first and last points.
  const Vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < int(points_.size()) ? points_[segment + 2] : 2.0f * p2 - p1;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // The terms cancel to p1 at s = 0 and to p2 at s = 1, so the curve passes through its points and
  // segments join without a gap.
  return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vec3 Path::segmentTangent(int segment, float s) const {
  if (type_ == PathType::CubicBezier) {
    const Vec3* p = &points_[3 * segment];
    const float r = 1.0f - s;
    const Vec3 tangent = 3.0f * r * r * (p[1] - p[0]) + 6.0f * r * s * (p[2] - p[1]) + 3.0f * s * s * (p[3] - p[2]);
    // A control point on its end point leaves no tangent there: the curve still leaves
    // towards the other control point.
    if (glm::length(tangent) > kNoDirection) return tangent;
    return s < 0.5f ? p[2] - p[0] : p[3] - p[1];
  }
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  // Constant over the segment, so the direction jumps at each corner of a Linear path.
  if (type_ == PathType::Linear) return p2 - p1;
  const Vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < int(points_.size()) ? points_[segment + 2] : 2.0f * p2 - p1;
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * s * s);
}

}  // namespace hs
