#pragma once
// A node with a visible checkpoint marker, which disappears when the player collects it.

#include "game/race/Node.h"

namespace hs {

class CheckPointNode : public Node {
  HS_COMPONENT(CheckPointNode)
 public:
  Ref<GameObject> Check_P_Indicator;

  void OnCheckPoint_Collected() override;
  void reflect(Reflector& r) override;
};

}  // namespace hs
