#pragma once
// A stunt ramp's take-off volume (tag "JumpStunt"). A car leaving it at SpeedThreshold or
// faster flies a stunt that lasts longer the faster it left; an Angle-mode ramp starts the
// jump measurement instead.

#include "engine/core/component.h"

namespace hs {

class StuntTrigger : public Component {
  HS_COMPONENT(StuntTrigger)
 public:
  int SpeedThreshold = 0;      // speed units
  float Max_StuntTime = 0.0f;  // seconds, at speed 220
  float Min_StuntTime = 0.0f;  // seconds, at SpeedThreshold
  int StuntSpeed = 0;          // whole turns of the main rotation
  bool isJumpAngleLevel = false;

  // Linear in the take-off speed and not clamped: faster than 220 lasts past Max_StuntTime.
  float StuntDuration(float speed) const;
  // Called when a stunt starts.
  virtual void OnStuntTrigger() {}

  void reflect(Reflector& r) override;
};

}  // namespace hs
