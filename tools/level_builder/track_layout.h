#pragma once
// Lays a track plan out in the world: the road, its walls and ramps as boxes, and where the
// nodes, coins, nitro zones, stunt lips, props, spawn and respawn points, the finish and the
// end wall go. Positions are world metres, angles Euler degrees as content writes them.

#include "engine/math/math.h"
#include "tools/level_builder/track_plan.h"

#include <string>
#include <vector>

namespace hs::levels {

struct Block {
  Vec3 center{0.0f};
  Vec3 euler{0.0f};
  Vec3 size{1.0f};
};

struct Spot {
  Vec3 position{0.0f};  // where a car sits: 1.5 m above the road
  float yaw = 0.0f;
};

struct NodeSpot {
  Spot spot;
  bool checkpoint = false;
  bool notForRespawn = false;
};

struct StuntLip {
  Block volume;
  StuntSettings stunt;
};

// An instance of templates/props/<kind>.json, rooted on the road's centre line at its surface
// and turned along the track.
struct SetPiece {
  std::string kind;
  Vec3 position{0.0f};
  float yaw = 0.0f;
};

struct TrackLayout {
  std::vector<Block> road;
  std::vector<Block> walls;
  std::vector<Block> ramps;
  std::vector<NodeSpot> nodes;  // in driving order: the array the race hands over
  std::vector<Spot> coins;
  std::vector<Block> nitroZones;
  std::vector<StuntLip> stuntLips;
  std::vector<Spot> props;
  std::vector<SetPiece> setPieces;
  std::vector<Block> boostPads;
  std::vector<Block> water;    // surfaces below gaps: a unit plane scaled by the size's x and z
  std::vector<Block> islands;  // sea levels: land under each stretch of road between gaps
  std::vector<Spot> spawns;
  std::vector<Spot> opponents;  // the grid: rows of two on the outer lanes
  std::vector<Spot> respawnPoints;
  Spot finish;
  Block endWall;
  std::vector<Vec3> pillarTops;  // under the road, where a pillar meets its underside
  Vec3 low{0.0f}, high{0.0f};  // bounds of the road
  float groundY = 0.0f;        // the land below the track, never above its lowest road
  float seaY = 0.0f;           // sea levels: the water around the islands, below the land
};

// The height of a car's origin above the road at rest, near the hover height.
inline constexpr float kCarHeight = 1.5f;
inline constexpr float kRoadThickness = 1.0f;
inline constexpr float kWallHeight = 2.5f;
// How far the land lies below the track's lowest road: the track stands on pillars.
inline constexpr float kGroundDrop = 6.0f;
// Sea levels: how far the water lies below the islands' land.
inline constexpr float kSeaDrop = 1.5f;


// Throws PlanError for pieces that cannot carry what they ask for.
TrackLayout layOutTrack(const TrackPlan& plan);

}  // namespace hs::levels
