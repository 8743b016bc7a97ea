#include "tools/level_builder/scenery_layout.h"

#include "engine/math/random.h"

#include <cmath>
#include <cstdint>

namespace hs::levels {
namespace {

constexpr float kPlantEvery = 16.0f;   // metres of road between chances of a tree or rock a side
constexpr float kNearest = 10.0f;      // metres of clear land beside the road's edge
constexpr float kFarthest = 80.0f;     // from the road's centre line
constexpr float kLampEvery = 70.0f;
constexpr float kLongStraight = 100.0f;  // shorter blocks (curves) carry no lamps or banners
constexpr float kArchSpan = 30.0f;       // the arch template's clear width

struct Frame {
  Vec3 surface, forward, right;
  float yaw = 0.0f, length = 0.0f;
};

// FNV-1a: the seed a level's name gives is the same with every compiler.
std::uint64_t seedOf(const std::string& name) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

Frame frameOf(const Block& b) {
  Quat q = eulerToQuat(b.euler);
  return {b.center + upOf(q) * (b.size.y * 0.5f), forwardOf(q), rightOf(q), b.euler.y, b.size.z};
}

// Whether a point of the land is at least `clearance` from the footprint of every block.
bool clearOf(const std::vector<Block>& blocks, Vec3 p, float clearance) {
  for (const Block& b : blocks) {
    Frame f = frameOf(b);
    Vec3 d = p - b.center;
    float along = std::abs(glm::dot(Vec3(d.x, 0.0f, d.z), glm::normalize(Vec3(f.forward.x, 0.0f, f.forward.z))));
    float across = std::abs(glm::dot(Vec3(d.x, 0.0f, d.z), glm::normalize(Vec3(f.right.x, 0.0f, f.right.z))));
    if (along < b.size.z * 0.5f + clearance && across < b.size.x * 0.5f + clearance) return false;
  }
  return true;
}

// Whether a point of the land lies on one of the blocks' footprints, `inset` from its edges.
bool onFootprint(const std::vector<Block>& blocks, Vec3 p, float inset) {
  return !clearOf(blocks, p, -inset);
}

class Planter {
 public:
  Planter(const TrackPlan& plan, const TrackLayout& layout)
      : plan_(plan), layout_(layout), random_(seedOf(plan.name)) {
    roads_ = layout.road;
    roads_.insert(roads_.end(), layout.ramps.begin(), layout.ramps.end());
  }

  std::vector<SceneryPiece> plant() {
    for (const Block& b : layout_.road) {
      Frame f = frameOf(b);
      land(f);
      if (f.length >= kLongStraight) walls(f);
    }
    stands();
    for (const Block& zone : layout_.nitroZones) {
      Frame f = frameOf(zone);
      const float span = (plan_.width + 4.0f) / kArchSpan;
      out_.push_back({"arch", f.surface - Vec3(0.0f, zone.size.y, 0.0f), f.yaw, Vec3(span, 1.0f, 1.0f)});
    }
    return std::move(out_);
  }

 private:
  // Trees in loose clumps with rocks among them, each a little different in size and turn.
  void land(const Frame& f) {
    for (float at = 0.0f; at < f.length; at += kPlantEvery) {
      for (float side : {-1.0f, 1.0f}) {
        if (!random_.chance(0.7f)) continue;
        float out = random_.range(plan_.width * 0.5f + kNearest, kFarthest);
        Vec3 p = f.surface + f.forward * (at - f.length * 0.5f) + f.right * (side * out);
        p.y = layout_.groundY;
        if (!clearOf(roads_, p, kNearest) || !onLand(p, 3.0f)) continue;
        float pick = random_.value();
        const char* kind = pick < 0.45f ? "tree" : pick < 0.8f ? "pine" : "rock";
        out_.push_back({kind, p, random_.range(0.0f, 360.0f), Vec3(random_.range(0.8f, 1.3f))});
      }
    }
  }

  // Lamps standing on the walls, facing the road, with a banner between each pair.
  void walls(const Frame& f) {
    const float edge = plan_.width * 0.5f + 0.5f;
    int i = 0;
    for (float at = kLampEvery * 0.5f; at < f.length; at += kLampEvery, ++i) {
      float side = i % 2 == 0 ? 1.0f : -1.0f;
      Vec3 base = f.surface + f.forward * (at - f.length * 0.5f) + kUp * kWallHeight;
      out_.push_back({"light", base + f.right * (side * edge), f.yaw + (side > 0.0f ? -90.0f : 90.0f)});
      if (at + kLampEvery * 0.5f < f.length)
        out_.push_back({"banner", base + f.forward * (kLampEvery * 0.5f) + f.right * (-side * edge),
                        f.yaw + (side > 0.0f ? -90.0f : 90.0f) + 180.0f});
    }
  }

  // A grandstand on the land at either side of the start, and one looking at the finish.
  void stands() {
    if (layout_.road.empty()) return;
    Frame start = frameOf(layout_.road.front());
    Vec3 at = layout_.spawns.empty() ? start.surface : layout_.spawns.front().position;
    for (float side : {-1.0f, 1.0f}) standBeside(at + start.forward * 30.0f, start, side);
    Frame last = frameOf(layout_.road.back());
    standBeside(layout_.finish.position, last, 1.0f);
  }

  void standBeside(Vec3 at, const Frame& f, float side) {
    Vec3 p = at + f.right * (side * (plan_.width * 0.5f + 14.0f));
    p.y = layout_.groundY;
    if (!clearOf(roads_, p, 4.0f) || !onLand(p, 8.0f)) return;
    out_.push_back({"stand", p, f.yaw + (side > 0.0f ? -90.0f : 90.0f)});
  }

  // Everywhere but at sea, where only the islands carry anything.
  bool onLand(Vec3 p, float inset) const { return !plan_.sea || onFootprint(layout_.islands, p, inset); }

  const TrackPlan& plan_;
  const TrackLayout& layout_;
  std::vector<Block> roads_;
  Random random_;
  std::vector<SceneryPiece> out_;
};

}  // namespace

std::vector<SceneryPiece> placeScenery(const TrackPlan& plan, const TrackLayout& layout) {
  return Planter(plan, layout).plant();
}

}  // namespace hs::levels
