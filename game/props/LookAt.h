#pragma once
// A marker that level content places on objects something else aims at; it does nothing.

#include "engine/core/component.h"

namespace hs {

class LookAt : public Component {
  HS_COMPONENT(LookAt)
};

}  // namespace hs
