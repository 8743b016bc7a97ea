#include "game/props/FrameRateManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/sequence/wait.h"

#include <thread>

namespace hs {

HS_REGISTER_COMPONENT(FrameRateManager);

namespace {

constexpr double kSpinSeconds = 0.01;  // before the moment: a sleep's overshoot is worse than spinning

class SystemLimiterClock final : public LimiterClock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

std::shared_ptr<LimiterClock> systemLimiterClock() { return std::make_shared<SystemLimiterClock>(); }

void FrameRateManager::reflect(Reflector& r) {
  r.field("MaxRate", MaxRate, Range{1, 100000});
  r.field("TargetFrameRate", TargetFrameRate, Range{1, 1000});
}

void FrameRateManager::awake() {
  // Vsync would pace the frames first and the app's own limiter second: neither may.
  if (platform::Window* window = world().system<Renderer>().window()) window->setVsync(false);
  world().system<Application>().setTargetFrameRate(MaxRate);
  currentFrameTime = clock->now();
  startSequence(LimitFrames());
}

Sequence FrameRateManager::LimitFrames() {
  for (;;) {
    co_await wait::endOfFrame();
    HoldFrame();
  }
}

void FrameRateManager::HoldFrame() {
  const double period = 1.0 / double(TargetFrameRate);
  currentFrameTime += period;
  const double now = clock->now();
  // After a stall (a level loading) the frames would otherwise race through every period
  // they missed: the count starts over from now instead.
  if (currentFrameTime + period < now) currentFrameTime = now;
  const double sleepFor = currentFrameTime - now - kSpinSeconds;
  if (sleepFor > 0.0) clock->sleep(std::chrono::milliseconds(std::int64_t(sleepFor * 1000.0)));
  while (clock->now() < currentFrameTime) {
  }
}

}  // namespace hs
