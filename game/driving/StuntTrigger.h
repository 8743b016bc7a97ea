#pragma once
// A stunt ramp's take-off volume (tag "JumpStunt"). A car leaving it at SpeedThreshold or
// faster flies a stunt that lasts longer the faster it left; an Angle-mode ramp starts the
// jump measurement instead.

#include "engine/core/component.h"

namespace hs {

class StuntTrigger : public Component {
  HS_COMPONENT(StuntTrigger)
 public:
  static constexpr float kFullStuntSpeed = 220.0f;  // speed units: a stunt lasts Max_StuntTime

  // Speed units; a stunt ramp's must be below kFullStuntSpeed (checked when it is built).
  int SpeedThreshold = 0;
  float Max_StuntTime = 0.0f;  // seconds, at kFullStuntSpeed
  float Min_StuntTime = 0.0f;  // seconds, at SpeedThreshold
  int StuntSpeed = 0;          // whole turns of the main rotation
  bool isJumpAngleLevel = false;

  // Linear in the take-off speed and not clamped: faster than kFullStuntSpeed lasts past
  // Max_StuntTime.
  float StuntDuration(float speed) const;
  // Called when a stunt starts.
  virtual void OnStuntTrigger() {}

  void reflect(Reflector& r) override;
  // Throws ContentError, naming the ramp, for a stunt ramp whose threshold is not below
  // kFullStuntSpeed: the duration would divide by zero or shrink as the car goes faster.
  void awake() override;
};

}  // namespace hs
