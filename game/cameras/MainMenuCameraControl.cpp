/*
 * One action flips the zoom flag and sets the garage set's active state to its opposite; without a
 * set only the flag changes.
 */
#include "game/cameras/MainMenuCameraControl.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(MainMenuCameraControl);

void MainMenuCameraControl::reflect(Reflector& r) {
  r.field("Garageparent", Garageparent);
  r.field("isZoom", isZoom);
  r.action("ZoomInOut", &MainMenuCameraControl::ZoomInOut);
}

void MainMenuCameraControl::ZoomInOut() {
  isZoom = !isZoom;
  if (Garageparent) Garageparent->setActive(!isZoom);
}

}  // namespace hs
