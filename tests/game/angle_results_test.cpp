// The Angle mode's jump results over the real Angle level file: the landing handed over by
// the HUD, the table built from the file, a new best growing its row, the next level opened,
// and the row's reward paid through the completion panel.

#include "engine/content/content_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/AngleDangleResults.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelDataJason.h"
#include "game/state/UserDataJason_SO.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hs::test {
namespace {

using vantor::levelmanager::LevelDataJason;
using vantor::levelmanager::LevelManagerData;

// Three rows paying 100, 200 and 300 coins; the results start hidden, as in the game.
constexpr const char* kResults = R"({"objects": [
  {"name": "HUD", "components": [{"type": "GP_UIManager", "StuntComplete": "HUD/Complete",
    "rewardAmountTxt": "HUD/Complete#Text", "GlblManger": "@state/global-manager.json", "UserData_SO": "@state/user-data.json"}],
   "children": [{"name": "Complete", "active": false, "components": [{"type": "Text"}]}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "globalManager": "@state/global-manager.json",
    "UI": "HUD#GP_UIManager", "angleDangleResults": "Results#AngleDangleResults"}]},
  {"name": "Results", "active": false, "components": [{"type": "AngleDangleResults", "LandingPanel": "Results/Landing",
    "ResultPanel": "Results/Table", "DistanceValue": "Results/Landing#Text", "AngleMode": "@state/angle-levels.json",
    "globalManager": "@state/global-manager.json", "Levels": [
      {"Row": "Results/Table/R1", "DistanceFiller": "Results/Table/R1#Image", "DistanceText": "Results/Table/R1/Best#Text", "Reward": 100},
      {"Row": "Results/Table/R2", "DistanceFiller": "Results/Table/R2#Image", "DistanceText": "Results/Table/R2/Best#Text", "Reward": 200},
      {"Row": "Results/Table/R3", "DistanceFiller": "Results/Table/R3#Image", "DistanceText": "Results/Table/R3/Best#Text", "Reward": 300}]}],
   "children": [
    {"name": "Landing", "active": false, "components": [{"type": "Text"}]},
    {"name": "Table", "active": false, "children": [
      {"name": "R1", "components": [{"type": "Image"}], "children": [{"name": "Best", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
      {"name": "R2", "components": [{"type": "Image"}], "children": [{"name": "Best", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
      {"name": "R3", "components": [{"type": "Image"}], "children": [{"name": "Best", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]}]}
]})";

class AngleResults : public ::testing::Test {
 protected:
  GlobalManager& state() { return w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json"); }
  LevelDataJason& store() { return w->system<ContentLibrary>().asset<LevelDataJason>("state/angle-levels.json"); }
  LevelManagerData saved() { return *store().GetLevelsData(w.world()); }
  int coins() { return w->system<ContentLibrary>().asset<vantor::currency::UserDataJason_SO>("state/user-data.json")
                    .GetUserData(w.world())->currency; }

  // The file as an earlier run left it: these bests on levels 1 to 3 (0: never completed).
  void stored(int frontier, std::array<int, 3> bests) {
    LevelManagerData data;
    data.LastCompletedLevel = frontier;
    for (int i = 0; i < 3; ++i) data.levels[i] = {i + 1, bests[i] > 0, bests[i]};
    ASSERT_TRUE(store().PushDataToJson(w.world(), data));
  }

  // Angle level `levelNo` lands `metres` away and the player goes on to the table.
  void land(int levelNo, float metres) {
    state().mode = GameModeType::Angle;
    state().LevelNo = levelNo;
    w.load(kResults);
    w.step();
    GP_UIManager::instance(w.world())->StopGame(metres);
    ASSERT_TRUE(results().LandingPanel->activeSelf());
    w.step();
    results().ProceedToResults();
  }

  // Found through the manager: the results and the rows of uncompleted levels are hidden.
  AngleDangleResults& results() { return *GameManager::Instance(w.world())->angleDangleResults; }
  const AngleResltRow& entry(int levelNo) { return results().Levels[levelNo - 1]; }
  GameObject& row(int levelNo) { return *entry(levelNo).Row; }
  float fill(int levelNo) { return entry(levelNo).DistanceFiller->fillAmount; }
  const ui::Text& best(int levelNo) { return *entry(levelNo).DistanceText; }
  float labelX(int levelNo) { return best(levelNo).getComponent<ui::UiRect>()->anchoredPosition.x; }

  TestWorld w{HS_CONTENT_DIR};
};

TEST_F(AngleResults, AFirstJumpGrowsItsRowFromEmptyAndOpensTheNextLevel) {
  land(1, 420.8f);
  EXPECT_EQ(results().DistanceValue->text, "420");
  EXPECT_FLOAT_EQ(fill(1), 0.0f);
  EXPECT_FLOAT_EQ(labelX(1), 0.0f);
  w.step(60);  // halfway
  EXPECT_NEAR(fill(1), 0.21f, 0.01f);
  EXPECT_NEAR(labelX(1), 126.0f, 4.0f);
  w.step(70);
  EXPECT_FLOAT_EQ(fill(1), 0.42f);
  EXPECT_FLOAT_EQ(labelX(1), 252.0f);
  EXPECT_EQ(best(1).text, "420");
  const LevelManagerData data = saved();
  EXPECT_EQ(data.levels[0].stars, 420);
  EXPECT_TRUE(data.levels[0].levelCompleted);
  EXPECT_EQ(data.LastCompletedLevel, 2);
}

TEST_F(AngleResults, AShorterJumpLeavesTheBestButStillPaysTheRowsReward) {
  stored(2, {420, 0, 0});
  land(1, 400.0f);
  w.step(130);
  EXPECT_FLOAT_EQ(fill(1), 0.42f);
  EXPECT_FLOAT_EQ(labelX(1), 252.0f);
  EXPECT_EQ(best(1).text, "420");
  EXPECT_EQ(saved().levels[0].stars, 420);
  const int before = coins();
  results().ShowCompleteLevel();
  EXPECT_TRUE(w.object("HUD/Complete").activeSelf());
  EXPECT_EQ(coins(), before + 100);
  results().ShowCompleteLevel();  // once per attempt
  EXPECT_EQ(coins(), before + 100);
}

struct NewBest {
  int old;
  int jump;
  std::string shown;  // the label at the end of the count
};

class BeatenBest : public AngleResults, public ::testing::WithParamInterface<NewBest> {};

// The bar grows from the old best, however far past the full bar; the label counts from 0.
TEST_P(BeatenBest, GrowsFromTheOldBestToTheNew) {
  const NewBest c = GetParam();
  stored(3, {0, c.old, 0});
  land(2, float(c.jump));
  EXPECT_FLOAT_EQ(fill(2), c.old / 1000.0f);
  EXPECT_FLOAT_EQ(labelX(2), 0.0f);
  w.step(130);
  EXPECT_FLOAT_EQ(fill(2), c.jump / 1000.0f);
  EXPECT_FLOAT_EQ(labelX(2), c.jump / 1000.0f * 600.0f);
  EXPECT_EQ(best(2).text, c.shown);
  EXPECT_EQ(results().PrevoiusDistance, c.old);
  EXPECT_EQ(saved().levels[1].stars, c.jump);
  EXPECT_EQ(saved().LastCompletedLevel, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeatenBest,
                         ::testing::Values(NewBest{420, 500, "500"}, NewBest{1200, 1500, "1,500"}));

// Only completed levels show a row, and the level just landed joins them.
TEST_F(AngleResults, RowsOfLevelsNeverCompletedStayHidden) {
  stored(3, {0, 350, 0});
  state().mode = GameModeType::Angle;
  state().LevelNo = 3;
  w.load(kResults);
  w.step();
  GP_UIManager::instance(w.world())->StopGame(100.0f);
  EXPECT_FALSE(row(1).activeSelf());
  EXPECT_TRUE(row(2).activeSelf());
  EXPECT_FLOAT_EQ(fill(2), 0.35f);
  EXPECT_EQ(best(2).text, "350");
  EXPECT_FALSE(row(3).activeSelf());
  results().ProceedToResults();
  EXPECT_TRUE(row(3).activeSelf());
  EXPECT_FALSE(row(1).activeSelf());
}

TEST_F(AngleResults, TheLastLevelOpensNothingMore) {
  LevelManagerData data;
  data.LastCompletedLevel = 10;
  ASSERT_TRUE(store().PushDataToJson(w.world(), data));
  land(10, 300.0f);
  EXPECT_EQ(saved().LastCompletedLevel, 10);
  EXPECT_TRUE(saved().levels[9].levelCompleted);
  EXPECT_EQ(saved().levels[9].stars, 300);
}

// A level file the game cannot read is never overwritten by a landing: the best and the
// progress it may still hold outweigh one jump.
TEST_F(AngleResults, ADamagedLevelFileIsLeftAsItIs) {
  const std::filesystem::path file = w.dataFolder() / "AngleLevelData.json";
  std::ofstream(file) << "{\"levels\": [";
  land(1, 420.0f);
  w.step(130);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"levels\": [");
}

// Another mode's landing (a stray jump-end area) shows no Angle results.
TEST_F(AngleResults, OnlyTheAngleModeShowsTheResults) {
  state().mode = GameModeType::Stunt;
  w.load(kResults);
  w.step();
  GP_UIManager::instance(w.world())->StopGame(420.0f);
  EXPECT_FALSE(results().gameObject().activeSelf());
}

}  // namespace
}  // namespace hs::test
