#pragma once
// The garage's camera moves: eases the camera to one of eight content-set viewpoints when a
// garage section opens, hands it to an animated mount for the idle view, and switches the
// orbit-drag car view on and off.

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace hs {

class DragMouseOrbit;

class SetCameraPosition : public Component {
  HS_COMPONENT(SetCameraPosition)
 public:
  std::vector<Ref<GameObject>> camPos;  // viewpoints 0 to 7
  Ref<GameObject> cameraObj;            // the camera that moves
  Ref<GameObject> animationPos;         // the animated camera mount
  Ref<DragMouseOrbit> carViewObj;       // the orbit-drag car view

  // Viewpoints 0, 6 and 7 also take the camera as their child; any other index does nothing.
  void ChangePos(int i);
  void SetCameraParentStatic();
  void SetCameraParentAnim();
  void CarViewState(bool isActive);

  void reflect(Reflector& r) override;
};

}  // namespace hs
