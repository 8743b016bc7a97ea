/*
 * Runs the ride as two parallel tracks: tweens move the camera, while lateUpdate turns the current
 * point's curve into the game's time scale. The waypoint callback links them by choosing the curve
 * and restarting its clock. SetUP starts both, and EndRide undoes the camera swap and the time
 * scale, whether the ride finishes or the component is disabled.
 */
#include "game/cameras/CinematicCamera.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/cameras/CinameticEvents_SO.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(CinematicCamera);

void CameraPath::reflect(Reflector& r) {
  r.field("pathPoint", pathPoint);
  r.field("pathCarve", pathCarve);
}

void CinematicCamera::reflect(Reflector& r) {
  r.field("cinameticEvents", cinameticEvents);
  r.field("slomoCamera", slomoCamera);
  r.field("cameraPaths", cameraPaths);
  r.field("pathType", pathType);
  r.field("pathMode", pathMode);
  r.field("CameraMoveTime", CameraMoveTime, Range::nonNegative(3600));
  r.action("SetUP", &CinematicCamera::SetUP);
  r.action("DOCamerapath", &CinematicCamera::DOCamerapath);
}

void CinematicCamera::onEnable() {
  if (cinameticEvents) listening_ = cinameticEvents->cinematicCameraEvent.add([this] { SetUP(); });
}

void CinematicCamera::onDisable() {
  if (cinameticEvents) cinameticEvents->cinematicCameraEvent.remove(listening_);
  listening_ = 0;
  // Disabled in mid-ride, nothing would run lateUpdate to end it, and the game would stay slowed
  // with its camera off.
  if (DoCinema) EndRide();
}

void CinematicCamera::SetUP() {
  CamerapathVect.clear();
  for (const CameraPath& p : cameraPaths)
    if (p.pathPoint) CamerapathVect.push_back(p.pathPoint->transform().localPosition());
  // With nowhere to go the ride could never end, and the gameplay camera would stay off.
  if (!slomoCamera || CamerapathVect.empty()) return;
  slomoCamera->setActive(true);
  if (GameManager* gm = GameManager::Instance(world()); gm && gm->_camera) gm->_camera->gameObject().setActive(false);
  DoCinema = true;
  timeElapsed = 0.0f;
  currentPath = 0;
  DOCamerapath();
}

void CinematicCamera::DOCamerapath() {
  if (!slomoCamera || CamerapathVect.empty()) return;
  Transform& cam = slomoCamera->transform();
  TweenSystem& tweens = world().system<TweenSystem>();
  // Tweens left from an earlier start would pull the same transform against the new ones.
  tweens.killTweensOf(cam);
  pathDone_ = false;
  const Vec3 local = cam.localEulerAngles();
  tweens.localRotateTo(cam, Vec3(cam.eulerAngles().x - 10.0f, local.y, local.z), CameraMoveTime);
  // The tweens may outlast this component, so the callbacks hold a Ref and test it before writing.
  Ref<CinematicCamera> self(this);
  tweens.localPath(cam, CamerapathVect, CameraMoveTime, pathType, PathOrientation{pathMode})
      .setEase(Ease::Linear)
      .onWaypoint([self](int i) {
        if (!self) return;
        self->timeElapsed = 0.0f;
        // Keeps the index inside the table: with four points, a waypoint 4 still plays curve 3.
        self->currentPath = std::min(i, int(self->cameraPaths.size()) - 1);
      })
      .onComplete([self] {
        if (self) self->pathDone_ = true;
      });
}

void CinematicCamera::lateUpdate() {
  if (!DoCinema || currentPath >= int(cameraPaths.size())) return;
  Time& time = world().time();
  // A pause (or an ad) holds the game at 0; the ride waits for it instead of undoing it.
  if (time.timeScale == 0.0f && scaleSet_ != 0.0f) return;
  // Real seconds: the curves are the ride as the player watches it, and a curve that dips to 0
  // must not stop its own clock.
  timeElapsed += time.unscaledDeltaTime;
  const Curve& curve = cameraPaths[std::size_t(currentPath)].pathCarve;
  // A curve below 0 counts as 0. Remembering the result lets the next frame tell a stop made by
  // the curve, which runs on, from a pause, which waits.
  scaleSet_ = std::max(0.0f, curve.evaluate(timeElapsed));
  time.timeScale = scaleSet_;
  // Arriving isn't enough: with a last curve of 2 seconds, the ride holds at the final point until
  // those have passed.
  if (pathDone_ && currentPath == int(cameraPaths.size()) - 1 && timeElapsed >= curve.endTime()) EndRide();
}

void CinematicCamera::EndRide() {
  DoCinema = false;
  pathDone_ = false;
  // Back to 1 so that a pause at the start of the next ride is still recognised as one.
  scaleSet_ = 1.0f;
  world().time().timeScale = 1.0f;
  if (slomoCamera) slomoCamera->setActive(false);
  if (GameManager* gm = GameManager::Instance(world()); gm && gm->_camera) gm->_camera->gameObject().setActive(true);
}

}  // namespace hs
