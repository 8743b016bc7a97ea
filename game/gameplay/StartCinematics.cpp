/*
 * Runs a level's opening as a chain of callbacks, with no per-frame update. start() fills in the
 * readouts, picks a shot list and calls NextCineScene(), which turns one shot on and advances
 * index. When that shot reports its end through PathReached(), two timed fades lead back to
 * NextCineScene(), until index reaches the end of the list and the UI's StartGame() is called. GM
 * supplies both the level number and the fade image, so start() fetches it before anything else.
 */
#include "game/gameplay/StartCinematics.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GlobalManager.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(StartCinematics);

void CineScene::reflect(Reflector& r) {
  r.field("Scene", Scene);
  r.field("CamParent", CamParent);
  r.field("FOV", FOV);
}

void StartCinematics::reflect(Reflector& r) {
  r.field("Cam", Cam);
  r.field("Scenes", Scenes);
  r.field("After1LevelScene", After1LevelScene);
  r.field("AngularRamp", AngularRamp);
  r.field("AngleText", AngleText);
  r.field("AngleTextUI", AngleTextUI);
  r.field("LevelNoUI", LevelNoUI);
  r.action("PathReached", &StartCinematics::PathReached);
  r.action("StartScene", &StartCinematics::StartScene);
}

void StartCinematics::start() {
  GM = GameManager::Instance(world());
  // Without a manager the opening runs as level 1. For level 3 the angle is 3 * 5 + 15, so the
  // texts read 30 and the ramp is pitched by the same 30 degrees.
  const int levelNo = GM && GM->globalManager ? GM->globalManager->LevelNo : 1;
  const std::string angle = std::to_string(rampAngle(levelNo));
  if (AngleText) AngleText->text = angle;
  if (AngleTextUI) AngleTextUI->text = angle;
  if (GM && GM->UI && GM->UI->AngleValue) GM->UI->AngleValue->text = angle;
  if (LevelNoUI) LevelNoUI->text = "Level " + std::to_string(levelNo);
  if (AngularRamp) AngularRamp->transform().setLocalRotation(eulerToQuat(Vec3(float(rampAngle(levelNo)), 0.0f, 0.0f)));
  _scenes = levelNo == 1 ? Scenes : After1LevelScene;
  index = 0;
  NextCineScene();
}

void StartCinematics::NextCineScene() {
  fadeTo(0.0f, kFadeInSeconds);
  // index has already moved past the shot on screen, so index - 1 is the one to hide, and at 0
  // nothing has played yet. With two shots, the call made at index 2 hides the second and then
  // starts play below; an empty list starts play on the first call.
  if (index > 0 && index <= int(_scenes.size()) && _scenes[index - 1].Scene) _scenes[index - 1].Scene->setActive(false);
  if (index >= int(_scenes.size())) {
    if (GM && GM->UI) GM->UI->StartGame();
    if (Cam) Cam->setEnabled(false);
    return;
  }
  const CineScene& shot = _scenes[index];
  if (Cam) {
    if (shot.CamParent) Cam->gameObject().setParent(shot.CamParent.get(), false);
    // Drops any offset left on the camera, so the view is exactly its mount's. A shot without a
    // CamParent leaves the camera under its previous parent.
    Cam->transform().setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Cam->fieldOfView = shot.FOV;
    Cam->setEnabled(true);
  }
  if (shot.Scene) shot.Scene->setActive(true);
  ++index;
}

void StartCinematics::PathReached() {
  fadeTo(1.0f, kFadeOutSeconds, [this] { DelayInNextCine(); });
}

// A moment on black between two shots.
void StartCinematics::DelayInNextCine() {
  // The image is already at alpha 1 here, so this tween changes nothing on screen and serves only
  // as a timer.
  fadeTo(1.0f, kHoldBlackSeconds, [this] { NextCineScene(); });
}

void StartCinematics::StartScene() { fadeTo(0.0f, kFadeInSeconds); }

// Without a fade image the follow-up step runs at once, so the shots still advance, only without
// fades or pauses.
void StartCinematics::fadeTo(float alpha, float seconds, std::function<void()> then) {
  ui::Image* fade = GM && GM->UI ? GM->UI->FadeImage.get() : nullptr;
  if (!fade) {
    if (then) then();
    return;
  }
  Tween& tween = world()
                     .system<TweenSystem>()
                     .to<float>([fade] { return fade->color.a; }, [fade](float a) { fade->color.a = a; }, alpha, seconds)
                     .setEase(Ease::Linear)
                     .setTarget(*fade);
  // The step after the fade belongs to this component: it must not run once the opening is gone.
  if (then) tween.onComplete([self = Ref<StartCinematics>(this), then] {
    if (self) then();
  });
}

}  // namespace hs
