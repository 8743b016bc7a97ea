#include "game/driving/StuntTrigger.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(StuntTrigger);

void StuntTrigger::reflect(Reflector& r) {
  r.field("SpeedThreshold", SpeedThreshold, Range::nonNegative(kMaxContentSpeed));
  r.field("Max_StuntTime", Max_StuntTime);
  r.field("Min_StuntTime", Min_StuntTime);
  r.field("StuntSpeed", StuntSpeed, Range::nonNegative(kMaxContentSpeed));
  r.field("isJumpAngleLevel", isJumpAngleLevel);
}

float StuntTrigger::StuntDuration(float speed) const {
  const float threshold = float(SpeedThreshold);
  return Min_StuntTime + (Max_StuntTime - Min_StuntTime) * (speed - threshold) / (220.0f - threshold);
}

}  // namespace hs
