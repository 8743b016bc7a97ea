// Frame time of a level-sized scene drawn at 1280 x 720: about 50 000 triangles in 200
// objects at High quality (a track loop, crates, ramps, pillars, domes), linear fog and two
// particle systems, with a camera circling the level; the argument is the quality level. A frame is World::frame (the render pass
// included), the swap and glFinish, so the software rasteriser's work is all counted.
// Run under Xvfb (xvfb-run -a -s '-screen 0 1280x720x24'); without a display it says so.

#include "bench/bench_folder.h"
#include "engine/runtime/engine_world.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace hs {
namespace {

constexpr float kTrackRadius = 120.0f;

MeshRenderer& addMesh(World& world, const char* name, Vec3 at, MeshShape shape, Vec3 size, Color color) {
  GameObject& o = world.createObject(name);
  o.transform().setPosition(at);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh.shape = shape;
  r.mesh.size = size;
  r.material.color = color;
  return r;
}

// A wavy loop with a cambered road, kerbs and barriers: 16 profile segments over 800 path
// points.
void addTrack(World& world) {
  MeshRenderer& track = addMesh(world, "Track", Vec3(0), MeshShape::Strip, Vec3(1), Color{0.3f, 0.3f, 0.32f, 1});
  track.mesh.profile = {{-7.5f, 1.2f}, {-7.5f, 0.3f}, {-7, 0.3f}, {-7, 0}};
  for (int i = 0; i <= 10; ++i) {
    float x = -6.0f + 1.2f * float(i);
    track.mesh.profile.emplace_back(x, 0.1f * (1.0f - (x / 6.0f) * (x / 6.0f)));
  }
  for (Vec2 p : {Vec2(7, 0), Vec2(7, 0.3f), Vec2(7.5f, 0.3f)}) track.mesh.profile.push_back(p);
  for (int i = 0; i < 800; ++i) {
    float a = 2.0f * kPi * float(i) / 799.0f;
    float r = kTrackRadius + 15.0f * std::sin(a * 5.0f);
    track.mesh.path.emplace_back(r * std::cos(a), 1.5f + 1.5f * std::sin(a * 3.0f), r * std::sin(a));
  }
}

void buildLevel(World& world) {
  world.createScene("RenderBench");
  auto& fog = world.createObject("Settings").addComponent<RenderSettings>();
  fog.fog = {FogMode::Linear, Color{0.62f, 0.7f, 0.78f, 1}, 60.0f, 400.0f, 0.0f};
  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(Vec3(50, 30, 0));
  sun.addComponent<DirectionalLight>();

  addMesh(world, "Ground", Vec3(0), MeshShape::Plane, Vec3(800, 0, 800), Color{0.25f, 0.5f, 0.22f, 1});
  addTrack(world);
  // 199 props on rings inside and outside the track.
  for (int i = 0; i < 199; ++i) {
    float a = float(i) * 2.39996f;  // golden angle: spread evenly without lining up
    float r = 40.0f + float(i % 7) * 30.0f;
    Vec3 at(r * std::cos(a), 0, r * std::sin(a));
    switch (i % 6) {
      case 0: case 1: case 2:
        addMesh(world, "Crate", at + Vec3(0, 1, 0), MeshShape::Box, Vec3(2), Color{0.7f, 0.5f, 0.3f, 1});
        break;
      case 3:
        addMesh(world, "Ramp", at + Vec3(0, 1.5f, 0), MeshShape::Wedge, Vec3(6, 3, 10), Color{0.8f, 0.8f, 0.2f, 1});
        break;
      case 4:
        addMesh(world, "Pillar", at + Vec3(0, 6, 0), MeshShape::Cylinder, Vec3(3, 12, 3), Color{0.6f, 0.6f, 0.65f, 1});
        break;
      default:
        addMesh(world, "Dome", at, MeshShape::Sphere, Vec3(10), Color{0.3f, 0.5f, 0.9f, 1});
    }
  }
  for (float x : {-20.0f, 20.0f}) {
    GameObject& o = world.createObject("Exhaust");
    o.transform().setPositionAndRotation(Vec3(x, 2, 0), eulerToQuat(Vec3(-60, 0, 0)));
    auto& p = o.addComponent<ParticleSystem>();
    p.rate = 150.0f;
    p.startLifetime = 2.0f;
    p.startSpeed = 6.0f;
    p.gravity = Vec3(0, -3, 0);
    p.startColor = Color{1, 0.6f, 0.2f, 1};
    p.endColor = Color{0.4f, 0.4f, 0.4f, 0};
  }
  auto& camera = world.createObject("Camera").addComponent<Camera>();
  camera.farClip = 800.0f;
  camera.clearColor = fog.fog.color;
}

void BM_LevelFrame(benchmark::State& state) {
  std::unique_ptr<platform::Window> window;
  try {
    window = platform::Window::open({.title = "render bench", .width = 1280, .height = 720, .resizable = false,
                                     .vsync = false});
  } catch (const platform::WindowError& e) {
    state.SkipWithError((std::string("skipped: no display for a window: ") + e.what()).c_str());
    return;
  }
  std::filesystem::path data = hs::bench::dataFolder("hoverstunt-render-bench");
  std::unique_ptr<World> made = makeWorld({.dataFolder = data});
  World& world = *made;
  Renderer& renderer = world.system<Renderer>();
  renderer.useWindow(*window);
  renderer.setQuality(QualityLevel(state.range(0)));
  buildLevel(world);
  Transform& eye = world.find("Camera")->transform();

  int frame = 0;
  auto step = [&] {
    float a = float(frame++) * 0.004f;
    eye.setPosition(Vec3(170.0f * std::cos(a), 45.0f, 170.0f * std::sin(a)));
    eye.lookAt(Vec3(0, 0, 0));
    world.frame(1.0 / 60.0);
    window->swapBuffers();
    glFinish();
  };
  for (int i = 0; i < 30; ++i) step();  // uploads and the particles' first seconds

  std::vector<double> ms;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  double median = ms[ms.size() / 2];
  int sceneTriangles = 0;
  for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) sceneTriangles += r->currentMesh()->triangleCount();
  state.counters["median_ms"] = median;
  state.counters["fps"] = 1000.0 / median;
  state.counters["scene_tris"] = sceneTriangles;
  state.counters["drawn_tris"] = renderer.stats().triangles;
  state.counters["draws"] = renderer.stats().drawCalls;
  world.sendApplicationQuit();
  hs::bench::clear(data);
}
BENCHMARK(BM_LevelFrame)->ArgName("quality")->Arg(2)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
