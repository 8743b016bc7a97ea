#pragma once
// A level as a designer writes it: the race settings and the track as a list of pieces, each
// laid after the one before it. See content/README.md for the description format.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace hs::levels {

class PlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PieceKind { Straight, Curve, Slope, Ramp, MegaRamp, Gap, Finish };

struct StuntSettings {
  int speedThreshold = 60;  // speed units
  float minTime = 0.6f;     // seconds
  float maxTime = 1.4f;
  int turns = 1;
};

struct Piece {
  PieceKind kind = PieceKind::Straight;
  float length = 0.0f;     // metres along the ground (curves: along the centre line)
  float angle = 0.0f;      // curves: degrees, positive to the right; ramps: climb in degrees
  float radius = 0.0f;     // curves
  float rise = 0.0f;       // slopes: metres up (negative: down)
  int coins = 0;           // along the centre line
  float coinOffset = 0.0f; // metres right of the centre line
  bool nitro = false;      // a nitro zone over the middle of the piece
  int props = 0;           // loose boxes along the sides
  bool checkpoint = false; // the piece's last node shows a checkpoint gate
  StuntSettings stunt;     // ramps
  float bank = 0.0f;       // curves: degrees the road leans into the turn
  float flight = 0.0f;     // megaramps: metres of open air past the lip
  float landing = 0.0f;    // megaramps: metres of the wide landing down to the road
  bool water = false;      // gaps: a water surface below
  // Set pieces on straights, slopes and the finish (templates/props/).
  bool boost = false;      // a boost pad across the road
  bool stack = false;      // a prop stack to drive through
  bool board = false;      // a target board across the road
  bool obstacle = false;   // a moving obstacle
  bool heli = false;       // a helicopter fly-by
};

struct Look {
  std::string track = "#ffffff";  // tints the road texture
  std::string wall = "#c8452f";
  std::string ramp = "#e0b020";
  std::string valley = "#5c8a3a";
  std::string fog = "#a9bccb";  // also the haze the sky fades into at the horizon
  std::string skyZenith = "#4a7cc9";
  std::string skyHorizon = "#b4cbe2";
  float clouds = 0.45f;         // share of the sky covered, 0 to 1
  float fogStart = 150.0f;
  float fogEnd = 1100.0f;
  float sunPitch = 50.0f;
  float sunYaw = 330.0f;
};

// A free-standing kicker on the free map's open ground.
struct Kicker {
  float x = 0.0f, z = 0.0f;  // where it starts, metres
  float yaw = 0.0f;
  float length = 30.0f;
  float climb = 16.0f;
};

inline constexpr int kMaxOpponents = 16;

struct TrackPlan {
  std::string name;        // the race object's name
  int countdown = 60;      // seconds
  float width = 24.0f;     // driving width between the walls
  int opponents = 0;       // computer cars on the starting grid
  // The land is sea: the road runs over islands, one under every stretch between gaps.
  bool sea = false;
  // The free map: the pieces are a loop road (no finish) on open ground the car can leave,
  // with kickers about it; the clock counts up and nothing fails.
  bool free = false;
  std::vector<Kicker> kickers;
  Look look;
  std::vector<Piece> pieces;
};

// Throws PlanError naming the piece and the key for anything it does not understand.
TrackPlan readTrackPlan(const nlohmann::json& description);

}  // namespace hs::levels
