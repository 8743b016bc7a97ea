/*
 * Loads a stunt ramp's settings, refuses a threshold that would break the duration formula, and
 * turns take-off speed into stunt time.
 */
#include "game/driving/StuntTrigger.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(StuntTrigger);

void StuntTrigger::reflect(Reflector& r) {
  r.field("SpeedThreshold", SpeedThreshold, Range::nonNegative(kMaxContentSpeed));
  r.field("Max_StuntTime", Max_StuntTime);
  r.field("Min_StuntTime", Min_StuntTime);
  r.field("StuntSpeed", StuntSpeed, Range::nonNegative(kMaxContentSpeed));
  r.field("isJumpAngleLevel", isJumpAngleLevel);
}

void StuntTrigger::awake() {
  // Angle-mode ramps are exempt from the threshold check.
  if (isJumpAngleLevel || float(SpeedThreshold) < kFullStuntSpeed) return;
  throw ContentError(gameObject().path() + ": SpeedThreshold " + std::to_string(SpeedThreshold) +
                     " leaves no speeds for the stunt time to grow over; it must be below " +
                     std::to_string(int(kFullStuntSpeed)));
}

float StuntTrigger::StuntDuration(float speed) const {
  const float threshold = float(SpeedThreshold);
  // With times of 1 to 3 seconds and a threshold of 120, leaving at 170 gives 1 + 2 * 50 / 100 = 2
  // seconds.
  return Min_StuntTime + (Max_StuntTime - Min_StuntTime) * (speed - threshold) / (kFullStuntSpeed - threshold);
}

}  // namespace hs
