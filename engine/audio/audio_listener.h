#pragma once
// Where spatial sounds are heard from: usually on the camera. With none enabled, the world's
// origin facing +z hears them.

#include "engine/core/component.h"

namespace hs {

class AudioListener : public Component {
  HS_COMPONENT(AudioListener)
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
