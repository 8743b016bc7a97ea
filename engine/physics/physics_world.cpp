#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/lean_dynamics_world.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace hs {

namespace {
// Bullet's own group and mask filtering is replaced by the PairFilter and the ray filter.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

Pose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

// The local changes of the Transforms from `t` up to, not counting, `body`: they alone place a
// collider on its body. None when the body is not above it.
std::optional<std::uint32_t> localChangesUpTo(const Transform& t, const Transform& body) {
  std::uint32_t changes = 0;
  for (const Transform* at = &t; at; at = at->parent()) {
    if (at == &body) return changes;
    changes += at->localChanges();
  }
  return std::nullopt;
}

bool inWorld(const btCollisionObject& o) { return o.getBroadphaseHandle() != nullptr; }
}  // namespace

PhysicsWorld::PhysicsWorld(World&) {
  layerMasks_.fill(kAllLayers);
  // Bullet's default pools hold 4096 contact manifolds and pair algorithms up front, some 4 MB
  // resident; a race uses a few dozen. Past the pool Bullet allocates as it would anyway, so a
  // packed field only pays when a new pair first touches.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // A moving box is stretched ahead of its motion by its own half size, so a car at speed
  // outgrows its box in the tree, and is checked again against the whole level, every few
  // steps instead of every step. Pairs found early carry no contacts until the shapes meet.
  broadphase->setVelocityPrediction(1.0f);
  broadphase_ = std::move(broadphase);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<LeanDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  // Static shapes only move when the game moves them; updateBounds handles those.
  dynamics_->setForceUpdateAllAabbs(false);
  // No body uses continuous collision, yet with this on Bullet grows every moving body's box by
  // where it would be a step later, which costs a second pose and bound each step.
  dynamics_->getDispatchInfo().m_useContinuous = false;
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; any still here must not point at a dead world.
  for (RigidBody* b : std::vector<RigidBody*>(bodies_)) releaseBody(*b);
  for (Collider* c : std::vector<Collider*>(colliders_)) releaseCollider(*c);
}

void PhysicsWorld::setGravity(Vec3 acceleration) {
  gravity_ = acceleration;
  for (RigidBody* b : bodies_) {
    b->applyGravity();
    b->wakeUp();
  }
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (!layerBit(a) || !layerBit(b)) return;
  auto set = [&](int from, int to) {
    if (collide) layerMasks_[from] |= layerBit(to);
    else layerMasks_[from] &= ~layerBit(to);
  };
  set(a, b);
  set(b, a);
  // Pairs are filtered when they are made, so every object makes its pairs again.
  std::vector<btCollisionObject*> objects;
  const btCollisionObjectArray& all = dynamics_->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) objects.push_back(all[i]);
  for (btCollisionObject* o : objects) refilter(*o);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return layerBit(a) && (layerMasks_[a] & layerBit(b)) != 0;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::run(World& world, Phase) { fixedStep(world.time().fixedDeltaTime); }

void PhysicsWorld::fixedStep(float dt) {
  syncFromTransforms();
  for (RigidBody* b : bodies_) b->beforeStep(dt);
  dynamics_->stepSimulation(dt, 0);
  for (RigidBody* b : bodies_) b->recoverIfNonFinite();
  for (RigidBody* b : bodies_) b->afterStep();
  movers_.clear();
  for (RigidBody* b : bodies_)
    if (b->movedInLastStep()) movers_.push_back(b);
  contacts_.update(*dispatcher_);
}

// ---- drawing ------------------------------------------------------------------------------

DrawnShifts PhysicsWorld::drawnShifts() const {
  std::vector<DrawnShifts::Mover> movers;
  movers.reserve(movers_.size());
  for (const RigidBody* b : movers_) {
    const Pose simulated = poseOf(b->transform());
    const Pose drawn = b->drawnPose();
    movers.push_back({&b->transform(), drawn == simulated ? std::nullopt : std::optional(drawn * simulated.inverse())});
  }
  return DrawnShifts(std::move(movers));
}

Pose PhysicsWorld::drawnPose(const Transform& t) const {
  const Pose simulated = poseOf(t);
  for (const Transform* at = &t; at && !movers_.empty(); at = at->parent())
    for (const RigidBody* b : movers_) {
      if (&b->transform() != at) continue;
      const Pose body = poseOf(*at);
      const Pose drawn = b->drawnPose();
      if (drawn == body) return simulated;
      const Pose shift = drawn * body.inverse();  // as drawnShifts() has it
      return shift * simulated;
    }
  return simulated;
}

// Bodies first: a child collider's offset is read against its body's new pose.
void PhysicsWorld::syncFromTransforms() {
  for (RigidBody* b : bodies_) {
    if (int layer = b->gameObject().layer(); layer != b->layer_) {
      b->layer_ = layer;
      refilter(*b->body_);
    }
    b->syncFromTransform();
  }
  const std::uint32_t notices = Transform::watchedChanges();
  const bool staticsToo = staticJoined_ || notices != staticNoticesSeen_;
  staticNoticesSeen_ = notices;
  staticJoined_ = false;
  for (Collider* c : colliders_)
    if (!c->watched_ || staticsToo) syncCollider(*c);
}

// A collider on its body's own object rides with the body and only its scale needs
// watching; any other is read again when its Transform reports a change.
void PhysicsWorld::syncCollider(Collider& c) {
  if (!c.body_ && !c.object_) return;  // its object is going inactive; onDisable follows
  if (int layer = c.gameObject().layer(); layer != c.layer_) {
    c.layer_ = layer;
    if (c.object_) refilter(*c.object_);
  }
  Transform& t = c.transform();
  if (c.body_ && &c.body_->gameObject() == &c.gameObject()) {
    if (t.lossyScale() != c.shapeScale_) reshape(c);
    return;
  }
  if (!t.hasChanged) return;
  t.hasChanged = false;
  // Mostly the body moved and carried the collider along, which leaves its place on the body as it was.
  if (c.body_ && c.placedBy_ && localChangesUpTo(t, c.body_->transform()) == c.placedBy_ && t.lossyScale() == c.shapeScale_)
    return;
  reread(c);
}

void PhysicsWorld::reread(Collider& c) {
  Transform& t = c.transform();
  if (nearestBody(c) != c.body_ || t.lossyScale() != c.shapeScale_) {  // moved under another body, or rescaled
    reshape(c);
  } else if (!c.body_) {
    c.object_->setWorldTransform(toBullet(c.shapePose()));
    updateBounds(*c.object_);
    if (c.raySlot_ >= 0) staticRays_.moved(c.raySlot_);
  } else if (Pose offset = poseOf(c.body_->transform()).inverse() * c.shapePose(); !nearlySame(offset, c.offset_)) {
    if (c.object_) {
      c.offset_ = offset;
      c.body_->placeTriggers();
    } else {
      c.body_->rebuild();
    }
  }
  c.placedBy_ = c.body_ ? localChangesUpTo(t, c.body_->transform()) : std::nullopt;
}

// ---- joining and leaving -------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& b) {
  bodies_.push_back(&b);
  b.physics_ = this;
  b.layer_ = b.gameObject().layer();
  b.massFrame_ = {};
  b.lastSynced_ = poseOf(b.transform());
  b.stepStart_ = b.lastSynced_;
  b.placeAt(b.lastSynced_);
  // Colliders already simulated below this body now belong to it.
  std::vector<Collider*> below;
  b.gameObject().getComponentsInChildren<Collider>(below);
  for (Collider* c : below) {
    if (c->physics_ != this || nearestBody(*c) != &b) continue;
    detach(*c);
    attach(*c, &b);
  }
  b.rebuild();
}

void PhysicsWorld::removeBody(RigidBody& b) {
  std::vector<Collider*> carried = b.members_;
  carried.insert(carried.end(), b.triggers_.begin(), b.triggers_.end());
  releaseBody(b);
  // They pass to the next body up, or stay where they are as static colliders; those on
  // objects going inactive wait for their own onDisable.
  for (Collider* c : carried)
    if (c->gameObject().activeInHierarchy()) attach(*c, nearestBody(*c));
}

void PhysicsWorld::releaseBody(RigidBody& b) {
  for (Collider* t : std::vector<Collider*>(b.triggers_)) {
    removeStandalone(*t);
    t->body_ = nullptr;
  }
  for (Collider* c : b.members_) c->body_ = nullptr;
  b.members_.clear();
  removeFromWorld(*b.body_);
  std::erase(bodies_, &b);
  std::erase(movers_, &b);
  b.physics_ = nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
  colliders_.push_back(&c);
  c.physics_ = this;
  c.layer_ = c.gameObject().layer();
  attach(c, nearestBody(c));
}

void PhysicsWorld::removeCollider(Collider& c) {
  contacts_.forget(c);
  detach(c);
  std::erase(colliders_, &c);
  c.physics_ = nullptr;
}

// Reads no transforms: at teardown the objects around may already be gone.
void PhysicsWorld::releaseCollider(Collider& c) {
  contacts_.drop(c);
  if (c.object_) {
    removeStandalone(c);
  } else if (c.body_) {
    auto& members = c.body_->members_;
    auto at = std::find(members.begin(), members.end(), &c);
    // Bullet swaps the last child into the hole; the member list follows suit.
    c.body_->compound_->removeChildShapeByIndex(int(at - members.begin()));
    *at = members.back();
    members.pop_back();
  }
  c.body_ = nullptr;
  // Its Transform may be gone and keeps the watch, which costs no more than a needless look.
  c.watched_ = false;
  std::erase(colliders_, &c);
  c.physics_ = nullptr;
}

void PhysicsWorld::reshape(Collider& c) {
  RigidBody* owner = nearestBody(c);
  detach(c);
  attach(c, owner);
}

RigidBody* PhysicsWorld::nearestBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* b = dynamic_cast<RigidBody*>(component.get()); b && b->physics_ == this) return b;
  return nullptr;
}

void PhysicsWorld::attach(Collider& c, RigidBody* body) {
  c.body_ = body;
  if (!body) {
    c.transform().watch();
    c.watched_ = true;
    staticJoined_ = true;
  }
  c.placedBy_ = body ? localChangesUpTo(c.transform(), body->transform()) : std::nullopt;
  c.shapeScale_ = c.transform().lossyScale();
  c.shape_ = c.buildShape(c.shapeScale_);
  if (body && !c.isTrigger_) {
    body->members_.push_back(&c);
    if (inWorld(*body->body_)) body->rebuild();
    return;
  }
  if (body) {
    c.offset_ = poseOf(body->transform()).inverse() * c.shapePose();
    body->triggers_.push_back(&c);
  }
  addStandalone(c);
}

void PhysicsWorld::detach(Collider& c) {
  if (c.object_) {
    removeStandalone(c);
  } else if (c.body_) {
    std::erase(c.body_->members_, &c);
    if (inWorld(*c.body_->body_)) c.body_->rebuild();
  }
  if (std::exchange(c.watched_, false)) c.transform().unwatch();
  c.body_ = nullptr;
  c.shape_.reset();
}

void PhysicsWorld::addStandalone(Collider& c) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  int flags = c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // A trigger riding a body keeps looking while the body sleeps; static shapes rest.
  if (c.body_) object->forceActivationState(DISABLE_DEACTIVATION);
  else object->setActivationState(ISLAND_SLEEPING);
  Pose pose = c.body_ ? c.body_->objectPose() * c.offset_ : c.shapePose();
  object->setWorldTransform(toBullet(pose));
  tagAsCollider(*object, c);
  dynamics_->addCollisionObject(object.get(), kGroup, kMask);
  if (!c.body_ && !c.isTrigger_) c.raySlot_ = staticRays_.add(*object);
  c.object_ = std::move(object);
}

void PhysicsWorld::removeStandalone(Collider& c) {
  if (c.raySlot_ >= 0) staticRays_.remove(std::exchange(c.raySlot_, -1));
  removeFromWorld(*c.object_);
  c.object_.reset();
  if (c.body_) std::erase(c.body_->triggers_, &c);
}

void PhysicsWorld::addToWorld(RigidBody& b) { dynamics_->addRigidBody(b.body_.get(), kGroup, kMask); }

void PhysicsWorld::removeFromWorld(btCollisionObject& object) {
  if (!inWorld(object)) return;
  if (auto* body = btRigidBody::upcast(&object)) dynamics_->removeRigidBody(body);
  else dynamics_->removeCollisionObject(&object);
}

void PhysicsWorld::updateBounds(btCollisionObject& object) {
  if (inWorld(object)) dynamics_->updateSingleAabb(&object);
}

void PhysicsWorld::refilter(btCollisionObject& object) {
  if (!inWorld(object)) return;
  removeFromWorld(object);
  if (auto* body = btRigidBody::upcast(&object)) dynamics_->addRigidBody(body, kGroup, kMask);
  else dynamics_->addCollisionObject(&object, kGroup, kMask);
}

}  // namespace hs
