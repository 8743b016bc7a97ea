#pragma once
// Turns the touching pairs of each step into enter, stay and exit messages, by comparing them
// with the previous step's. Pairs are kept in instance-id order, so messages go out in the
// same order on every run.

#include "engine/physics/collision.h"

#include <cstdint>
#include <map>
#include <vector>

class btDispatcher;

namespace hs {

class ContactTracker {
 public:
  // After a world step: reads the contact manifolds and sends every message of the step.
  void update(btDispatcher& dispatcher);
  // A collider leaves the simulation: its pairs end now, with exit messages.
  void forget(Collider& collider);
  // As forget, but silently (world teardown).
  void drop(Collider& collider);

 private:
  struct Key {
    std::uint64_t low, high;  // instance ids of the two colliders
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Collider* a = nullptr;  // the collider with the lower instance id
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // as a sees them
    Vec3 relativeVelocity{0.0f};         // b's velocity minus a's
    bool announced = false;              // its enter message has gone out
  };
  enum class Phase { Enter, Stay, Exit };

  static Key keyOf(const Collider& a, const Collider& b);
  static Vec3 velocityBeforeStep(const Collider& c);
  std::map<Key, Pair> touching(btDispatcher& dispatcher) const;
  std::vector<Pair> takePairsOf(const Collider& collider);
  static void send(Phase phase, const Pair& pair);

  std::map<Key, Pair> pairs_;
};

}  // namespace hs
