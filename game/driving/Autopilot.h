#pragma once
// Drives the player's car along the race's node path through the normal controls: it presses
// and releases the keys that PlayerInput reads, never moving the car itself. Tests, benchmarks
// and `--autoplay` runs turn it on with Autopilot::engage(world).
//
// Steering follows a point a little ahead on the node path (past nodes the car has already
// passed, collected or not); the accelerator stays down; nitro goes on when the tank is full
// and the road ahead is straight.

#include "engine/core/world.h"
#include "engine/input/key.h"

#include <array>
#include <vector>

namespace hs {

class CarController_ZR;
class GameManager;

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
  void hold(Key key, bool down);
  void releaseAll();

  World& world_;
  std::array<bool, 3> held_{};  // Up, Left, Right
  bool enabled_ = true;
  std::vector<Vec3> points_;  // the path ahead, kept for its capacity
};

}  // namespace hs
