#pragma once
// The main menu's idle camera drift: every two seconds the camera sets off, slowly and in a
// straight line, towards the next of its viewpoints, so the view never settles while the
// menu is open.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/sequence/sequence.h"

#include <vector>

namespace hs {

class Camera_Animation : public Component {
  HS_COMPONENT(Camera_Animation)
 public:
  std::vector<Ref<GameObject>> cinematicPos;  // the viewpoints, visited in order
  int i = 0;                                  // the viewpoint headed for next
  float waitTimeStart = 1.0f;                 // seconds before each move starts
  float waitTimeEnd = 1.0f;                   // seconds after it, before the next one

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  Sequence drift();

  SequenceHandle drifting;
  bool waitsPrepared = false;  // the very first pass sets off on the next frame
};

}  // namespace hs
