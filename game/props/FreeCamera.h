#pragma once
// A free-flying camera for looking round a level while building it: W/S/A/D (or the arrows)
// fly, E and Q rise and sink, the mouse looks, the wheel zooms. The pointer stays locked to
// the window unless left Alt is held, so the overlay's other controls can still be reached.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class FreeCamera : public Component {
  HS_COMPONENT(FreeCamera)
 public:
  static constexpr float kMinFieldOfView = 5.0f;
  static constexpr float kMaxFieldOfView = 150.0f;

  float MoveSpeed = 0.5f;               // metres per frame at full input
  float MoveAccelerationSpeed = 2.0f;   // change of velocity per second
  float RotateSpeed = 0.2f;             // degrees per pixel of mouse movement
  Vec3 Velocity{0.0f};                  // metres per frame, in the camera's own axes
  Vec3 MousePos{0.0f};                  // the last pointer position

  void reflect(Reflector& r) override;
  void onEnable() override;   // takes over from the camera the player looked through
  void update() override;
  void onDisable() override;  // hands the pointer back
  void Toggle();              // switches its object on or off
};

}  // namespace hs
