/*
 * Builds the selected level when the component is enabled and ends it by finish, failure or skip.
 * onEnable creates the car, copies the race that chooseRace picks from the mode and level in
 * globalManager, halts play and, outside the Angle mode, starts the opening sequence. Play begins
 * through the HUD's StartGame, called at the sequence's end, on a skip, or at once when there is
 * no sequence. A finish and a failure each halt play, show their panel, log the result with its
 * respawns and flush the saves; a finish or a skip can also open the next level.
 */
#include "game/gameplay/GameManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/storage/save_writer.h"
#include "engine/storage/saved_preferences.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/AngleDangleResults.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelManagerUI.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(GameManager);

// PlayerCar, Input, Race, vfx_obj, ra and CinaObj are left out because GetCarReference and the
// level build fill them at run time.
void GameManager::reflect(Reflector& r) {
  r.field("IsGamePlayHalted", IsGamePlayHalted);
  r.field("Nitrous", Nitrous);
  r.field("Noscolor1", Noscolor1);
  r.field("Noscolor2", Noscolor2);
  r.field("globalManager", globalManager);
  r.field("_camera", _camera);
  r.field("_camera_Parent", _camera_Parent);
  r.field("positionmanager", positionmanager);
  r.field("UI", UI);
  r.field("speedParticles", speedParticles);
  r.field("angleDangleResults", angleDangleResults);
  r.field("garageSystem", garageSystem);
  r.field("Stunt_Races", Stunt_Races);
  r.field("Angles_Mode", Angles_Mode);
  r.field("MegaRamp_Mode", MegaRamp_Mode);
  r.field("Island_Mode", Island_Mode);
  r.field("Free_Mode", Free_Mode);
  r.field("Start_Cine_Obj", Start_Cine_Obj);
  r.action("Skip_Start_Cinamatics", &GameManager::Skip_Start_Cinamatics);
  r.action("InstantComplete", &GameManager::InstantComplete);
  r.action("LevelSkipped", &GameManager::LevelSkipped);
  r.action("ToggleLeft", &GameManager::ToggleLeft);
  r.action("ToggleRight", &GameManager::ToggleRight);
  r.action("StartAccelerate", &GameManager::StartAccelerate);
  r.action("StartBrake", &GameManager::StartBrake);
  r.action("StartNOS", &GameManager::StartNOS);
}

void GameManager::awake() { ClassInstance<GameManager>::claim(*this); }
void GameManager::onDestroy() { ClassInstance<GameManager>::release(*this); }

// A car without a PlayerInput leaves Input null, and the button relays below then do nothing.
void GameManager::GetCarReference(CarController_ZR& car) {
  PlayerCar = &car;
  Input = car.getComponent<PlayerInput>();
}

// Without a garageSystem only SkipRAce is set: no car, race, halt, event or banner follows. The
// free mode, the alert and the engine sound all depend on the car, so it is created before the
// race.
void GameManager::onEnable() {
  SkipRAce = true;
  if (!garageSystem) return;
  prefs::Tutorial.write(storage::preferences(world()), 1);
  if (globalManager) globalManager->activeScene = ActiveScene::GamePlay;

  GameObject& car = garageSystem->GetSelectedCar(world()).InstantiatePlayableCar(world())->gameObject();
  car.setActive(true);  // its activation hands it over through GetCarReference
  if (positionmanager) positionmanager->cars.push_back(car.getComponent<PathController>());

  // Held by reference because the free mode is recognised below by its address; the copy in ra
  // would never compare equal to Free_Mode.
  const hs::Race& chosen = chooseRace();
  ra = chosen;
  // Roaming has no wrong way: the alert would pull a player who turns off the loop road back to
  // it, with a time penalty. Falling off the map still puts the car back.
  if (&chosen == &Free_Mode)
    if (auto* alert = car.getComponent<WrongTurnAlert>()) alert->setEnabled(false);
  Race = &ra.race.instantiate(world());
  vfx_obj = car.getComponent<VehicleAVFX>();
  if (UI) UI->Race = Race;
  // Must come before Start_Cinamatics, which calls the HUD's StartGame directly when there is no
  // opening sequence; halting after that would freeze play that had just begun.
  IsGamePlayHalted = true;

  const bool low = globalManager && globalManager->Quality == QualitySetting::Low;
  if (_camera) _camera->farClip = low ? 600.0f : 700.0f;
  // Muted until the first accelerator press, except on Low quality.
  if (!low && vfx_obj) vfx_obj->ToggleEngineSound(false);
  RespawnCount = 0;
  // An Angle level gets no opening sequence from here, and no StartGame call either. Without
  // shared state the sequence still runs, matching chooseRace's fallback to Stunt level 1.
  if (!globalManager || globalManager->mode != GameModeType::Angle) Start_Cinamatics();
  logLevelEvent(analytics_events::LevelStarted);
  ad_placements::ShowSmallBanner(world());
}

// Level events name the mode and the level: "L_3_S" is Stunt level 3 started.
void GameManager::logLevelEvent(std::string (*name)(GameModeType, int)) {
  AnalyicsManager* analytics = AnalyicsManager::Instance(world());
  if (!analytics || !globalManager) return;
  analytics->LogEventNoParam(name(globalManager->mode, globalManager->LevelNo));
}

// Finishing the highest open level opens the next one; a replay or the mode's last level marks
// the game completed instead.
void GameManager::raiseLevelFrontier() {
  if (globalManager && !openNextLevel()) globalManager->SETGameCompleted(world(), 1);
}

// Despite its name, GetCompletedLevels holds the highest open level here. With 5 levels and 3
// stored, finishing level 3 stores 4 and returns true; finishing level 2 changes nothing, nor does
// finishing level 5 when 5 is stored, and both return false.
bool GameManager::openNextLevel() {
  if (!globalManager) return false;
  const int mode = globalManager->SelectedModeIndex;
  const int levelNo = globalManager->LevelNo;
  if (globalManager->GetCompletedLevels(world(), mode) != levelNo || levelNo >= levelCount()) return false;
  globalManager->SetCompletedLevels(world(), mode, levelNo + 1);
  return true;
}

// One race per level, in level order; none for Angle, whose levels all share one race.
const std::vector<hs::Race>* GameManager::levelRaces(GameModeType mode) const {
  switch (mode) {
    case GameModeType::Stunt: return &Stunt_Races;
    case GameModeType::MegaRamp: return &MegaRamp_Mode;
    case GameModeType::Island: return &Island_Mode;
    case GameModeType::Angle: break;
  }
  return nullptr;
}

// Levels count from 1 and the lists from 0, so level 3 reads entry 2. In the Angle mode the level
// number is ignored and not range-checked.
const hs::Race* GameManager::raceFor(GameModeType mode, int levelNo) const {
  if (mode == GameModeType::Angle) return &Angles_Mode;
  const std::vector<hs::Race>* levels = levelRaces(mode);
  if (!levels || levelNo < 1 || levelNo > int(levels->size())) return nullptr;
  return &(*levels)[levelNo - 1];
}

// With TotalLevels at 10 and 8 races in the list the result is 8, so openNextLevel stops at a
// level that has a race. Angle has no list and uses the stored total alone; without shared state
// the result is 0.
int GameManager::levelCount() const {
  if (!globalManager) return 0;
  const std::vector<hs::Race>* levels = levelRaces(globalManager->mode);
  const int stored = globalManager->TotalLevels;
  return levels ? std::min(stored, int(levels->size())) : stored;
}

// Returns a reference into this component's own records, so the lists must not change while it is
// in use. A list entry with no race template throws just as a level number outside the list does.
const hs::Race& GameManager::chooseRace() const {
  // The free mode's entry keeps the mode of the menu's free button; its index tells it apart.
  if (globalManager && globalManager->SelectedModeIndex == vantor::levelmanager::LevelManagerUI::kFreeModeIndex) {
    if (!Free_Mode.race) throw ContentError(gameObject().path() + ": no race for the free mode");
    return Free_Mode;
  }
  const GameModeType mode = globalManager ? globalManager->mode : GameModeType::Stunt;
  const int levelNo = globalManager ? globalManager->LevelNo : 1;
  const hs::Race* record = raceFor(mode, levelNo);
  if (!record || !record->race)
    throw ContentError(gameObject().path() + ": no race for level " + std::to_string(levelNo) + " of mode " +
                       std::string(enumNames(mode)[std::size_t(mode)]));
  return *record;
}

// The copy is kept in CinaObj so that Skip_Start_Cinamatics can destroy it.
void GameManager::Start_Cinamatics() {
  if (Start_Cine_Obj) {
    CinaObj = &world().instantiate(*Start_Cine_Obj, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  } else if (UI) {
    UI->StartGame();  // a scene without an opening sequence starts at once
  }
}

// A finish or a failure: its own event, then the respawns of the attempt.
void GameManager::logLevelEnd(std::string (*name)(GameModeType, int)) {
  logLevelEvent(name);
  if (AnalyicsManager* analytics = AnalyicsManager::Instance(world()); analytics && globalManager)
    analytics->LogEventWithParam(analytics_events::LevelRespawns(globalManager->mode, globalManager->LevelNo),
                                 analytics_events::kRespawnCount, RespawnCount);
}

// Must run once per attempt: the first call may open the next level, and a second would then find
// this level below the highest open one and mark the game completed.
void GameManager::FinishLineReached() {
  if (vfx_obj) vfx_obj->ToggleEngineSound(false);
  if (UI && UI->GamePlay) UI->GamePlay->setActive(false);
  if (PlayerCar) PlayerCar->ResetWheelsRotation();
  IsGamePlayHalted = true;
  raiseLevelFrontier();
  // Switched off rather than destroyed, so coinsCollected and opponentsBelow can still walk the
  // race's objects after the finish.
  if (Race) Race->gameObject().setActive(false);
  if (UI) UI->ShowCompleteUI();
  logLevelEnd(analytics_events::LevelCompleted);
  storage::flushSaves();  // the level's marks are on disk before the player moves on
}

// Unlike StartAnim::EndCinamatics, this does not move the chase camera's pivot. Destroying the
// copy also ends a countdown it carries, whose onDestroy removes the camera placed on the spawn
// point.
void GameManager::Skip_Start_Cinamatics() {
  if (UI && UI->GamePlay) UI->GamePlay->setActive(true);
  if (UI) UI->StartGame();
  if (CinaObj) world().destroy(*CinaObj);
}

// Does not itself halt play, open the next level, log an event or flush the saves, as
// FinishLineReached does.
void GameManager::InstantComplete() {
  if (UI) UI->ShowCompleteUI();
}

// Calls openNextLevel directly, so skipping the last level or a replayed one does not mark the
// game completed. It logs the completion event but no respawn count, and lowers SkipRAce before
// Next_LC so the flag already tells of the skip while the HUD leaves the level.
void GameManager::LevelSkipped() {
  openNextLevel();
  logLevelEvent(analytics_events::LevelCompleted);
  SkipRAce = false;
  if (UI) UI->Next_LC();
}

void GameManager::ToggleLeft(bool flag) {
  if (Input) Input->Toogleft(flag);
}
void GameManager::ToggleRight(bool flag) {
  if (Input) Input->ToogleRight(flag);
}
void GameManager::StartAccelerate(bool flag) {
  if (Input) Input->ToogleUp(flag);
}
void GameManager::StartBrake(bool flag) {
  if (Input) Input->StartBrake(flag);
}
void GameManager::StartNOS() {
  if (Input) Input->Start_NOS();
}

// A kinematic body no longer answers to forces or gravity, so the car stays where it failed.
// Progress is untouched and the race stays active, unlike at a finish.
void GameManager::FailGame() {
  IsGamePlayHalted = true;
  if (PlayerCar && PlayerCar->rigidBody) PlayerCar->rigidBody->setKinematic(true);
  if (_camera_Parent) _camera_Parent->DisableCam();
  if (UI) UI->ShowGameFailUI();
  logLevelEnd(analytics_events::LevelFailed);
  storage::flushSaves();
}

}  // namespace hs
