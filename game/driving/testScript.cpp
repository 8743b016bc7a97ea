/*
 * Copies its reflected test values onto the player car at a key press, looking the car up afresh
 * each update and doing nothing while there is none.
 */
#include "game/driving/testScript.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"

namespace hs {

HS_REGISTER_COMPONENT(testScript);

void testScript::reflect(Reflector& r) {
  r.field("MaxSpeedForTesting", MaxSpeedForTesting);
  r.field("PlusAcclerationOnNos", PlusAcclerationOnNos);
  r.field("NosAdditionValue", NosAdditionValue);
}

void testScript::update() {
  const GameManager* gm = GameManager::Instance(world());
  CarController_ZR* car = gm ? gm->PlayerCar.get() : nullptr;
  if (!car) return;
  const Input& keys = world().system<Input>();
  // Written once per press, with the old value not kept, so nothing here puts it back.
  if (keys.wentDown(Key::T)) car->MaximumSpeed = MaxSpeedForTesting;
  if (keys.wentDown(Key::U)) {
    car->PlusAcclerationOnNos = PlusAcclerationOnNos;
    car->NosAdditionValue = NosAdditionValue;
  }
}

}  // namespace hs
