#include "game/props/Fps.h"

#include "engine/core/world.h"
#include "engine/sequence/wait.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(Fps);

namespace {

constexpr double kSettle = 0.1;      // game seconds before sampling
constexpr double kBetween = 0.5;     // game seconds between samples

}  // namespace

void Fps::start() { startSequence(Sample()); }

Sequence Fps::Sample() {
  auto* shown = getComponent<ui::Text>();
  for (;;) {
    if (world().time().timeScale == 1.0f) {
      co_await wait::seconds(kSettle);
      count = 1.0f / world().time().deltaTime;
      // nearbyint: a tie goes to the even number.
      label = std::to_string(int(std::nearbyint(count)));
    } else {
      label = "Pause";
    }
    if (shown) shown->text = label;
    co_await wait::seconds(kBetween);
  }
}

}  // namespace hs
