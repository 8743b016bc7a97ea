// The lean Bullet world must simulate exactly as the stock one: the same scene stepped in both
// gives the same poses, bit for bit, and the same pairs.

#include "engine/physics/lean_dynamics_world.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace hs::test {
namespace {

constexpr btScalar kStep = 0.02f;

// A floor, a stack of boxes that settles and falls asleep, a kinematic pusher (turned, so its
// rest is not the identity) that waits, shoves them, stops against them and shoves again, a
// kinematic sensor riding it, and a box dropped in and another taken out midway.
template <class DynamicsWorld>
class Scene {
 public:
  Scene() : dispatcher_(&configuration_) {
    world_ = std::make_unique<DynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->setForceUpdateAllAabbs(false);
    world_->getDispatchInfo().m_useContinuous = false;
    addBody(0, btVector3(0, -0.5f, 0), btVector3(20, 0.5f, 20));
    for (int i = 0; i < 4; ++i) boxes_.push_back(addBody(1, btVector3(0.1f * i, 0.6f + 1.05f * i, 0), btVector3(0.5f, 0.5f, 0.5f)));
    pusher_ = addBody(0, btVector3(-6, 0.5f, 0), btVector3(0.5f, 0.5f, 2), btCollisionObject::CF_KINEMATIC_OBJECT,
                      btQuaternion(btVector3(0, 1, 0), 0.3f));
    sensor_.setCollisionShape(&sensorShape_);
    sensor_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    sensor_.forceActivationState(DISABLE_DEACTIVATION);
    world_->addCollisionObject(&sensor_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  ~Scene() {
    world_->removeCollisionObject(&sensor_);
    for (auto& body : bodies_) world_->removeRigidBody(body.get());
  }

  void step(int n) {
    if (n == 150) boxes_.push_back(addBody(1, btVector3(2, 3, 0.3f), btVector3(0.4f, 0.4f, 0.4f)));
    if (n == 200) world_->removeRigidBody(boxes_[1]);
    const bool pushing = n >= 100 && (n < 170 || n >= 230);  // the stack is asleep by step 100
    if (pushing) {
      btTransform at = pusher_->getWorldTransform();
      at.getOrigin() += btVector3(0.05f, 0, 0);
      pusher_->setWorldTransform(at);
      sensor_.setWorldTransform(at);
    }
    world_->stepSimulation(kStep, 0);
  }

  std::vector<btTransform> poses() const {
    std::vector<btTransform> all;
    for (const auto& body : bodies_) all.push_back(body->getWorldTransform());
    return all;
  }
  std::vector<btVector3> velocities() const {
    std::vector<btVector3> all;
    for (const auto& body : bodies_) {
      all.push_back(body->getLinearVelocity());
      all.push_back(body->getAngularVelocity());
    }
    return all;
  }
  int pairs() { return broadphase_.getOverlappingPairCache()->getNumOverlappingPairs(); }
  int manifolds() { return dispatcher_.getNumManifolds(); }

 private:
  // Flags are set before the body joins, as the engine does: it takes a body out to change them.
  btRigidBody* addBody(btScalar mass, btVector3 at, btVector3 half, int flags = 0,
                       btQuaternion turn = btQuaternion::getIdentity()) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
    info.m_startWorldTransform = btTransform(turn, at);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& body = *bodies_.back();
    body.setCollisionFlags(body.getCollisionFlags() | flags);
    if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) body.forceActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(&body);
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<DynamicsWorld> world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> boxes_;
  btRigidBody* pusher_ = nullptr;
  btBoxShape sensorShape_{btVector3(1, 1, 1)};
  btCollisionObject sensor_;
};

bool sameBits(const btTransform& a, const btTransform& b) {
  btTransformFloatData da, db;
  a.serializeFloat(da);
  b.serializeFloat(db);
  return std::memcmp(&da, &db, sizeof da) == 0;
}

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

TEST(LeanDynamicsWorld, SimulatesBitForBitAsTheStockWorld) {
  Scene<btDiscreteDynamicsWorld> stock;
  Scene<LeanDynamicsWorld> lean;
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE(testing::Message() << "step " << n);
    stock.step(n);
    lean.step(n);
    ASSERT_EQ(stock.pairs(), lean.pairs());
    ASSERT_EQ(stock.manifolds(), lean.manifolds());
    const auto expected = stock.poses(), got = lean.poses();
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_TRUE(sameBits(expected[i], got[i])) << "body " << i;
    const auto expectedSpeeds = stock.velocities(), gotSpeeds = lean.velocities();
    for (std::size_t i = 0; i < expectedSpeeds.size(); ++i)
      ASSERT_TRUE(sameBits(expectedSpeeds[i], gotSpeeds[i])) << "body " << i / 2 << (i % 2 ? " spin" : " velocity");
  }
}

}  // namespace
}  // namespace hs::test
