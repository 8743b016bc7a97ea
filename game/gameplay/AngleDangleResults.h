#pragma once
// The Angle mode's jump result: a landing panel with the distance, then a table with one row
// per Angle level, each a bar and a label of the best distance reached on it. A jump that
// beats its level's best grows that row from the old best to the new one while the label
// counts up; the best is stored and the next level opened. The results panel's button pays
// the row's reward through the HUD's completion panel. The HUD activates it on the landing.

#include "engine/core/component.h"
#include "game/state/LevelManagerData.h"

#include <vector>

namespace vantor::levelmanager { class LevelDataJason; }

namespace hs {

namespace ui {
class Image;
class Text;
}  // namespace ui
class GlobalManager;

// One row of the results table, for one Angle level.
struct AngleResltRow {
  Ref<GameObject> Row;
  Ref<ui::Image> DistanceFiller;  // a fill of 1 is 1000 m
  Ref<ui::Text> DistanceText;     // the best distance; rides on the bar's end
  Ref<ui::Text> HeightText;       // kept for the layout; nothing writes it
  int Reward = 0;                 // coins for completing the level

  void reflect(Reflector& r);
};

class AngleDangleResults : public Component {
  HS_COMPONENT(AngleDangleResults)
 public:
  static constexpr float kMetresAtFullBar = 1000.0f;
  static constexpr float kBarWidth = 600.0f;   // canvas units the label slides along
  static constexpr float kGrowSeconds = 2.0f;  // a new best's bar, label and counter

  Ref<GameObject> LandingPanel;
  Ref<GameObject> ResultPanel;
  Ref<ui::Text> DistanceValue;                          // on the landing panel
  std::vector<AngleResltRow> Levels;                    // row i is Angle level i + 1
  Ref<vantor::levelmanager::LevelDataJason> AngleMode;  // the Angle mode's level file
  vantor::levelmanager::LevelManagerData leveldata;     // as read on activation
  Ref<GlobalManager> globalManager;
  int dist = 0;              // the landing shown, whole metres
  int lvl = 0;               // its level
  int reward = 0;            // the current row's
  int PrevoiusDistance = 0;  // the best before this jump
  int DummyLevelNO = 1;      // ShowDummyResults shows the table as if this level...
  int DummyDistance = 0;     // ...had been jumped this far

  // The HUD, right after activating this: the landing panel, and the level's driving ends.
  void ShowJumpLandingPanel(int LevelNo, int distance);
  void ProceedToResults();
  // Pays the row's reward through the HUD's completion panel.
  void ShowCompleteLevel();
  void ShowDummyResults();
  void ShowResults(int LevelNo, int distance);

  void reflect(Reflector& r) override;
  void onEnable() override;

 private:
  void LevelComplete();
  void showBest(const AngleResltRow& row, int best);
  void growRow(const AngleResltRow& row, int from, int to);
  vantor::levelmanager::LevelData* entry(int levelNo);
  bool readSave_ = false;  // a damaged level file is left alone, never overwritten
};

}  // namespace hs
