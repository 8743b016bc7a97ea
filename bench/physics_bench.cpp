// One physics step of a race: hover cars (a box body each) over a 20 000-triangle track,
// each casting four rays down from its corners and pushing on springs, as a hover-car
// controller does every fixed step. Time per iteration is time per step.
// The same with 3200 still kinematic props (crates on a grid beside the cars, as a level's
// prop stacks wait until something knocks them): what the props cost while nothing moves them.

#include "engine/runtime/engine_world.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace hs {
namespace {

constexpr float kStep = 0.02f;
constexpr int kCarLayer = 9;
constexpr std::uint32_t kGround = kAllLayers & ~(1u << kCarLayer);
constexpr float kRideHeight = 1.5f;

float hills(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.05f); }

// A 100 x 100 grid of 4 m quads: 20 000 triangles over 400 m square.
void buildTrack(World& world) {
  constexpr int kCells = 100;
  constexpr float kCell = 4.0f;
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      float px = (x - kCells / 2) * kCell, pz = (z - kCells / 2) * kCell;
      vertices.emplace_back(px, hills(px, pz), pz);
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      std::uint32_t corner = z * (kCells + 1) + x, above = corner + kCells + 1;
      indices.insert(indices.end(), {corner, above, corner + 1, corner + 1, above, above + 1});
    }
  world.createObject("Track").addComponent<MeshCollider>().setMesh(std::move(vertices), std::move(indices));
}

struct HoverCar {
  RigidBody* body;
  Vec3 start;
  Quat heading;
};

// Cars on a starting grid, eight abreast 6 m apart, rows 10 m apart, all facing the same
// way: they then drive the same wide circle side by side and keep their spacing, as a field
// does (a ring packs large fields into one heap).
std::vector<HoverCar> placeCars(World& world, int count) {
  constexpr int kAbreast = 8;
  constexpr float kSide = 6.0f, kRow = 10.0f;
  const int rows = (count + kAbreast - 1) / kAbreast;
  std::vector<HoverCar> cars;
  for (int i = 0; i < count; ++i) {
    const int row = i / kAbreast, column = i % kAbreast;
    Vec3 at((float(column) - 0.5f * float(kAbreast - 1)) * kSide, 0.0f, (float(row) - 0.5f * float(rows - 1)) * kRow);
    at.y = hills(at.x, at.z) + kRideHeight + 0.3f;
    GameObject& car = world.createObject("Car");
    car.setLayer(kCarLayer);
    const Quat heading(1.0f, 0.0f, 0.0f, 0.0f);
    car.transform().setPositionAndRotation(at, heading);
    auto& body = car.addComponent<RigidBody>();
    body.setMass(800.0f);
    body.setDrag(0.5f);
    body.setAngularDrag(2.0f);
    car.addComponent<BoxCollider>().setSize(Vec3(2.0f, 0.6f, 4.0f));
    cars.push_back({&body, at, heading});
  }
  return cars;
}

// Springs at the four bottom corners, a forward drive, a steady turn and a grip that takes
// out sideways sliding; a car that strays towards the edge over a long run is put back at
// its start. Returns the rays that found ground.
int drive(PhysicsWorld& physics, const HoverCar& hover) {
  RigidBody& car = *hover.body;
  if (glm::length(Vec2(car.position().x, car.position().z)) > 150.0f) {
    car.teleport(hover.start, hover.heading);
    car.setVelocity(Vec3(0.0f));
    car.setAngularVelocity(Vec3(0.0f));
  }
  static const Vec3 kCorners[] = {{-1, -0.3f, -2}, {1, -0.3f, -2}, {-1, -0.3f, 2}, {1, -0.3f, 2}};
  Quat turn = car.rotation();
  Vec3 down = -upOf(turn);
  int grounded = 0;
  for (Vec3 local : kCorners) {
    Vec3 corner = car.position() + turn * local;
    auto hit = physics.raycast(corner, down, 2.0f * kRideHeight, kGround);
    if (!hit) continue;
    ++grounded;
    float squeeze = kRideHeight - hit->distance;
    float closing = glm::dot(car.pointVelocity(corner), down);
    car.addForceAtPosition(-down * (30.0f * squeeze + 3.0f * closing), corner, ForceMode::Acceleration);
  }
  Vec3 right = rightOf(turn);
  car.addForce(-right * (glm::dot(car.velocity(), right) / kStep), ForceMode::Acceleration);
  car.addRelativeForce(Vec3(0, 0, 5), ForceMode::Acceleration);
  car.addRelativeTorque(Vec3(0, 0.3f, 0), ForceMode::Acceleration);
  return grounded;
}

void physicsStep(benchmark::State& state) {
  std::unique_ptr<World> made = makeWorld({});
  World& world = *made;
  buildTrack(world);
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  std::vector<HoverCar> cars = placeCars(world, int(state.range(0)));
  for (int i = 0; i < 100; ++i) {  // settle onto the springs
    for (const HoverCar& car : cars) drive(physics, car);
    physics.fixedStep(kStep);
  }
  std::int64_t rays = 0, grounded = 0;
  for (auto _ : state) {
    for (const HoverCar& car : cars) grounded += drive(physics, car);
    physics.fixedStep(kStep);
    rays += 4 * std::int64_t(cars.size());
  }
  // Near 1 when the cars really ride the track rather than fall or fly off.
  state.counters["groundedRays"] = double(grounded) / double(std::max<std::int64_t>(rays, 1));
  state.counters["usPerCar"] = benchmark::Counter(double(cars.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
  if (cars.size() == 64) state.SetLabel("goal: 64 cars under 250 us a step");
}

// A 50 x 64 grid of crates 2.5 m apart, off to the side of the cars' circle.
void placeStillProps(World& world) {
  constexpr int kColumns = 50, kRows = 64;
  constexpr float kSpacing = 2.5f;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      Vec3 at(200.0f + kSpacing * float(column), 0.0f, kSpacing * float(row));
      at.y = hills(at.x, at.z) + 0.75f;
      GameObject& crate = world.createObject("Crate");
      crate.transform().setPositionAndRotation(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
      auto& body = crate.addComponent<RigidBody>();
      body.setKinematic(true);
      crate.addComponent<BoxCollider>().setSize(Vec3(1.5f));
    }
}

void physicsStepWithStillProps(benchmark::State& state) {
  std::unique_ptr<World> made = makeWorld({});
  World& world = *made;
  buildTrack(world);
  placeStillProps(world);
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  std::vector<HoverCar> cars = placeCars(world, 8);
  for (int i = 0; i < 100; ++i) {
    for (const HoverCar& car : cars) drive(physics, car);
    physics.fixedStep(kStep);
  }
  for (auto _ : state) {
    for (const HoverCar& car : cars) drive(physics, car);
    physics.fixedStep(kStep);
  }
  state.SetLabel("8 cars and 3200 still kinematic props");
}

BENCHMARK(physicsStepWithStillProps)->Unit(benchmark::kMicrosecond);

BENCHMARK(physicsStep)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
