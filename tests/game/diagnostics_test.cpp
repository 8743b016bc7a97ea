// The debug diagnostics: the frame-rate limiter on a clock the test owns, the two frame-rate
// labels, and the fly camera's controls.

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/ui/text.h"
#include "game/props/FPSCounter.h"
#include "game/props/Fps.h"
#include "game/props/FrameRateManager.h"
#include "game/props/FreeCamera.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hs::test {
namespace {

// Real time that moves only when the limiter looks at it (a spin's few microseconds), sleeps,
// or the test says a frame took so long.
class FakeClock final : public LimiterClock {
 public:
  double t = 1000.0;
  std::vector<long> sleeps;  // milliseconds asked for
  double now() override { return t += 1e-5; }
  void sleep(std::chrono::milliseconds d) override {
    sleeps.push_back(long(d.count()));
    t += double(d.count()) / 1000.0;
  }
};

struct LimitedWorld {
  LimitedWorld() {
    w.load(R"({"objects": [{"name": "Limiter", "components": [{"type": "FrameRateManager", "TargetFrameRate": 60}]}]})");
    limiter = w.object("Limiter").getComponent<FrameRateManager>();
    limiter->clock = clock;
    limiter->currentFrameTime = clock->t;
  }
  // Runs one frame whose work takes `work` seconds; returns when the next frame may start.
  double frame(double work) {
    clock->t += work;
    w.step();
    return clock->t;
  }
  TestWorld w;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  FrameRateManager* limiter = nullptr;
};

TEST(FrameRateManager, FramesOfFiveMillisecondsStartEverySixtiethOfASecond) {
  LimitedWorld lw;
  EXPECT_EQ(lw.w->system<Application>().targetFrameRate(), 9999);  // the app loop leaves the pacing to it
  double start = lw.clock->t;
  for (int i = 0; i < 5; ++i) {
    const double next = lw.frame(0.005);
    EXPECT_NEAR(next - start, 1.0 / 60.0, 5e-5) << "frame " << i;
    start = next;
  }
  // 11.7 ms left each time: 1.7 ms to sleep, cut to whole milliseconds; the last 10 ms spun.
  EXPECT_EQ(lw.clock->sleeps, std::vector<long>(5, 1));
}

TEST(FrameRateManager, AfterAStallTheNextFrameIsPacedRatherThanRushed) {
  LimitedWorld lw;
  lw.frame(0.005);
  const double afterStall = lw.frame(2.0);  // a level loading
  const double next = lw.frame(0.005);
  EXPECT_NEAR(next - afterStall, 1.0 / 60.0, 5e-5);
}

// Half-second periods of real time, whatever the game's time scale.
TEST(FPSCounter, CountsFramesPerSecondOfRealTime) {
  struct Case {
    double frameTime;
    float timeScale;
    int fps;
  };
  for (const Case c : {Case{1.0 / 60.0, 1.0f, 60}, Case{1.0 / 30.0, 1.0f, 30}, Case{1.0 / 30.0, 0.0f, 30}}) {
    SCOPED_TRACE(c.fps);
    TestWorld w;
    w.load(R"({"objects": [{"name": "Counter", "components": [{"type": "Text"}, {"type": "FPSCounter"}]}]})");
    w->time().timeScale = c.timeScale;
    w.step(int(2.1 / c.frameTime), c.frameTime);
    const std::string& label = w.object("Counter").getComponent<ui::Text>()->text;
    ASSERT_TRUE(label.ends_with(" FPS")) << label;
    EXPECT_NEAR(std::stoi(label), c.fps, 2) << label;
  }
}

TEST(Fps, ShowsTheFrameRateAtFullSpeedAndPauseOtherwise) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Label", "components": [{"type": "Text"}, {"type": "Fps"}]}]})");
  Fps& fps = *w.object("Label").getComponent<Fps>();
  const std::string& shown = w.object("Label").getComponent<ui::Text>()->text;
  w.step(10, 0.02);
  EXPECT_EQ(fps.label, "50");
  EXPECT_EQ(shown, "50");
  w->time().timeScale = 0.3f;  // slow motion
  w.step(80, 0.02);
  EXPECT_EQ(fps.label, "Pause");
  EXPECT_EQ(shown, "Pause");
}

struct FlyingWorld {
  FlyingWorld() {
    w.load(R"({"objects": [{"name": "Fly", "components": [{"type": "Camera", "fieldOfView": 60},
      {"type": "FreeCamera", "MoveSpeed": 0.5, "MoveAccelerationSpeed": 1000, "RotateSpeed": 0.1}]}]})");
    fly = &w.object("Fly");
  }
  TestWorld w;
  InputInjector input{w->system<Input>()};
  GameObject* fly = nullptr;
};

TEST(FreeCamera, ERisesAndQSinksAtAThirdOfTheSpeedAndWFliesForward) {
  FlyingWorld f;
  f.input.keyDown(Key::E);
  f.w.step(10);
  EXPECT_NEAR(f.fly->transform().position().y, 10 * 0.5f * 0.3f, 1e-4f);
  f.input.keyUp(Key::E);
  f.input.keyDown(Key::Q);
  f.w.step(10);
  EXPECT_NEAR(f.fly->transform().position().y, 0.0f, 1e-4f);
  f.input.keyUp(Key::Q);
  f.input.keyDown(Key::W);
  f.w.step(5);
  EXPECT_NEAR(f.fly->transform().position().z, 5 * 0.5f, 1e-4f);
}

TEST(FreeCamera, MouseTurnsWithoutRollAndTheWheelZoomsWithinItsLimits) {
  FlyingWorld f;
  f.input.pointerMove({400, 300});
  f.w.step();
  struct Move {
    Vec2 to;
    Vec3 euler;
  };
  // y grows down the screen: moving the mouse up looks up.
  for (const Move m : {Move{{500, 300}, {0, 10, 0}}, Move{{500, 200}, {350, 0, 0}}}) {
    f.fly->transform().setRotation(Quat(1, 0, 0, 0));
    f.input.pointerMove(m.to);
    f.w.step();
    const Vec3 euler = f.fly->transform().eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(euler[i], m.euler[i], 0.01f) << i;
  }
  f.input.pointerMove({700, 500});  // both at once: turned and tilted, never rolled
  f.w.step();
  EXPECT_NEAR(f.fly->transform().eulerAngles().z, 0.0f, 0.01f);

  Camera& camera = *f.fly->getComponent<Camera>();
  for (auto [scroll, fov] : {std::pair{30.0f, 90.0f}, std::pair{500.0f, 150.0f}, std::pair{-1000.0f, 5.0f}}) {
    f.input.wheel({0, scroll});
    f.w.step();
    EXPECT_FLOAT_EQ(camera.fieldOfView, fov) << scroll;
  }
}

}  // namespace
}  // namespace hs::test
