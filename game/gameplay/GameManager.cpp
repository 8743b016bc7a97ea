#include "game/gameplay/GameManager.h"

#include "engine/content/reflect.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/state/GlobalManager.h"

namespace hs {

HS_REGISTER_COMPONENT(GameManager);

void GameManager::reflect(Reflector& r) {
  r.field("IsGamePlayHalted", IsGamePlayHalted);
  r.field("globalManager", globalManager);
  r.field("_camera_Parent", _camera_Parent);
  r.field("UI", UI);
  r.field("Nitrous", Nitrous);
}

void GameManager::awake() { ClassInstance<GameManager>::claim(*this); }
void GameManager::onDestroy() { ClassInstance<GameManager>::release(*this); }

void GameManager::GetCarReference(CarController_ZR& car) {
  PlayerCar = &car;
  Input = car.getComponent<PlayerInput>();
}

}  // namespace hs
