// What drawing bodies between physics steps costs the renderer each frame: the drawn world
// matrix of every mesh (the frame's DrawnShifts, then a look-up per mesh) against reading the
// Transform's own matrix. The scene
// is race-sized: 500 still meshes in 50 groups and the argument's count of moving cars, each
// a body with 10 part meshes below it. Goal: the drawn matrices of a frame under 0.1 ms with
// 8 cars, a small share of a 6.9 ms frame at 144 fps.

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawn_pose.h"
#include "engine/render/mesh_renderer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace hs {
namespace {

std::vector<const Transform*> buildRace(World& world, int cars) {
  world.createScene("DrawnPoseBench");
  std::vector<const Transform*> meshes;
  for (int g = 0; g < 50; ++g) {
    GameObject& group = world.createObject("Props");
    group.transform().setPosition(Vec3(float(g) * 10.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10; ++i) {
      GameObject& prop = world.createObject("Prop", &group);
      prop.addComponent<MeshRenderer>();
      meshes.push_back(&prop.transform());
    }
  }
  for (int c = 0; c < cars; ++c) {
    GameObject& car = world.createObject("Car");
    car.transform().setPosition(Vec3(float(c) * 5.0f, 1.0f, 0.0f));
    auto& body = car.addComponent<RigidBody>();
    body.setUseGravity(false);
    car.addComponent<BoxCollider>();
    body.setVelocity(Vec3(0.0f, 0.0f, 30.0f));
    GameObject& chassis = world.createObject("Body", &car);
    for (int i = 0; i < 10; ++i) {
      GameObject& part = world.createObject("Part", &chassis);
      part.addComponent<MeshRenderer>();
      meshes.push_back(&part.transform());
    }
  }
  // Frames of 1/144 s until a step has moved the cars, and between steps.
  for (int i = 0; i < 4; ++i) world.frame(1.0 / 144.0);
  return meshes;
}

void drawnMatrices(benchmark::State& state) {
  World world;
  const std::vector<const Transform*> meshes = buildRace(world, int(state.range(0)));
  for (auto _ : state) {
    const DrawnShifts shifts = drawnShifts(world);
    for (const Transform* t : meshes) benchmark::DoNotOptimize(shifts.matrix(*t));
  }
  state.counters["meshes"] = double(meshes.size());
}

void transformMatrices(benchmark::State& state) {
  World world;
  const std::vector<const Transform*> meshes = buildRace(world, int(state.range(0)));
  for (auto _ : state)
    for (const Transform* t : meshes) benchmark::DoNotOptimize(t->localToWorldMatrix());
  state.counters["meshes"] = double(meshes.size());
}

BENCHMARK(drawnMatrices)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(transformMatrices)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
