#include "engine/physics/contact_tracker.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/rigid_body.h"

#include <btBulletCollisionCommon.h>

namespace hs {

namespace {
// Bullet keeps contact points a little beyond touching; closer than this counts as touching.
constexpr float kContactOffset = 0.01f;

// Every enabled component on the collider's object and on its body's object hears it.
template <class Call> void deliver(Collider& self, Call call) {
  std::vector<Component*> targets;
  auto collect = [&](GameObject& o) {
    for (const auto& c : o.components()) targets.push_back(c.get());
  };
  collect(self.gameObject());
  if (RigidBody* body = self.attachedRigidBody(); body && &body->gameObject() != &self.gameObject())
    collect(body->gameObject());
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) call(*c);
}
}  // namespace

Vec3 ContactTracker::velocityBeforeStep(const Collider& c) {
  RigidBody* body = c.attachedRigidBody();
  return body ? body->velocityBeforeStep_ : Vec3(0.0f);
}

ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
  return {std::min(a.instanceId(), b.instanceId()), std::max(a.instanceId(), b.instanceId())};
}

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::touching(btDispatcher& dispatcher) const {
  std::map<Key, Pair> now;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m.getNumContacts(); ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      Collider* first = colliderAt(*m.getBody0(), p.m_index0);
      Collider* second = colliderAt(*m.getBody1(), p.m_index1);
      if (!first || !second || first == second) continue;
      Key key = keyOf(*first, *second);
      auto [at, added] = now.try_emplace(key);
      Pair& pair = at->second;
      bool firstIsA = first->instanceId() == key.low;
      if (added) {
        pair.a = firstIsA ? first : second;
        pair.b = firstIsA ? second : first;
        pair.trigger = first->isTrigger() || second->isTrigger();
        pair.relativeVelocity = velocityBeforeStep(*pair.b) - velocityBeforeStep(*pair.a);
      }
      if (pair.trigger) continue;
      // Bullet's normal points from the second body towards the first.
      Vec3 normal = toVec3(p.m_normalWorldOnB);
      Vec3 middle = 0.5f * (toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB()));
      pair.contacts.push_back({middle, firstIsA ? normal : -normal, p.getDistance()});
    }
  }
  return now;
}

void ContactTracker::update(btDispatcher& dispatcher) {
  std::map<Key, Pair> now = touching(dispatcher);
  std::vector<Pair> ended;
  for (auto& [key, pair] : pairs_)
    if (!now.count(key) && pair.announced) ended.push_back(std::move(pair));
  for (auto& [key, pair] : now)
    if (auto old = pairs_.find(key); old != pairs_.end()) pair.announced = old->second.announced;
  pairs_ = std::move(now);

  for (Pair& pair : ended) {
    pair.contacts.clear();
    send(Phase::Exit, pair);
  }
  // A handler may end pairs (by disabling a collider), so each is looked up afresh.
  std::vector<Key> keys;
  for (auto& [key, pair] : pairs_) keys.push_back(key);
  for (Key key : keys) {
    auto at = pairs_.find(key);
    if (at == pairs_.end()) continue;
    Phase phase = at->second.announced ? Phase::Stay : Phase::Enter;
    at->second.announced = true;
    Pair pair = at->second;
    send(phase, pair);
  }
}

std::vector<ContactTracker::Pair> ContactTracker::takePairsOf(const Collider& collider) {
  std::vector<Pair> taken;
  for (auto at = pairs_.begin(); at != pairs_.end();) {
    if (at->second.a == &collider || at->second.b == &collider) {
      taken.push_back(std::move(at->second));
      at = pairs_.erase(at);
    } else {
      ++at;
    }
  }
  return taken;
}

void ContactTracker::forget(Collider& collider) {
  for (Pair& pair : takePairsOf(collider)) {
    if (!pair.announced) continue;
    pair.contacts.clear();
    send(Phase::Exit, pair);
  }
}

void ContactTracker::drop(Collider& collider) { takePairsOf(collider); }

void ContactTracker::send(Phase phase, const Pair& pair) {
  if (pair.trigger) {
    auto tell = [phase](Collider& self, Collider& other) {
      deliver(self, [&](Component& c) {
        if (phase == Phase::Enter) c.onTriggerEnter(other);
        else if (phase == Phase::Stay) c.onTriggerStay(other);
        else c.onTriggerExit(other);
      });
    };
    tell(*pair.a, *pair.b);
    tell(*pair.b, *pair.a);
    return;
  }
  auto tell = [phase](Collider& self, const Collision& collision) {
    deliver(self, [&](Component& c) {
      if (phase == Phase::Enter) c.onCollisionEnter(collision);
      else if (phase == Phase::Stay) c.onCollisionStay(collision);
      else c.onCollisionExit(collision);
    });
  };
  Collision forA{pair.b, pair.b->attachedRigidBody(), &pair.b->gameObject(), pair.contacts, pair.relativeVelocity};
  Collision forB{pair.a, pair.a->attachedRigidBody(), &pair.a->gameObject(), pair.contacts, -pair.relativeVelocity};
  for (ContactPoint& p : forB.contacts) p.normal = -p.normal;
  tell(*pair.a, forA);
  tell(*pair.b, forB);
}

}  // namespace hs
