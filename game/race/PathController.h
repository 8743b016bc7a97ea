#pragma once
// A car's progress along the track's node path. This first version carries the index that
// driving reads; node collection joins it with the track nodes.

#include "engine/core/component.h"

namespace hs {

class PathController : public Component {
  HS_COMPONENT(PathController)
 public:
  int CurrentNodeIndex = 0;
};

}  // namespace hs
