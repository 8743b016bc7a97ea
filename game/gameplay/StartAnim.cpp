/*
 * Runs the opening countdown and hands the view to the chase camera. start takes its references
 * from GameManager, puts the camera rig on the spawn point and runs Countdown, which ends in
 * EndCinamatics; Skip goes through GameManager instead. Both ways destroy this object, and
 * onDestroy then removes the rig.
 */
#include "game/gameplay/StartAnim.h"

#include "engine/anim/animator.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "game/cameras/CarCameraScript.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceManager_ZR.h"

namespace hs {

HS_REGISTER_COMPONENT(StartAnim);

void StartAnim::reflect(Reflector& r) {
  r.field("Cam_Parent", Cam_Parent);
  r.field("Cam", Cam);
  r.field("Count", Count);
  r.action("Skip", &StartAnim::Skip);
}

void StartAnim::awake() { ClassInstance<StartAnim>::claim(*this); }

void StartAnim::onDestroy() {
  ClassInstance<StartAnim>::release(*this);
  // It rides the spawn point, outside this object, so it would outlive a skipped countdown.
  if (Cam_Parent) world().destroy(*Cam_Parent);
}

void StartAnim::start() {
  if (GameManager* gm = GameManager::Instance(world())) {
    CC = gm->PlayerCar;
    RM = gm->Race;
    MainCameraGame = gm->_camera_Parent;
  }
  // Without a spawn point the rig stays where it was created.
  if (Cam_Parent && RM && RM->SpawnPoint) {
    Cam_Parent->setParent(RM->SpawnPoint.get(), false);
    Cam_Parent->transform().setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (Cam)
    if (auto* flight = Cam->getComponent<Animator>()) flight->setEnabled(true);
  startSequence(Countdown());
}

Sequence StartAnim::Countdown() {
  co_await wait::seconds(kFirstStep);
  // With four steps they appear at 0.5, 1.5, 2.5 and 3.5 s, and play starts at 4 s. An empty entry
  // shows nothing but still takes its second.
  for (std::size_t i = 0; i < Count.size(); ++i) {
    if (i > 0) co_await wait::seconds(kStepGap);
    if (Count[i]) Count[i]->setActive(true);
  }
  co_await wait::seconds(kLastStep);
  EndCinamatics();
}

// The pivot is placed before the chase camera's object is activated, so its first view already
// matches the countdown's last.
void StartAnim::EndCinamatics() {
  if (Cam_Parent) Cam_Parent->setActive(false);
  // The chase view starts where the countdown's ended and glides behind the car from there.
  if (MainCameraGame && MainCameraGame->HorizonPivot && Cam)
    MainCameraGame->HorizonPivot->transform().setPositionAndRotation(Cam->transform().position(),
                                                                    Cam->transform().rotation());
  GameManager* gm = GameManager::Instance(world());
  GP_UIManager* ui = gm ? gm->UI.get() : nullptr;
  if (ui) ui->StartGame();
  if (MainCameraGame) MainCameraGame->gameObject().setActive(true);
  if (ui && ui->GamePlay) ui->GamePlay->setActive(true);
  // Comes last, since it also triggers onDestroy and with it the rig's removal.
  world().destroy(gameObject());
}

void StartAnim::Skip() {
  if (GameManager* gm = GameManager::Instance(world())) gm->Skip_Start_Cinamatics();
}

}  // namespace hs
