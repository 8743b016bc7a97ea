#include "game/race/EnemyWheellRotator.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/race/EnemyController.h"

namespace hs {

HS_REGISTER_COMPONENT(EnemyWheellRotator);

void EnemyWheellRotator::reflect(Reflector& r) { r.field("VehicleController", VehicleController); }

// The spin is for the eye alone: nothing rides on a wheel's turn.
void EnemyWheellRotator::lateUpdate() {
  if (!VehicleController || world().description().unseen) return;
  Transform& t = transform();
  t.setLocalRotation(t.localRotation() * angleAxis(VehicleController->speed * 4.0f, kRight));
}

}  // namespace hs
