#pragma once
// The menu's zoom toggle: zooming in on the car hides the garage set around it, zooming out
// brings the set back.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace hs {

class MainMenuCameraControl : public Component {
  HS_COMPONENT(MainMenuCameraControl)
 public:
  Ref<GameObject> Garageparent;  // the garage set
  bool isZoom = false;

  void ZoomInOut();

  void reflect(Reflector& r) override;
};

}  // namespace hs
