/*
 * Exposes a node's index and respawn exclusion to content, leaving UserPassed as run-time state.
 */
#include "game/race/Node.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(Node);

void Node::reflect(Reflector& r) {
  r.field("index", index);
  r.field("NotForRespawn", NotForRespawn);
}

}  // namespace hs
