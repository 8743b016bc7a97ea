/*
 * Turns a finished jump into a landing panel, a table of best distances and a reward. Activation
 * loads the stored levels and fills the rows; ShowJumpLandingPanel then notes the level and
 * distance in lvl and dist and ends the driving. ProceedToResults passes those two to ShowResults,
 * which updates leveldata, animates a beaten row, stores the table and sets reward, and
 * ShowCompleteLevel hands reward to the HUD. The order matters: activation zeroes dist and lvl,
 * and reward is filled in only by ShowResults.
 */
#include "game/gameplay/AngleDangleResults.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/skid_marks.h"
#include "engine/storage/save_writer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/VehicleAVFX.h"
#include "game/frontend/AudioManager_GP.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelDataJason.h"

#include <algorithm>
#include <optional>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(AngleDangleResults);

using vantor::levelmanager::LevelData;
using vantor::levelmanager::LevelManagerData;

namespace {

// Real division: a best of 1200 m overfills the bar, which then simply shows full.
float barFill(int metres) { return float(metres) / AngleDangleResults::kMetresAtFullBar; }
// Metres to canvas units along the bar: 500 m fills half of it and puts the label at 300.
float labelX(int metres) { return barFill(metres) * AngleDangleResults::kBarWidth; }

ui::UiRect* rectOf(const Ref<ui::Text>& label) { return label ? label->getComponent<ui::UiRect>() : nullptr; }

}  // namespace

void AngleResltRow::reflect(Reflector& r) {
  r.field("Row", Row);
  r.field("DistanceFiller", DistanceFiller);
  r.field("DistanceText", DistanceText);
  r.field("HeightText", HeightText);
  r.field("Reward", Reward);
}

void AngleDangleResults::reflect(Reflector& r) {
  r.field("LandingPanel", LandingPanel);
  r.field("ResultPanel", ResultPanel);
  r.field("DistanceValue", DistanceValue);
  r.field("Levels", Levels);
  r.field("AngleMode", AngleMode);
  r.field("globalManager", globalManager);
  r.field("DummyLevelNO", DummyLevelNO);
  r.field("DummyDistance", DummyDistance);
  r.action("ProceedToResults", &AngleDangleResults::ProceedToResults);
  r.action("ShowCompleteLevel", &AngleDangleResults::ShowCompleteLevel);
  r.action("ShowDummyResults", &AngleDangleResults::ShowDummyResults);
}

// The table is rebuilt from the file each time, so it always shows what is stored.
void AngleDangleResults::onEnable() {
  std::optional<LevelManagerData> stored = AngleMode ? AngleMode->GetLevelsData(world()) : std::nullopt;
  // No data, whether from a missing AngleMode or a failed read, still gives a default table to
  // show, but ShowResults will then not write it back.
  readSave_ = stored.has_value();
  leveldata = stored ? *stored : LevelManagerData{};
  dist = lvl = 0;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    const LevelData* level = entry(int(i) + 1);
    const AngleResltRow& row = Levels[i];
    // Rows are only hidden here; ShowResults brings a row back once its level is completed.
    if (row.Row && !(level && level->levelCompleted)) row.Row->setActive(false);
    showBest(row, level ? level->stars : 0);
  }
}

void AngleDangleResults::showBest(const AngleResltRow& row, int best) {
  if (row.DistanceFiller) row.DistanceFiller->fillAmount = barFill(best);
  if (row.DistanceText) row.DistanceText->text = std::to_string(best);
  if (ui::UiRect* rect = rectOf(row.DistanceText)) rect->anchoredPosition = Vec2(labelX(best), 0.0f);
}

void AngleDangleResults::ShowJumpLandingPanel(int LevelNo, int distance) {
  if (LandingPanel) LandingPanel->setActive(true);
  // Set before LevelComplete, which reports lvl to analytics.
  dist = distance;
  lvl = LevelNo;
  if (DistanceValue) DistanceValue->text = std::to_string(distance);
  LevelComplete();
}

// The level's driving is over: play halts, the car falls quiet and the menu music takes over.
void AngleDangleResults::LevelComplete() {
  GameManager* gm = GameManager::Instance(world());
  if (gm) {
    gm->IsGamePlayHalted = true;
    if (gm->vfx_obj) gm->vfx_obj->ToggleEngineSound(false);
    if (gm->PlayerCar) {
      gm->PlayerCar->ResetWheelsRotation();
      if (auto* marks = gm->PlayerCar->getComponent<SkidMarks>()) marks->setEnabled(false);
    }
  }
  if (AudioManager_GP* audio = AudioManager_GP::Instance(world())) audio->PlayMainMenuMusic();
  if (globalManager && globalManager->mode == GameModeType::Angle)
    if (AnalyicsManager* analytics = AnalyicsManager::Instance(world()))
      analytics->LogEventNoParam(analytics_events::LevelCompleted(GameModeType::Angle, lvl));
}

void AngleDangleResults::ProceedToResults() {
  if (LandingPanel) LandingPanel->setActive(false);
  if (ResultPanel) ResultPanel->setActive(true);
  ShowResults(lvl, dist);
}

void AngleDangleResults::ShowDummyResults() { ShowResults(DummyLevelNO, DummyDistance); }

void AngleDangleResults::ShowResults(int LevelNo, int distance) {
  LevelData* level = entry(LevelNo);
  // Level numbers start at 1 and the rows at 0. The stored level and the row are looked up
  // separately, so either may be missing and the other is still handled.
  const AngleResltRow* row = LevelNo >= 1 && LevelNo <= int(Levels.size()) ? &Levels[LevelNo - 1] : nullptr;
  if (level) level->levelCompleted = true;
  if (row && row->Row) row->Row->setActive(true);
  reward = row ? row->Reward : 0;

  distance = std::clamp(distance, 0, LevelManagerData::kMaxStars);
  // stars holds the best distance in metres. With 420 stored, a jump of 650 grows the bar from
  // 0.42 to 0.65 and stores 650; an equal or shorter jump leaves the row as onEnable drew it.
  if (level && level->stars < distance) {
    PrevoiusDistance = level->stars;
    level->stars = distance;
    if (row) growRow(*row, PrevoiusDistance, distance);
  }

  // Only a first finish of the frontier level opens the next; a replay never lowers it.
  const bool frontierLevel = globalManager && LevelNo == globalManager->LevelNo;
  const int totalLevels = globalManager ? globalManager->TotalLevels : LevelNo;
  // Playing level 3 of 10 gives 4, playing level 10 stays at 10. The max below keeps a stored 7
  // when level 3 is played again.
  const int open = frontierLevel && LevelNo < totalLevels ? LevelNo + 1 : LevelNo;
  leveldata.LastCompletedLevel = std::max(leveldata.LastCompletedLevel, open);

  if (AngleMode && readSave_) {
    AngleMode->PushDataToJson(world(), leveldata);
    storage::flushSaves();  // the best is on disk before the player moves on
  }
}

void AngleDangleResults::growRow(const AngleResltRow& row, int from, int to) {
  TweenSystem& tweens = world().system<TweenSystem>();
  // The lambdas hold raw pointers, so each tween needs its setTarget: it ties the tween to the
  // object it writes to.
  if (ui::Image* bar = row.DistanceFiller.get()) {
    bar->fillAmount = barFill(from);
    tweens.to<float>([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, barFill(to),
                     kGrowSeconds)
        .setEase(Ease::Linear)
        .setTarget(*bar);
  }
  if (ui::UiRect* rect = rectOf(row.DistanceText)) {
    // All three tweens share one length and a linear ease, so the label's place and number stay in
    // step: growing to 650, after one second it reads 325 and stands at 195 of 390.
    rect->anchoredPosition = Vec2(0.0f);
    tweens.to<float>([rect] { return rect->anchoredPosition.x; }, [rect](float x) { rect->anchoredPosition.x = x; },
                     labelX(to), kGrowSeconds)
        .setEase(Ease::Linear)
        .setTarget(*rect);
  }
  if (ui::Text* label = row.DistanceText.get())
    tweens.countTo(0.0, double(to), kGrowSeconds, [label](const std::string& text) { label->text = text; }, "N0")
        .setEase(Ease::Linear)
        .setTarget(*label);
}

void AngleDangleResults::ShowCompleteLevel() {
  if (GameManager* gm = GameManager::Instance(world()); gm && gm->UI) gm->UI->ShowCompleteUI(reward);
}

// Takes a level number from 1 up and turns it into the index from 0; callers test the result for
// null.
LevelData* AngleDangleResults::entry(int levelNo) { return leveldata.entryAt(levelNo - 1); }

}  // namespace hs
