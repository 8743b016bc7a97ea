#pragma once
// Turns the touching pairs of each step into enter, stay and exit messages, by comparing them
// with the previous step's. Pairs are kept in instance-id order, so messages go out in the
// same order on every run.

#include "engine/physics/collision.h"

#include <cstdint>
#include <memory>
#include <vector>

class btDispatcher;

namespace hs {

class Component;

class ContactTracker {
 public:
  ContactTracker();
  ~ContactTracker();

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
  // Touching points read one after another for the same two colliders, before they are
  // grouped into pairs: sorting these short runs, not every point, puts them in key order.
  struct Run {
    Key key;
    int order;              // reading order, so that equal keys sort the same on every run
    Collider* first;
    Collider* second;
    std::size_t firstPoint = 0, pointCount = 0;  // in read_; none for a trigger's overlap
  };
  struct Pair {
    Key key;
    Collider* a = nullptr;  // the collider with the lower instance id
    Collider* b = nullptr;
    bool trigger = false;
    std::size_t firstPoint = 0, pointCount = 0;  // in points_, as a sees them
    Vec3 relativeVelocity{0.0f};                 // b's velocity minus a's
    bool announced = false;                      // its enter message has gone out
  };
  // What one message needs while it is out; a handler may end pairs, which sends messages of
  // its own, so each depth of sending has its own.
  struct Outbox {
    Collision forA, forB;
    std::vector<Component*> targets;
  };
  enum class Phase { Enter, Stay, Exit };

  static Key keyOf(const Collider& a, const Collider& b);
  static Vec3 velocityBeforeStep(const Collider& c);
  void readTouching(btDispatcher& dispatcher);
  std::vector<Pair> takePairsOf(const Collider& collider);
  void send(Phase phase, const Pair& pair);
  template <class Call> void deliver(Outbox& box, Collider& self, Call call);

  // All kept between steps for their capacity: a step in the steady state allocates nothing.
  std::vector<Pair> pairs_;         // touching after the last step, by key
  std::vector<ContactPoint> points_;
  std::vector<Pair> now_;           // being read
  std::vector<ContactPoint> nowPoints_;
  std::vector<Run> runs_;
  std::vector<ContactPoint> read_;  // as the collider with the lower id sees them
  std::vector<Pair> ended_;
  std::vector<Key> keys_;
  std::vector<std::unique_ptr<Outbox>> outboxes_;
  std::size_t sending_ = 0;         // messages out at once
};

}  // namespace hs
