#pragma once
// The physics of one World: a Bullet world stepped once per engine fixed step, 32 collision
// layers, ray casts, and the trigger and contact messages. Get it with
// world.system<PhysicsWorld>(); colliders and bodies join it by themselves.
//
// Each fixed step, after the components' fixedUpdate:
//   1. what the game moved goes into the simulation: a body whose Transform no longer holds
//      the pose physics last gave it is placed there (a dynamic body keeps its velocity, a
//      kinematic one travels there); a static collider or child collider is re-read when
//      its Transform's hasChanged flag is set, and the flag is cleared;
//   2. the world steps once by exactly dt;
//   3. a body left with a non-finite pose or velocity is put back at rest (body_recovery.cpp);
//      moving bodies write their poses to their Transforms, and those that moved are listed
//      for drawing between their last two poses;
//   4. the pairs touching now are compared with the last step's (ordered by instance ids)
//      and the enter, stay and exit messages are sent. Each goes to every enabled component
//      on the collider's object and, when different, on its body's object.
// Triggers report overlaps with any collider, unless both sides are static. Contacts are
// reported when at least one side is a dynamic body.

#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/drawn_shifts.h"
#include "engine/physics/static_ray_grid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace hs {

class Collider;
class RigidBody;

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kMaxRayDistance = 100000.0f;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};              // unit, facing the ray's origin
  float distance = 0.0f;          // from the origin along the ray
  Collider* collider = nullptr;
  RigidBody* body = nullptr;      // the collider's body; null for a static collider
};

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Given to each body that uses gravity, (0, -9.81, 0) unless set; setting it wakes them.
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 acceleration);

  // Whether colliders on layers a and b touch (contacts and triggers); symmetric, all by
  // default. A body's compound uses the layer of the body's object.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // Rays hit solid colliders only, never triggers, and only those whose own object's layer
  // bit is in layerMask. A ray starting inside a shape does not hit that shape. direction
  // need not be unit; distances are capped at kMaxRayDistance. Rays see the world as the
  // last step left it, plus bodies moved since through their RigidBody; a static collider
  // moved through its Transform is seen there from the next step.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = kAllLayers) const;
  // Every collider on the ray, nearest first, each once.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers) const;

  // Where things are drawn this frame: their own poses, carried along by the nearest body at
  // or above them that the last step moved, from its simulated pose to its drawn one
  // (RigidBody::drawnPose), so a car's meshes, cameras and labels move with its drawn body.
  // Good for this frame's drawing only: make it again after anything moves.
  DrawnShifts drawnShifts() const;
  // The same for one Transform, without making the whole list (a camera, a label).
  Pose drawnPose(const Transform& t) const;

  void run(World& world, Phase phase) override;  // FixedStep: one world step
  void fixedStep(float dt);

 private:
  friend class Collider;
  friend class RigidBody;

  // Joining and leaving. remove* send exit messages; release* are for destructors at world
  // teardown and send nothing.
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void releaseBody(RigidBody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void releaseCollider(Collider& collider);
  void reshape(Collider& collider);  // its shape changed

  RigidBody* nearestBody(const Collider& collider) const;
  void attach(Collider& collider, RigidBody* body);
  void detach(Collider& collider);
  void addStandalone(Collider& collider);
  void removeStandalone(Collider& collider);
  void addToWorld(RigidBody& body);
  void removeFromWorld(btCollisionObject& object);
  void updateBounds(btCollisionObject& object);  // after a move between steps, for rays
  void refilter(btCollisionObject& object);
  void syncFromTransforms();
  void syncCollider(Collider& collider);
  void reread(Collider& collider);  // its Transform changed
  // What a ray from..to may hit: the bodies its box crosses, then the static colliders.
  const std::vector<const btCollisionObject*>& rayCandidates(Vec3 from, Vec3 to) const;

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, kLayerCount> layerMasks_;  // bit b of [a]: layers a and b touch

  // Declared so that the Bullet world goes first and the filter it calls goes last.
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<RigidBody*> bodies_;
  std::vector<RigidBody*> movers_;  // moved by the last step, interpolated or not
  std::vector<Collider*> colliders_;
  // Static colliders are read again only after a change notice from their Transforms (or
  // once after one joins), so a still level costs nothing per step.
  std::uint32_t staticNoticesSeen_ = 0;
  bool staticJoined_ = false;
  ContactTracker contacts_;
  mutable StaticRayGrid staticRays_;  // the static solid colliders, for rays
  // A ray's candidates and boxes, kept for their capacity.
  mutable std::vector<const btCollisionObject*> rayCandidates_;
  mutable std::vector<const btCollisionObject*> rayBoxes_;
};

}  // namespace hs
