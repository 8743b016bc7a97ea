#include "tools/level_builder/track_layout.h"

#include <algorithm>
#include <cmath>

namespace hs::levels {
namespace {

constexpr float kNodeSpacing = 60.0f;   // metres between nodes on straights at most
constexpr float kCurveStep = 5.0f;      // degrees of turn per road block on curves
constexpr float kNodeTurn = 15.0f;      // degrees of turn between nodes on curves
constexpr float kRespawnAfterGap = 25.0f;
constexpr int kRampSlabs = 6;
constexpr float kPillarSpacing = 45.0f;  // metres of road between pillars

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

Vec3 flatForward(float yaw) { return forwardOf(eulerToQuat(Vec3(0.0f, yaw, 0.0f))); }
Vec3 flatRight(float yaw) { return rightOf(eulerToQuat(Vec3(0.0f, yaw, 0.0f))); }

// The Euler angles that point an object's forward from `from` to `to`, level sideways.
Vec3 eulerAlong(Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg;
  return Vec3(pitch, yaw, 0.0f);
}

class Walker {
 public:
  Walker(const TrackPlan& plan, TrackLayout& out) : plan_(plan), out_(out) {
    out_.low = out_.high = position_;
  }

  void lay(const Piece& piece, std::size_t index) {
    where_ = "level.pieces[" + std::to_string(index) + "]";
    if (piece.kind == PieceKind::Curve && (piece.nitro || piece.props))
      throw PlanError(where_ + ": nitro zones and props go on straight pieces");
    if (index == 0) placeSpawns();
    switch (piece.kind) {
      case PieceKind::Straight: straight(piece, 0.0f); break;
      case PieceKind::Slope: straight(piece, piece.rise); break;
      case PieceKind::Curve: curve(piece); break;
      case PieceKind::Ramp: ramp(piece); break;
      case PieceKind::Gap: gap(piece); break;
      case PieceKind::Finish: finish(piece); break;
    }
  }

 private:
  // A stretch of road from `from` to `to`, with walls unless it is a ramp.
  void road(Vec3 from, Vec3 to, float overlap, bool walls) {
    Vec3 euler = eulerAlong(from, to);
    Quat q = eulerToQuat(euler);
    Vec3 mid = (from + to) * 0.5f;
    float length = glm::length(to - from);
    out_.road.push_back({mid - upOf(q) * (kRoadThickness * 0.5f), euler,
                         Vec3(plan_.width, kRoadThickness, length + overlap)});
    grow(from);
    grow(to);
    pillars(from, to, upOf(q));
    if (!walls) return;
    for (float side : {-1.0f, 1.0f}) {
      Vec3 at = mid + rightOf(q) * (side * (plan_.width * 0.5f + 0.5f)) + upOf(q) * (kWallHeight * 0.5f);
      out_.walls.push_back({at, euler, Vec3(1.0f, kWallHeight, length + 2.0f)});
    }
  }

  // Pillars at even spacing along the whole road, whatever the blocks' lengths.
  void pillars(Vec3 from, Vec3 to, Vec3 up) {
    const float length = glm::length(to - from);
    for (float at = kPillarSpacing - pillarCarry_; at < length; at += kPillarSpacing)
      out_.pillarTops.push_back(from + (to - from) * (at / length) - up * kRoadThickness);
    pillarCarry_ = std::fmod(pillarCarry_ + length, kPillarSpacing);
  }

  void node(Vec3 roadPoint, float yaw, bool checkpoint, bool notForRespawn) {
    out_.nodes.push_back({{roadPoint + kUp * kCarHeight, yaw}, checkpoint, notForRespawn});
  }

  void placeSpawns() {
    Vec3 at = position_ + flatForward(yaw_) * 8.0f + kUp * kCarHeight;
    for (float side : {-3.0f, 3.0f}) out_.spawns.push_back({at + flatRight(yaw_) * side, yaw_});
    // Opponents line up in rows of two on the outer lanes, from the player's row forward:
    // the road begins just behind the spawn points.
    for (int i = 0; i < plan_.opponents; ++i) {
      const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (plan_.width * 0.5f - 3.5f);
      const float ahead = 8.0f * float(i / 2);
      out_.opponents.push_back({at + flatForward(yaw_) * ahead + flatRight(yaw_) * side, yaw_});
    }
  }

  // Coins, a nitro zone, props and a pending respawn point along a straight stretch.
  void dress(const Piece& piece, Vec3 from, Vec3 to) {
    Vec3 euler = eulerAlong(from, to);
    Quat q = eulerToQuat(euler);
    Vec3 along = to - from;
    for (int i = 0; i < piece.coins; ++i) {
      float t = 0.15f + 0.7f * (piece.coins == 1 ? 0.5f : float(i) / float(piece.coins - 1));
      out_.coins.push_back({from + along * t + upOf(q) * kCarHeight + rightOf(q) * piece.coinOffset, euler.y});
    }
    if (piece.nitro) {
      float length = glm::length(along) * 0.6f;
      out_.nitroZones.push_back({from + along * 0.5f + upOf(q) * 3.0f, euler, Vec3(plan_.width, 6.0f, length)});
    }
    for (int i = 0; i < piece.props; ++i) {
      float t = (float(i) + 0.5f) / float(piece.props);
      float side = (i % 2 == 0 ? 1.0f : -1.0f) * (plan_.width * 0.5f - 2.0f);
      out_.props.push_back({from + along * t + rightOf(q) * side + upOf(q) * 0.75f, euler.y});
    }
    if (respawnPending_) {
      float t = std::min(1.0f, kRespawnAfterGap / glm::length(along));
      out_.respawnPoints.push_back({from + along * t + kUp * kCarHeight, yaw_});
      respawnPending_ = false;
    }
  }

  void straight(const Piece& piece, float rise) {
    Vec3 from = position_;
    Vec3 to = position_ + flatForward(yaw_) * piece.length + kUp * rise;
    road(from, to, 0.4f, true);
    dress(piece, from, to);
    int count = std::max(1, int(std::ceil(piece.length / kNodeSpacing)));
    for (int k = 1; k <= count; ++k)
      node(from + (to - from) * (float(k) / float(count)), yaw_, piece.checkpoint && k == count, false);
    position_ = to;
  }

  void curve(const Piece& piece) {
    const float turn = piece.angle;
    const float sign = turn > 0.0f ? 1.0f : -1.0f;
    const int blocks = std::max(1, int(std::ceil(std::abs(turn) / kCurveStep)));
    const float step = turn / float(blocks);
    const Vec3 centre = position_ + flatRight(yaw_) * (sign * piece.radius);
    const float startYaw = yaw_;
    auto pointAt = [&](float yaw) { return centre - flatRight(yaw) * (sign * piece.radius); };
    const int nodeEvery = std::max(1, int(std::round(kNodeTurn / kCurveStep)));
    for (int i = 0; i < blocks; ++i) {
      Vec3 from = pointAt(startYaw + step * float(i));
      Vec3 to = pointAt(startYaw + step * float(i + 1));
      road(from, to, 0.6f, true);
      if ((i + 1) % nodeEvery == 0 || i + 1 == blocks)
        node(to, startYaw + step * float(i + 1), piece.checkpoint && i + 1 == blocks, false);
    }
    for (int i = 0; i < piece.coins; ++i) {
      float t = 0.15f + 0.7f * (piece.coins == 1 ? 0.5f : float(i) / float(piece.coins - 1));
      float yaw = startYaw + turn * t;
      out_.coins.push_back({pointAt(yaw) + kUp * kCarHeight + flatRight(yaw) * piece.coinOffset, yaw});
    }
    yaw_ = startYaw + turn;
    position_ = pointAt(yaw_);
  }

  // A kicker: the ramp bends up from the road to its climb in a few slabs, so a car at speed
  // is lifted rather than struck, and the road goes on at the height it left.
  void ramp(const Piece& piece) {
    const Vec3 start = position_;
    Vec3 from = start;
    Vec3 climb{0.0f};
    Quat q{1.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 1; k <= kRampSlabs; ++k) {
      climb = forwardOf(eulerToQuat(Vec3(-piece.angle * float(k) / float(kRampSlabs), yaw_, 0.0f)));
      Vec3 to = from + climb * (piece.length / float(kRampSlabs));
      Vec3 euler = eulerAlong(from, to);
      q = eulerToQuat(euler);
      out_.ramps.push_back({(from + to) * 0.5f - upOf(q) * (kRoadThickness * 0.5f), euler,
                            Vec3(plan_.width, kRoadThickness, piece.length / float(kRampSlabs) + 0.3f)});
      from = to;
    }
    const Vec3 lip = from;
    grow(lip);
    const float lipLength = std::min(10.0f, piece.length / float(kRampSlabs));
    out_.stuntLips.push_back({{lip - climb * (lipLength * 0.5f) + upOf(q) * 4.0f, eulerAlong(lip - climb, lip),
                               Vec3(plan_.width, 8.0f, lipLength)},
                              piece.stunt});
    node(lip, yaw_, false, true);  // never respawn on the lip
    position_ = start + flatForward(yaw_) * glm::length(flat(lip - start));
  }

  void gap(const Piece& piece) {
    position_ += flatForward(yaw_) * piece.length;
    node(position_, yaw_, false, true);  // over the edge of the landing
    respawnPending_ = true;
  }

  void finish(const Piece& piece) {
    Vec3 from = position_;
    Vec3 to = position_ + flatForward(yaw_) * piece.length;
    road(from, to, 0.4f, true);
    dress(piece, from, to);
    node(from + flatForward(yaw_) * 10.0f, yaw_, false, false);  // the last node: then the end wall
    out_.finish = {from + flatForward(yaw_) * 15.0f, yaw_};
    out_.endWall = {to + kUp * 3.0f, Vec3(0.0f, yaw_, 0.0f), Vec3(plan_.width + 2.0f, 6.0f, 2.0f)};
    position_ = to;
  }

  void grow(Vec3 p) {
    out_.low = glm::min(out_.low, p);
    out_.high = glm::max(out_.high, p);
  }

  const TrackPlan& plan_;
  TrackLayout& out_;
  std::string where_;
  Vec3 position_{0.0f};
  float yaw_ = 0.0f;
  bool respawnPending_ = false;
  float pillarCarry_ = kPillarSpacing * 0.5f;  // metres of road since the last pillar
};

}  // namespace

TrackLayout layOutTrack(const TrackPlan& plan) {
  TrackLayout layout;
  Walker walker(plan, layout);
  for (std::size_t i = 0; i < plan.pieces.size(); ++i) walker.lay(plan.pieces[i], i);
  layout.groundY = layout.low.y - kGroundDrop;
  return layout;
}

}  // namespace hs::levels
