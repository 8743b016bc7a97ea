#include "engine/tween/path.h"

#include <algorithm>

namespace hs {
namespace {

constexpr std::string_view kNames[] = {"Linear", "CatmullRom"};

// Enough chords that a smooth segment's measured length, and so the mover's speed, is off by
// well under a percent.
constexpr int kSamplesPerCurvedSegment = 16;

}  // namespace

std::span<const std::string_view> enumNames(PathType) { return kNames; }

Path::Path(std::vector<Vec3> points, PathType type)
    : points_(std::move(points)),
      type_(type),
      samplesPerSegment_(type == PathType::Linear ? 1 : kSamplesPerCurvedSegment) {
  distances_.push_back(0.0f);
  for (int segment = 0; segment < segments(); ++segment) {
    Vec3 previous = points_[segment];
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const Vec3 next = segmentPoint(segment, float(k) / samplesPerSegment_);
      distances_.push_back(distances_.back() + glm::length(next - previous));
      previous = next;
    }
  }
}

float Path::fractionOf(int index) const {
  if (segments() == 0) return 1.0f;
  const float total = distances_.back();
  if (total <= 0.0f) return float(index) / float(segments());
  return distances_[index * samplesPerSegment_] / total;
}

Vec3 Path::pointAt(float fraction) const {
  if (segments() == 0) return points_.front();
  fraction = clamp01(fraction);
  const float total = distances_.back();
  float sample = fraction * float(distances_.size() - 1);  // where all points coincide
  if (total > 0.0f) {
    const float distance = fraction * total;
    const auto after = std::upper_bound(distances_.begin() + 1, distances_.end(), distance);
    if (after == distances_.end()) return points_.back();
    const auto index = after - distances_.begin();
    const float chord = distances_[index] - distances_[index - 1];
    sample = float(index - 1) + (chord > 0.0f ? (distance - distances_[index - 1]) / chord : 0.0f);
  }
  const float along = sample / float(samplesPerSegment_);
  const int segment = std::min(int(along), segments() - 1);
  return segmentPoint(segment, along - float(segment));
}

Vec3 Path::segmentPoint(int segment, float s) const {
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * s;
  // Past either end the curve carries on along the end segment, so it neither stalls nor
  // hooks at the first and last points.
  const Vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < int(points_.size()) ? points_[segment + 2] : 2.0f * p2 - p1;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

}  // namespace hs
