#pragma once
// The countdown that opens a level: a camera flies round the car on its start while "3", "2",
// "1" and "GO" appear a second apart; 4 s after it was created the chase camera takes the
// view from where the countdown camera left it and play starts. Created by the level build
// from the gameplay manager's Start_Cine_Obj; its skip button ends it at once.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"

#include <vector>

namespace hs {

class CarCameraScript;
class CarController_ZR;
class RaceManager_ZR;

class StartAnim : public Component {
  HS_COMPONENT(StartAnim)
 public:
  static constexpr float kFirstStep = 0.5f;  // seconds to the first step
  static constexpr float kStepGap = 1.0f;    // between steps
  static constexpr float kLastStep = 0.5f;   // from the last step to play

  static StartAnim* instacne(World& world) { return ClassInstance<StartAnim>::get(world); }

  Ref<GameObject> Cam_Parent;           // holds the countdown camera; put on the spawn point
  Ref<GameObject> Cam;                  // the countdown camera, moved by its animator
  std::vector<Ref<GameObject>> Count;   // the four steps, shown in order
  // From the gameplay manager.
  Ref<CarCameraScript> MainCameraGame;
  Ref<RaceManager_ZR> RM;
  Ref<CarController_ZR> CC;

  // The countdown's end: the chase camera takes over, play starts, the countdown goes.
  void EndCinamatics();
  // The skip button: play starts at once.
  void Skip();

  void reflect(Reflector& r) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  Sequence Countdown();
};

}  // namespace hs
