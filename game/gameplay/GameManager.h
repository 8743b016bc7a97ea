#pragma once
// The gameplay scene's hub: every gameplay component reaches the car, its input, the camera
// rig, the HUD and the shared game state through GameManager::Instance(). This first version
// carries what driving needs; the level flow joins it with the race.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace hs {

class CarCameraScript;
class CarController_ZR;
class GlobalManager;
class GP_UIManager;
class PlayerInput;

class GameManager : public Component {
  HS_COMPONENT(GameManager)
 public:
  static GameManager* Instance() { return ClassInstance<GameManager>::get(); }

  bool IsGamePlayHalted = false;  // driving frozen: before the start, after the end, in the revive offer
  Ref<GlobalManager> globalManager;
  Ref<CarCameraScript> _camera_Parent;
  Ref<GP_UIManager> UI;
  float Nitrous = 1.0f;           // the nitro tank, 0..1, shared with the nitro zones
  float PlusSpeedforCam = 0.0f;   // the player's acceleration ramp, for the chase camera
  Ref<CarController_ZR> PlayerCar;
  Ref<PlayerInput> Input;

  void GetCarReference(CarController_ZR& car);

  void reflect(Reflector& r) override;
  void awake() override;
  void onDestroy() override;
};

}  // namespace hs
