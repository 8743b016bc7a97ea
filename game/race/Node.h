#pragma once
// A track node: a trigger volume tagged "Node" with its place in the race's node array. Cars
// head for the nodes in order; the player collects each one once (see PathController).

#include "engine/core/component.h"

namespace hs {

class Node : public Component {
  HS_COMPONENT(Node)
 public:
  int index = 0;              // position in the race's node array, written by the node numbering
  bool UserPassed = false;    // the player collected it; never cleared
  bool NotForRespawn = false; // collecting it leaves the respawn point where it was (ramps, gaps)

  // Called once, when the player collects the node.
  virtual void OnCheckPoint_Collected() {}

  void reflect(Reflector& r) override;
};

}  // namespace hs
