// Frame time with 3200 props in view at 1280 x 720 at High: the crates and barrels of the prop
// stack template (each a kinematic body with its collider and hit sound, as levels carry
// them), copied in turn onto a 50 x 64 grid on a ground plane under a sunlit sky, all in front
// of a camera that looks down over them and drifts a little, so the shadow map and the
// near-to-far order change every frame. A frame is World::frame (physics, game, render), the
// swap and glFinish, so the software rasteriser's work is all counted. Prints the median, the
// 95th percentile, the processor time of all threads per frame (the figure to compare on a
// busy machine) and of the main thread alone (the game, and the software rasteriser's vertex
// stage, which runs on the thread that draws), with the goal: 60 frames a second. The argument Low or Medium measures that
// level instead of High.
// Run under Xvfb (xvfb-run -a -s '-screen 0 1280x720x24'); without a display it says so.

#include "bench/bench_folder.h"
#include "bench/bench_window.h"
#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_world.h"

#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace hs {
namespace {

constexpr int kColumns = 50, kRows = 64;  // 3200 props
constexpr float kSpacing = 2.5f;
constexpr int kWarmUpFrames = 30, kMeasuredFrames = 300;
constexpr double kGoalMs = 1000.0 / 60.0;

double processorMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

std::vector<const GameObject*> propKinds(World& world) {
  const GameObject& stack = world.system<ContentLibrary>().templateObject("templates/props/prop-stack.json");
  const GameObject* props = stack.find("Props");
  if (!props) throw std::runtime_error("templates/props/prop-stack.json: no Props object");
  std::vector<const GameObject*> kinds;
  for (const Transform* child : props->transform().children()) kinds.push_back(&child->gameObject());
  return kinds;
}

void buildScene(World& world) {
  world.createScene("PropsBench");
  auto& look = world.createObject("Settings").addComponent<RenderSettings>();
  look.sky.mode = SkyMode::Procedural;
  look.fog = {FogMode::Linear, Color{0.66f, 0.74f, 0.82f, 1}, 150.0f, 600.0f, 0.0f};
  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(Vec3(50, 30, 0));
  sun.addComponent<DirectionalLight>();
  GameObject& ground = world.createObject("Ground");
  auto& plane = ground.addComponent<MeshRenderer>();
  plane.mesh.shape = MeshShape::Plane;
  plane.mesh.size = Vec3(600, 0, 600);
  plane.material.color = Color{0.3f, 0.45f, 0.25f, 1};

  const std::vector<const GameObject*> kinds = propKinds(world);
  const float left = -0.5f * kSpacing * float(kColumns - 1);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int n = row * kColumns + column;
      const GameObject& kind = *kinds[std::size_t(n) % kinds.size()];
      const Vec3 at(left + kSpacing * float(column), kind.transform().localPosition().y, kSpacing * float(row));
      world.instantiate(kind, at, eulerToQuat(Vec3(0, float(n * 37 % 360), 0)));
    }
  auto& camera = world.createObject("Camera").addComponent<Camera>();
  camera.farClip = 600.0f;
}

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  using namespace hs;
  QualityLevel quality = QualityLevel::High;
  for (QualityLevel q : {QualityLevel::Low, QualityLevel::Medium})
    if (argc > 1 && std::string_view(argv[1]) == enumNames(q)[int(q)]) quality = q;
  log::setLevel(log::Level::Error);
  const std::unique_ptr<platform::Window> window = hs::bench::openWindow("props bench");
  if (!window) return 0;
  const auto data = hs::bench::dataFolder("hoverstunt-props-bench");
  hs::bench::clear(data);
  std::filesystem::create_directories(data);
  {
    std::unique_ptr<World> made = makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = false,
                                             .audio = {}, .quality = int(quality)});
    World& world = *made;
    Renderer& renderer = world.system<Renderer>();
    renderer.useWindow(*window);
    renderer.setQuality(quality);
    buildScene(world);
    Transform& eye = world.find("Camera")->transform();

    int frame = 0;
    auto step = [&] {
      const float sway = 6.0f * std::sin(float(frame++) * 0.01f);
      eye.setPosition(Vec3(sway, 60.0f, -60.0f));
      eye.lookAt(Vec3(sway * 0.5f, 0.0f, 80.0f));
      window->pumpEvents();
      world.frame(1.0 / 60.0);
      window->swapBuffers();
      glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    std::vector<double> ms;
    const double cpuStarted = processorMs(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStarted = processorMs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kMeasuredFrames; ++i) {
      const auto started = std::chrono::steady_clock::now();
      step();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    const double cpu = (processorMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStarted) / kMeasuredFrames;
    const double mainThread = (processorMs(CLOCK_THREAD_CPUTIME_ID) - mainStarted) / kMeasuredFrames;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100];
    const RenderStats& s = renderer.stats();
    std::printf("%d props in view at 1280x720 %s: median %.2f ms, p95 %.2f ms, cpu %.1f ms a frame, of which the main "
                "thread %.1f ms (%d drawn, %d culled, %d triangles, %d shadow casters); goal: median <= %.1f ms (60 "
                "fps), %s\n",
                kColumns * kRows, std::string(enumNames(quality)[int(quality)]).c_str(), median, p95, cpu, mainThread,
                s.drawCalls, s.culled, s.triangles, s.shadowCasters, kGoalMs,
                median <= kGoalMs ? "met" : "missed");
    world.sendApplicationQuit();
  }
  hs::bench::clear(data);
  return 0;
}
