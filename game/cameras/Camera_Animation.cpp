#include "game/cameras/Camera_Animation.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace hs {

HS_REGISTER_COMPONENT(Camera_Animation);

namespace {
constexpr float kLegSeconds = 10.0f;  // one move, far longer than the two waits between moves
}

void Camera_Animation::reflect(Reflector& r) {
  r.field("cinematicPos", cinematicPos);
  r.field("i", i, Range::nonNegative(1e6));
  r.field("waitTimeStart", waitTimeStart, Range::nonNegative(600.0));
  r.field("waitTimeEnd", waitTimeEnd, Range::nonNegative(600.0));
}

void Camera_Animation::onEnable() { drifting = startSequence(drift()); }

// Whatever moves are under way end where they were going, so the camera is left at a
// viewpoint rather than somewhere in between.
void Camera_Animation::onDisable() {
  world().system<TweenSystem>().completeTweensOf(transform());
  stopSequence(drifting);
}

Sequence Camera_Animation::drift() {
  const bool firstPass = !waitsPrepared;
  waitsPrepared = true;
  if (firstPass) co_await wait::nextFrame();
  else co_await wait::seconds(waitTimeStart);
  TweenSystem& tweens = world().system<TweenSystem>();
  while (!cinematicPos.empty()) {
    if (i >= int(cinematicPos.size())) i = 0;
    if (const GameObject* to = cinematicPos[i].get()) {
      tweens.moveTo(transform(), to->transform().position(), kLegSeconds).setEase(Ease::Linear);
      tweens.rotateTo(transform(), to->transform().eulerAngles(), kLegSeconds).setEase(Ease::Linear);
    }
    co_await wait::seconds(waitTimeEnd);
    i = i + 1 < int(cinematicPos.size()) ? i + 1 : 0;
    co_await wait::seconds(waitTimeStart);
  }
}

}  // namespace hs
