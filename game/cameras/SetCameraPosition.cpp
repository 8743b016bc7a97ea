#include "game/cameras/SetCameraPosition.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/cameras/DragMouseOrbit.h"

namespace hs {

HS_REGISTER_COMPONENT(SetCameraPosition);

namespace {
constexpr int kViewpoints = 8;
constexpr int kFirstQuickViewpoint = 6;  // 6 and 7 are near ones, reached in half a second
}  // namespace

void SetCameraPosition::reflect(Reflector& r) {
  r.field("camPos", camPos);
  r.field("cameraObj", cameraObj);
  r.field("animationPos", animationPos);
  r.field("carViewObj", carViewObj);
  r.action("ChangePos", &SetCameraPosition::ChangePos);
  r.action("SetCameraParentStatic", &SetCameraPosition::SetCameraParentStatic);
  r.action("SetCameraParentAnim", &SetCameraPosition::SetCameraParentAnim);
  r.action("CarViewState", &SetCameraPosition::CarViewState);
}

void SetCameraPosition::ChangePos(int i) {
  if (i < 0 || i >= kViewpoints || i >= int(camPos.size()) || !camPos[i] || !cameraObj) return;
  const bool quick = i >= kFirstQuickViewpoint;
  const bool attach = i == 0 || quick;
  Transform& camera = cameraObj->transform();
  const Transform& to = camPos[i]->transform();
  TweenSystem& tweens = world().system<TweenSystem>();
  // A move still running towards an earlier viewpoint would outlast a quick one and carry
  // the camera back: the last viewpoint asked for is where it ends.
  tweens.killTweensOf(camera);
  Tween& move = tweens.moveTo(camera, to.position(), quick ? 0.5f : 1.0f);
  Tween& turn = tweens.rotateTo(camera, to.eulerAngles(), quick ? 0.5f : 0.7f);
  if (!attach) return;
  cameraObj->setParent(camPos[i].get(), true);
  // Riding the viewpoint, the camera ends on it exactly, not a rounding away in its frame.
  move.onComplete([&camera] { camera.setLocalPosition(Vec3(0.0f)); });
  turn.onComplete([&camera] { camera.setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f)); });
}

void SetCameraPosition::SetCameraParentStatic() {
  if (animationPos) animationPos->setActive(false);
  ChangePos(kFirstQuickViewpoint);
}

void SetCameraPosition::SetCameraParentAnim() {
  if (!animationPos || !cameraObj) return;
  animationPos->setActive(true);
  Transform& camera = cameraObj->transform();
  world().system<TweenSystem>().killTweensOf(camera);
  cameraObj->setParent(animationPos.get(), false);
  camera.setLocalPositionAndRotation(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SetCameraPosition::CarViewState(bool isActive) {
  if (carViewObj) carViewObj->setEnabled(isActive);
}

}  // namespace hs
