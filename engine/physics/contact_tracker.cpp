/*
 * Reads Bullet's contact manifolds after a step, groups the points into one pair per two
 * colliders, and compares the sorted pairs with those of the step before. Exits go out first, then
 * an enter or stay for each pair still touching, in key order. Handlers run in the middle of this
 * and may call back in through forget(), so the sending loops work on copies and keys rather than
 * on references into pairs_.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/rigid_body.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <tuple>

namespace hs {

namespace {
// Bullet keeps contact points a little beyond touching; closer than this counts as touching.
constexpr float kContactOffset = 0.01f;
}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

// Every enabled component on the collider's object and on its body's object hears it.
template <class Call> void ContactTracker::deliver(Outbox& box, Collider& self, Call call) {
  // The list is filled before the first call, so a handler that changes an object's components
  // does not disturb the loop over them. Whether a component is enabled is asked just before its
  // own call, so one that an earlier handler disabled is passed over.
  box.targets.clear();
  auto collect = [&](GameObject& o) {
    for (const auto& c : o.components()) box.targets.push_back(c.get());
  };
  collect(self.gameObject());
  if (RigidBody* body = self.attachedRigidBody(); body && &body->gameObject() != &self.gameObject())
    collect(body->gameObject());
  for (Component* c : box.targets)
    if (c->isActiveAndEnabled()) call(*c);
}

Vec3 ContactTracker::velocityBeforeStep(const Collider& c) {
  RigidBody* body = c.attachedRigidBody();
  return body ? body->velocityBeforeStep_ : Vec3(0.0f);
}

ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
  // Ids 7 and 3 give {3, 7} whichever comes first, so a pair keeps its key when Bullet swaps the
  // bodies.
  return {std::min(a.instanceId(), b.instanceId()), std::max(a.instanceId(), b.instanceId())};
}

// Into now_ and nowPoints_, by key; a pair's points in the order the manifolds hold them.
void ContactTracker::readTouching(btDispatcher& dispatcher) {
  runs_.clear();
  read_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m.getNumContacts(); ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      Collider* first = colliderAt(*m.getBody0(), p.m_index0);
      Collider* second = colliderAt(*m.getBody1(), p.m_index1);
      if (!first || !second || first == second) continue;
      // One manifold between compound bodies can hold points of several colliders. Points read as
      // A-B, A-B, A-C, A-B make three runs; sorting then brings the two A-B runs together, still
      // in reading order.
      if (runs_.empty() || runs_.back().first != first || runs_.back().second != second)
        runs_.push_back({keyOf(*first, *second), int(runs_.size()), first, second, read_.size(), 0});
      Run& run = runs_.back();
      // The run stays with no points, so a trigger pair is still reported.
      if (first->isTrigger() || second->isTrigger()) continue;
      // Bullet's normal points from the second body towards the first.
      const Vec3 normal = toVec3(p.m_normalWorldOnB);
      const Vec3 middle = 0.5f * (toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB()));
      // Stored as the lower id sees it. If first is 7 and second is 3, the normal points towards 7
      // and is flipped to point towards 3.
      read_.push_back({middle, first->instanceId() == run.key.low ? normal : -normal, p.getDistance()});
      ++run.pointCount;
    }
  }
  std::sort(runs_.begin(), runs_.end(),
            [](const Run& x, const Run& y) { return std::tie(x.key, x.order) < std::tie(y.key, y.order); });

  now_.clear();
  nowPoints_.clear();
  for (const Run& run : runs_) {
    if (now_.empty() || now_.back().key != run.key) {
      // The pair as its first point found it.
      const bool firstIsA = run.first->instanceId() == run.key.low;
      Pair& pair = now_.emplace_back();
      pair.key = run.key;
      pair.a = firstIsA ? run.first : run.second;
      pair.b = firstIsA ? run.second : run.first;
      pair.trigger = run.first->isTrigger() || run.second->isTrigger();
      pair.relativeVelocity = velocityBeforeStep(*pair.b) - velocityBeforeStep(*pair.a);
      pair.firstPoint = nowPoints_.size();
    }
    // Runs with equal keys are neighbours after the sort, so their points land side by side and
    // one start and count describe the whole pair.
    const auto from = read_.begin() + std::ptrdiff_t(run.firstPoint);
    nowPoints_.insert(nowPoints_.end(), from, from + std::ptrdiff_t(run.pointCount));
    now_.back().pointCount += run.pointCount;
  }
}

void ContactTracker::update(btDispatcher& dispatcher) {
  readTouching(dispatcher);
  // Both lists are sorted by key: one walk finds the pairs that ended and those that go on.
  ended_.clear();
  auto old = pairs_.begin();
  // With old keys 1-2, 1-3, 2-5 and new keys 1-3, 2-4, the walk ends 1-2, carries announced over
  // to 1-3 and leaves 2-4 new; the loop after it ends 2-5.
  for (Pair& pair : now_) {
    for (; old != pairs_.end() && old->key < pair.key; ++old)
      if (old->announced) ended_.push_back(*old);
    if (old != pairs_.end() && old->key == pair.key) pair.announced = (old++)->announced;
  }
  for (; old != pairs_.end(); ++old)
    if (old->announced) ended_.push_back(*old);
  pairs_.swap(now_);
  points_.swap(nowPoints_);

  for (Pair& pair : ended_) {
    // Its range counted into the previous step's points, which the swap has taken out of points_.
    pair.pointCount = 0;
    send(Phase::Exit, pair);
  }
  // A handler may end pairs (by disabling a collider), so each is looked up afresh.
  keys_.clear();
  for (const Pair& pair : pairs_) keys_.push_back(pair.key);
  for (Key key : keys_) {
    auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, Key k) { return p.key < k; });
    if (at == pairs_.end() || at->key != key) continue;
    Phase phase = at->announced ? Phase::Stay : Phase::Enter;
    // Marked before sending, so that a handler which ends this pair during its enter message also
    // causes the exit. The copy below is needed because such a handler erases from pairs_.
    at->announced = true;
    Pair pair = *at;
    send(phase, pair);
  }
}

std::vector<ContactTracker::Pair> ContactTracker::takePairsOf(const Collider& collider) {
  std::vector<Pair> taken;
  std::erase_if(pairs_, [&](const Pair& pair) {
    if (pair.a != &collider && pair.b != &collider) return false;
    taken.push_back(pair);
    return true;
  });
  return taken;
}

void ContactTracker::forget(Collider& collider) {
  // The pairs leave pairs_ before any message goes out, so a nested forget() of the same collider
  // finds nothing and sends no second exit. A pair whose enter has not gone out yet ends without a
  // message.
  for (Pair& pair : takePairsOf(collider)) {
    if (!pair.announced) continue;
    pair.pointCount = 0;
    send(Phase::Exit, pair);
  }
}

void ContactTracker::drop(Collider& collider) { takePairsOf(collider); }

void ContactTracker::send(Phase phase, const Pair& pair) {
  // Boxes are held by pointer, so a nested send that grows outboxes_ leaves the outer box where it
  // is. Done gives the depth back on every way out, including an exception.
  if (sending_ == outboxes_.size()) outboxes_.push_back(std::make_unique<Outbox>());
  Outbox& box = *outboxes_[sending_++];
  struct Done {
    std::size_t& depth;
    ~Done() { --depth; }
  } done{sending_};

  if (pair.trigger) {
    auto tell = [&](Collider& self, Collider& other) {
      deliver(box, self, [&](Component& c) {
        if (phase == Phase::Enter) c.onTriggerEnter(other);
        else if (phase == Phase::Stay) c.onTriggerStay(other);
        else c.onTriggerExit(other);
      });
    };
    tell(*pair.a, *pair.b);
    tell(*pair.b, *pair.a);
    return;
  }
  auto tell = [&](Collider& self, const Collision& collision) {
    deliver(box, self, [&](Component& c) {
      if (phase == Phase::Enter) c.onCollisionEnter(collision);
      else if (phase == Phase::Stay) c.onCollisionStay(collision);
      else c.onCollisionExit(collision);
    });
  };
  const auto first = points_.begin() + std::ptrdiff_t(pair.firstPoint);
  const auto last = first + std::ptrdiff_t(pair.pointCount);
  box.forA.collider = pair.b;
  box.forA.body = pair.b->attachedRigidBody();
  box.forA.gameObject = &pair.b->gameObject();
  box.forA.contacts.assign(first, last);
  box.forA.relativeVelocity = pair.relativeVelocity;
  box.forB.collider = pair.a;
  box.forB.body = pair.a->attachedRigidBody();
  box.forB.gameObject = &pair.a->gameObject();
  box.forB.contacts.assign(first, last);
  for (ContactPoint& p : box.forB.contacts) p.normal = -p.normal;
  box.forB.relativeVelocity = -pair.relativeVelocity;
  tell(*pair.a, box.forA);
  tell(*pair.b, box.forB);
}

}  // namespace hs
