#pragma once
// The gameplay scene's hub: every gameplay component reaches the car, its input, the camera
// rig, the race, the HUD and the shared game state through GameManager::Instance(world). On
// activation it builds the level: the player's car, then a copy of the race template of the
// selected mode and level, starts the countdown and shows the small banner; it holds the flag
// that freezes play, the race clock and the nitro tank, ends the level on the finish, a
// failure or a skip, and relays the on-screen driving buttons to the player's input.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/GameStateEnums.h"

#include <string>
#include "engine/math/color.h"
#include "game/race/RaceRecords.h"

#include <vector>

namespace vantor::garage { class GarageSystem_SO; }

namespace hs {

class AngleDangleResults;
class Camera;
class CarCameraScript;
class CarController_ZR;
class GlobalManager;
class GP_UIManager;
class ParticleSystem;
class PlayerInput;
class PositionManager;
class RaceManager_ZR;
class VehicleAVFX;

class GameManager : public Component {
  HS_COMPONENT(GameManager)
 public:
  static GameManager* Instance(World& world) { return ClassInstance<GameManager>::get(world); }

  // Shared play state.
  bool IsGamePlayHalted = false;  // driving frozen: before the start, after the end, in the revive offer
  bool isCompleted = false;       // the finish sequence completed the level; it happens once
  bool SkipRAce = false;          // false once the level was skipped
  float Timer = 0.0f;             // the race clock, seconds
  float Nitrous = 1.0f;           // the nitro tank, 0..1, shared with the nitro zones
  float NitrousCollected = 0.0f;  // nitro zones that topped the tank up
  float PlusSpeedforCam = 0.0f;   // the player's acceleration ramp, for the chase camera
  int RespawnCount = 0;
  Color Noscolor1{0.2f, 0.75f, 1.0f, 1.0f};  // nitro bars at rest and under one nitro
  Color Noscolor2{1.0f, 0.45f, 0.1f, 1.0f};  // nitro bars under stacked nitro

  // References.
  Ref<GlobalManager> globalManager;
  Ref<CarController_ZR> PlayerCar;
  Ref<PlayerInput> Input;
  Ref<Camera> _camera;
  Ref<CarCameraScript> _camera_Parent;
  Ref<PositionManager> positionmanager;
  Ref<GP_UIManager> UI;
  Ref<RaceManager_ZR> Race;       // the live copy of the level's race
  Ref<VehicleAVFX> vfx_obj;
  Ref<ParticleSystem> speedParticles;
  Ref<AngleDangleResults> angleDangleResults;  // shown when an Angle jump lands
  // The catalogue whose selected car the level build creates. A scene without one places its
  // own car and builds no level (test tracks).
  Ref<vantor::garage::GarageSystem_SO> garageSystem;
  std::vector<hs::Race> Stunt_Races;  // by level, from 1
  hs::Race Angles_Mode;               // every Angle level
  std::vector<hs::Race> MegaRamp_Mode;
  std::vector<hs::Race> Island_Mode;
  hs::Race Free_Mode;                 // the free map, chosen by the free mode's entry (index 4)
  hs::Race ra;                        // the record chosen for this level
  Ref<GameObject> Start_Cine_Obj;     // the opening sequence's template
  Ref<GameObject> CinaObj;            // its copy

  void GetCarReference(CarController_ZR& car);
  void Start_Cinamatics();
  // Ends the opening sequence at once: play starts.
  void Skip_Start_Cinamatics();
  // Shows the completion panel, which pays the level's reward.
  void InstantComplete();
  // Skips the level: opens the next one as a finish would (never beyond the mode's last) and
  // moves on without the interstitial a finish earns.
  void LevelSkipped();
  // The on-screen driving buttons, relayed to the player's input.
  void ToggleLeft(bool flag);
  void ToggleRight(bool flag);
  void StartAccelerate(bool flag);
  void StartBrake(bool flag);
  void StartNOS();
  // The finish sequence's end: halts play and shows the completion panel.
  void FinishLineReached();
  // The clock ran out or the revive was declined: freezes the car and shows the failure panel.
  void FailGame();
  // Levels the selected mode can play: one per race of its list (every Angle level shares one
  // race), never more than GlobalManager::TotalLevels. Progress opens no level beyond it.
  int levelCount() const;

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void logLevelEvent(std::string (*name)(GameModeType, int));
  void logLevelEnd(std::string (*name)(GameModeType, int));
  void raiseLevelFrontier();
  bool openNextLevel();  // when this level is the mode's highest open one and not its last
  const std::vector<hs::Race>* levelRaces(GameModeType mode) const;
  const hs::Race* raceFor(GameModeType mode, int levelNo) const;  // null beyond the mode's list
  const hs::Race& chooseRace() const;  // throws ContentError when the level has no race
};

}  // namespace hs
