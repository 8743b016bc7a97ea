#pragma once
// Steps the scene's fog and sun colour through a list of presets, from the first at start;
// each call of ChangeFog (a key or a button in content) moves to the next and wraps. The
// debug overlay carries one across scenes, so it finds the scene's sun and fog as it changes.

#include "engine/core/component.h"
#include "game/props/FogSetting.h"

#include <vector>

namespace hs {

class DirectionalLight;
namespace ui {
class Text;
}

class FogChanger : public Component {
  HS_COMPONENT(FogChanger)
 public:
  std::vector<FogSetting> Fogs;
  int index = 0;                     // the preset in force
  Ref<hs::DirectionalLight> DirectionalLight;  // none: the scene's sun, found at each change
  Ref<ui::Text> FogIndex_text;       // shows index + 1

  void reflect(Reflector& r) override;
  void start() override;
  void ChangeFog();
};

}  // namespace hs
