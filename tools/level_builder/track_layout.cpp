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
constexpr int kMegaRampSlabs = 12;
// The landing's top lies this share of the ramp's height above the road: a little below the
// lip, so a car that clears the open air comes down onto it rather than into its face.
constexpr float kLandingTop = 0.8f;
constexpr float kLandingWidth = 1.6f;   // times the road's width
constexpr float kBankEase = 3.0f;       // curve blocks over which a bank builds up and eases off
constexpr float kIslandShore = 45.0f;   // metres of land beside the road on an island
constexpr float kBoostPadWidth = 6.0f;   // the middle of the road, where the opponents drive
constexpr float kObstacleLeadIn = 40.0f;  // a moving obstacle's trigger lies this far before it
constexpr float kGapWaterMargin = 30.0f;  // metres of water beyond the road's width on each side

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
      case PieceKind::MegaRamp: megaRamp(piece); break;
      case PieceKind::Gap: gap(piece); break;
      case PieceKind::Finish: finish(piece); break;
    }
  }

 private:
  struct Surface {
    bool walls = true;
    float roll = 0.0f;   // degrees about the road's own forward axis
    float width = 0.0f;  // 0: the level's width
    bool ramp = false;   // laid as a ramp (its colour) rather than road
  };

  // A stretch of road from `from` to `to` along its centre line.
  void road(Vec3 from, Vec3 to, float overlap, Surface surface) {
    Vec3 euler = eulerAlong(from, to);
    euler.z = surface.roll;
    Quat q = eulerToQuat(euler);
    Vec3 mid = (from + to) * 0.5f;
    float length = glm::length(to - from);
    const float width = surface.width > 0.0f ? surface.width : plan_.width;
    const Block block{mid - upOf(q) * (kRoadThickness * 0.5f), euler, Vec3(width, kRoadThickness, length + overlap)};
    (surface.ramp ? out_.ramps : out_.road).push_back(block);
    island_.push_back(block);
    grow(from);
    grow(to);
    pillars(from, to, upOf(q));
    if (!surface.walls || plan_.free) return;  // the free map's road is open to the ground
    for (float side : {-1.0f, 1.0f}) {
      Vec3 at = mid + rightOf(q) * (side * (width * 0.5f + 0.5f)) + upOf(q) * (kWallHeight * 0.5f);
      out_.walls.push_back({at, euler, Vec3(1.0f, kWallHeight, length + 2.0f)});
    }
  }

  // Sea levels: the land under the road laid since the last gap, as wide slabs under each block.
  // Their height is set once the track's lowest road is known.
  void closeIsland() {
    if (plan_.sea)
      for (const Block& b : island_)
        out_.islands.push_back({Vec3(b.center.x, 0.0f, b.center.z), Vec3(0.0f, b.euler.y, 0.0f),
                                Vec3(b.size.x + 2.0f * kIslandShore, 4.0f, b.size.z)});
    island_.clear();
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
    auto place = [&](const char* kind, float t) {
      out_.setPieces.push_back({kind, from + along * t, euler.y});
    };
    if (piece.boost)
      out_.boostPads.push_back({from + along * 0.5f + upOf(q) * 2.0f, euler, Vec3(kBoostPadWidth, 4.0f, 8.0f)});
    if (piece.heli) place("heli-flyby", 0.3f);
    if (piece.stack) place("prop-stack", 0.5f);
    if (piece.obstacle) {
      if (glm::length(along) * 0.7f < kObstacleLeadIn + 5.0f)
        throw PlanError(where_ + ".obstacle: needs 65 m of road or more, for its trigger to lie on it");
      place("moving-obstacle", 0.7f);
    }
    if (piece.board) place("target-board", 0.85f);
    if (respawnPending_) {
      float t = std::min(1.0f, kRespawnAfterGap / glm::length(along));
      out_.respawnPoints.push_back({from + along * t + kUp * kCarHeight, yaw_});
      respawnPending_ = false;
    }
  }

  void straight(const Piece& piece, float rise) {
    Vec3 from = position_;
    Vec3 to = position_ + flatForward(yaw_) * piece.length + kUp * rise;
    road(from, to, 0.4f, {});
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
      // The lean builds up over the first blocks and eases off over the last, never a step.
      const float ease = std::min({1.0f, (float(i) + 0.5f) / kBankEase, (float(blocks - i) - 0.5f) / kBankEase});
      road(from, to, 0.6f, {.roll = bankRoll(piece.bank, sign) * ease});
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

  // Positive roll (about forward) lifts the road's right edge; a curve leans into its turn,
  // so a right-hand curve lifts its left, outer, edge.
  static float bankRoll(float bank, float turnSign) { return -bank * turnSign; }

  // A kicker: the ramp bends up from the road to its climb in a few slabs, so a car at speed
  // is lifted rather than struck, and the road goes on at the height it left.
  void ramp(const Piece& piece) {
    const Vec3 start = position_;
    const Vec3 lip = kicker(piece.length, piece.angle, piece.stunt);
    node(lip, yaw_, false, true);  // never respawn on the lip
    position_ = start + flatForward(yaw_) * glm::length(flat(lip - start));
  }

  // The kicker's slabs and take-off volume from the current position; returns the lip.
  Vec3 kicker(float length, float angle, const StuntSettings& stunt) {
    Vec3 from = position_;
    Vec3 climb{0.0f};
    Quat q{1.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 1; k <= kRampSlabs; ++k) {
      climb = forwardOf(eulerToQuat(Vec3(-angle * float(k) / float(kRampSlabs), yaw_, 0.0f)));
      Vec3 to = from + climb * (length / float(kRampSlabs));
      Vec3 euler = eulerAlong(from, to);
      q = eulerToQuat(euler);
      out_.ramps.push_back({(from + to) * 0.5f - upOf(q) * (kRoadThickness * 0.5f), euler,
                            Vec3(plan_.width, kRoadThickness, length / float(kRampSlabs) + 0.3f)});
      island_.push_back(out_.ramps.back());
      from = to;
    }
    const Vec3 lip = from;
    grow(lip);
    const float lipLength = std::min(10.0f, length / float(kRampSlabs));
    out_.stuntLips.push_back({{lip - climb * (lipLength * 0.5f) + upOf(q) * 4.0f, eulerAlong(lip - climb, lip),
                               Vec3(plan_.width, 8.0f, lipLength)},
                              stunt});
    return lip;
  }

 public:
  // A kicker standing alone on the free map's ground.
  void freeKicker(const Kicker& k) {
    position_ = Vec3(k.x, 0.0f, k.z);
    yaw_ = k.yaw;
    kicker(k.length, k.climb, StuntSettings{});
  }

 private:
  // A huge ramp: a long climb in slabs up to its lip, open air, then a wide landing that runs
  // down to the road's height. The lip carries the take-off volume and a slow-motion camera.
  void megaRamp(const Piece& piece) {
    const Vec3 start = position_;
    Vec3 from = start, climb{0.0f};
    for (int k = 1; k <= kMegaRampSlabs; ++k) {
      climb = forwardOf(eulerToQuat(Vec3(-piece.angle * float(k) / float(kMegaRampSlabs), yaw_, 0.0f)));
      Vec3 to = from + climb * (piece.length / float(kMegaRampSlabs));
      road(from, to, 0.3f, {.ramp = true});
      from = to;
    }
    const Vec3 lip = from;
    const float lipLength = 10.0f;
    out_.stuntLips.push_back({{lip - climb * (lipLength * 0.5f) + kUp * 4.0f, eulerAlong(lip - climb, lip),
                               Vec3(plan_.width, 8.0f, lipLength)},
                              piece.stunt});
    out_.setPieces.push_back({"slowmo-camera", lip, yaw_});
    node(lip, yaw_, false, true);
    closeIsland();

    const float height = lip.y - start.y;
    const Vec3 landingTop = start + flatForward(yaw_) * (glm::length(flat(lip - start)) + piece.flight) +
                            kUp * (height * kLandingTop);
    const Vec3 landingFoot = landingTop + flatForward(yaw_) * piece.landing - kUp * (height * kLandingTop);
    waterBelow(lip, landingTop, piece.water);
    road(landingTop, landingFoot, 0.4f, {.width = plan_.width * kLandingWidth, .ramp = true});
    node(landingTop, yaw_, false, true);  // the landing's edge: a respawn there would drop off it
    node(landingFoot, yaw_, false, false);
    position_ = landingFoot;
    respawnPending_ = true;
  }

  // A water surface on the land below the open air between two edges, a little wider than
  // the road; the valley's grass is around it (sea levels have water everywhere already).
  void waterBelow(Vec3 from, Vec3 to, bool wanted) {
    if (!wanted) return;
    Vec3 a = flat(from), b = flat(to);
    out_.water.push_back({(a + b) * 0.5f, Vec3(0.0f, yaw_, 0.0f),
                          Vec3(plan_.width + 2.0f * kGapWaterMargin, 1.0f, glm::length(b - a) + 8.0f)});
  }

  void gap(const Piece& piece) {
    const Vec3 edge = position_;
    position_ += flatForward(yaw_) * piece.length;
    waterBelow(edge, position_, piece.water);
    closeIsland();
    node(position_, yaw_, false, true);  // over the edge of the landing
    respawnPending_ = true;
  }

  void finish(const Piece& piece) {
    Vec3 from = position_;
    Vec3 to = position_ + flatForward(yaw_) * piece.length;
    road(from, to, 0.4f, {});
    dress(piece, from, to);
    closeIsland();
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
  std::vector<Block> island_;  // the road laid since the last gap
  float pillarCarry_ = kPillarSpacing * 0.5f;  // metres of road since the last pillar
};

}  // namespace

TrackLayout layOutTrack(const TrackPlan& plan) {
  TrackLayout layout;
  Walker walker(plan, layout);
  for (std::size_t i = 0; i < plan.pieces.size(); ++i) walker.lay(plan.pieces[i], i);
  for (const Kicker& k : plan.kickers) walker.freeKicker(k);
  // The free map's road lies on its ground; elsewhere the track stands on pillars.
  layout.groundY = plan.free ? layout.low.y : layout.low.y - kGroundDrop;
  layout.seaY = layout.groundY - kSeaDrop;
  for (Block& land : layout.islands) land.center.y = layout.groundY - land.size.y * 0.5f;
  // Gap water lies on the land (or, at sea, is the sea itself).
  for (Block& water : layout.water) water.center.y = layout.groundY + 0.05f;
  return layout;
}

}  // namespace hs::levels
