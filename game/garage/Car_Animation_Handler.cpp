/*
 * Turns screen taps into swings of a car's openable parts. update() takes the first touch as it
 * begins, drops it if UI other than the showroom area is hit, refreshes carObj through collect()
 * and lets partAt() choose the part. ToggleAll() refreshes the same list but skips the picking.
 * Entries in carObj can go null between refreshes, so each loop tests them.
 */
#include "game/garage/Car_Animation_Handler.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/garage/CarAnimations.h"

#include <limits>

namespace vantor::garage {

HS_REGISTER_COMPONENT(Car_Animation_Handler);

void Car_Animation_Handler::reflect(hs::Reflector& r) {
  r.field("cam", cam);
  r.field("showroom", showroom);
  r.action("ToggleAll", &Car_Animation_Handler::ToggleAll);
}

void Car_Animation_Handler::onEnable() { collect(); }

// Again at each tap too: the garage puts a car's model on the stand after it opens.
void Car_Animation_Handler::collect() {
  carObj.clear();
  for (CarAnimations* part : world().findObjectsOfType<CarAnimations>()) carObj.emplace_back(part);
}

void Car_Animation_Handler::onDisable() {
  for (auto& part : carObj)
    if (part) part->ClosePart();
}

CarAnimations* Car_Animation_Handler::partAt(hs::Vec2 screen) const {
  if (!cam) return nullptr;
  const hs::Ray ray = cam->screenPointToRay(screen);
  CarAnimations* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const auto& part : carObj) {
    // Parts of cars not on the stand are inactive and take no taps.
    if (!part || !part->gameObject().activeInHierarchy()) continue;
    const hs::Vec3 centre = part->transform().transformPoint(part->tapCentre);
    // The centre is projected onto the ray: along is the distance to the closest point, off the
    // gap left there. With a ray from the origin down z and a centre at (0.3, 0, 4), along is 4
    // and off is 0.3, a hit for a radius of 0.5. A second hit at along 5 loses to it. tapRadius is
    // compared unscaled, even though the centre goes through the part's transform.
    const float along = glm::dot(centre - ray.origin, ray.direction);
    // A centre level with the ray's origin or behind it cannot be tapped.
    if (along <= 0.0f) continue;
    const float off = glm::length(ray.point(along) - centre);
    if (off <= part->tapRadius && along < nearestDistance) {
      nearest = part.get();
      nearestDistance = along;
    }
  }
  return nearest;
}

void Car_Animation_Handler::update() {
  const auto& touches = world().system<hs::Input>().touches();
  if (touches.empty() || touches.front().phase != hs::TouchPhase::Began) return;
  const hs::Vec2 at = touches.front().position;
  if (!reachesShowroom(at)) return;
  collect();
  if (CarAnimations* part = partAt(at)) part->AnimatePart();
}

bool Car_Animation_Handler::reachesShowroom(hs::Vec2 screen) const {
  const hs::GameObject* hit = world().system<hs::ui::UiSystem>().raycast(screen);
  // With showroom unset, only a tap that hits no UI gets through.
  return !hit || hit == showroom.get();
}

}  // namespace vantor::garage

namespace vantor::garage {

void Car_Animation_Handler::ToggleAll() {
  collect();
  // One open part is enough to make this a closing pass. With four doors and one open, the first
  // call shuts them all and the next opens all four; parts on inactive models neither count nor
  // move.
  bool anyOpen = false;
  for (auto& part : carObj)
    if (part && part->gameObject().activeInHierarchy() && part->isOpen) anyOpen = true;
  for (auto& part : carObj) {
    if (!part || !part->gameObject().activeInHierarchy()) continue;
    if (anyOpen) part->ClosePart();
    else if (!part->isOpen) part->AnimatePart();
  }
}

}  // namespace vantor::garage
