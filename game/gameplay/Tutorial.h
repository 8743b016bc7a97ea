#pragma once
// The first-run tutorial: four panels, one per screen on the way into a level, each with an
// arrow at that screen's play button. Once the player has entered a level (the "Tutorial"
// key), it is taken down for good as soon as it is made, and the interstitials, which stay away
// from a first run, are loaded.

#include "engine/core/component.h"

#include <array>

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

  // The hint of one screen on the way into a level (0 home, 1 modes, 2 levels, 3 the car),
  // shown the first time that screen opens in a run, until a level has been entered; the
  // other screens' hints go away.
  void ShowStep(int step);

 private:
  bool done() const;
  std::array<bool, 4> stepShown_{};
};

}  // namespace hs
