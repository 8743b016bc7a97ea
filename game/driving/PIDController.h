#pragma once
// The ride-height controller of a hover car: a clamped PID whose integral and last error are
// never reset, so a landing differentiates against the error stored before take-off.

#include "engine/content/reflect.h"

namespace hs {

class PIDController {
 public:
  float pCoeff = 0.8f;
  float iCoeff = 0.0002f;
  float dCoeff = 0.2f;
  float minimum = -1.0f;
  float maximum = 1.0f;
  float integral = 0.0f;          // running integral of the error
  float lastProportional = 0.0f;  // error of the previous call

  // One controller update over a physics step of `dt` seconds.
  float Seek(float seekValue, float currentValue, float dt);

  void reflect(Reflector& r);
};

}  // namespace hs
