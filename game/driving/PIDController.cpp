/*
 * Turns the gap between a wanted and a measured value into a bounded correction, carrying the
 * error sum and last error between calls.
 */
#include "game/driving/PIDController.h"

#include <algorithm>

namespace hs {

float PIDController::Seek(float seekValue, float currentValue, float dt) {
  float error = seekValue - currentValue;
  integral += error * dt;
  // Divides by dt, so dt must be above zero.
  float derivative = (error - lastProportional) / dt;
  lastProportional = error;
  return std::clamp(pCoeff * error + iCoeff * integral + dCoeff * derivative, minimum, maximum);
}

void PIDController::reflect(Reflector& r) {
  r.field("pCoeff", pCoeff);
  r.field("iCoeff", iCoeff);
  r.field("dCoeff", dCoeff);
  r.field("minimum", minimum);
  r.field("maximum", maximum);
  r.field("integral", integral);
  r.field("lastProportional", lastProportional);
}

}  // namespace hs
