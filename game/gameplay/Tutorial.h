#pragma once
// The first-run tutorial: four panels, one per screen on the way into a level, each with an
// arrow at that screen's play button. Once the player has entered a level (the "Tutorial"
// key), it is taken down for good as soon as it is made, and the interstitials, which stay away
// from a first run, are loaded.

#include "engine/core/component.h"

namespace hs {

class Tutorial : public Component {
  HS_COMPONENT(Tutorial)
 public:
  Ref<GameObject> MainMenuTutorialPanel;
  Ref<GameObject> ModeSelectionTutorialPanel;
  Ref<GameObject> LevelSelectionTutorialPanel;
  Ref<GameObject> CarSelectionTutorialPanel;
  Ref<GameObject> MainMenuPlayButtonArrow;
  Ref<GameObject> ModeSelectionPlayButtonArrow;
  Ref<GameObject> LevelSelectionPlayButtonArrow;
  Ref<GameObject> CarSelectionPlayButtonArrow;

  void reflect(Reflector& r) override;
  void awake() override;
};

}  // namespace hs
