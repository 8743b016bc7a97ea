#pragma once
// Drives the player's car along the race's node path through the normal controls: it presses
// and releases the keys that PlayerInput reads, never moving the car itself. Tests, benchmarks
// and `--autoplay` runs turn it on with Autopilot::engage(world).
//
// Steering follows a point a little ahead on the node path (past nodes the car has already
// passed, collected or not); the accelerator stays down; nitro goes on when the tank is full
// and the road ahead is straight, but not shortly before a boost pad, and a tap after a pad's
// kick gets the drive back (the kick leaves it weak until a nitro ends). A car held up on the ground (against a wall, or a jammed
// opponent) backs away for a moment, turning towards the path, and drives on. Nearing a ramp
// with an opponent beside it, it lifts off and lets the faster opponent go first.

#include "engine/core/world.h"
#include "engine/input/key.h"

#include <array>
#include <vector>

namespace hs {

class CarController_ZR;
class EnemyController;
class GameManager;
class RaceManager_ZR;

class Autopilot final : public WorldSystem {
 public:
  explicit Autopilot(World& world) : world_(world) {}
  // Installs it in the world's frame (once) and returns it.
  static Autopilot& engage(World& world);

  // Decides after each frame's update; the keys act from the start of the next frame.
  void run(World& world, Phase phase) override;  // Update

  // Off, it lets go of the keys it holds and leaves the car to whoever else drives it.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

 private:
  void drive(const GameManager& gm, const CarController_ZR& car);
  void noteRace(const GameManager& gm);  // the take-offs, boost pads and opponents of a race new to it
  static bool onLaneAhead(const std::vector<Vec3>& places, Vec3 at, Vec3 heading, float nearest, float farthest);
  bool rampAhead(Vec3 at, Vec3 heading) const;
  bool boostAhead(Vec3 at, Vec3 heading) const;
  bool opponentBeside(Vec3 at, Vec3 heading) const;
  void hold(Key key, bool down);
  void releaseAll();

  World& world_;
  std::array<bool, 4> held_{};  // Up, Left, Right, Down
  float stuckFor_ = 0.0f;       // game seconds the car has been held up
  float backingOff_ = 0.0f;     // game seconds of backing away left
  Ref<RaceManager_ZR> race_;              // the race the two lists below are of
  std::vector<Vec3> ramps_;               // take-off volumes
  std::vector<Vec3> boostPads_;
  std::vector<Ref<EnemyController>> opponents_;
  bool enabled_ = true;
  std::vector<Vec3> points_;  // the path ahead, kept for its capacity
};

}  // namespace hs
