/*
 * Hides the marker object once the node is collected; a node with no marker assigned skips that
 * step and still counts.
 */
#include "game/race/CheckPointNode.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"

namespace hs {

HS_REGISTER_COMPONENT(CheckPointNode);

void CheckPointNode::OnCheckPoint_Collected() {
  if (Check_P_Indicator) Check_P_Indicator->setActive(false);
}

void CheckPointNode::reflect(Reflector& r) {
  Node::reflect(r);
  r.field("Check_P_Indicator", Check_P_Indicator);
}

}  // namespace hs
