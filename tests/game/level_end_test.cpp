// How a level ends in the real gameplay scene: the progress a finish opens, and the level
// events a finish or a failure reports, read back from the analytics file.

#include "engine/content/content_library.h"
#include "engine/storage/json_record.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "engine/storage/saved_preferences.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hs::test {
namespace {

class LevelEnd : public ::testing::Test {
 protected:
  GlobalManager& state() { return w->system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset); }

  // A Stunt level, built, with the analytics service ready to take events.
  GameManager& play(int levelNo, int frontier) {
    if (frontier > 1) state().SetCompletedLevels(w.world(), 0, frontier);
    loadLevel(w.world(), GameModeType::Stunt, levelNo);
    w.step();
    AnalyicsManager* analytics = AnalyicsManager::Instance(w.world());
    for (int i = 0; i < 2000 && analytics && !analytics->analyticsInitialized; ++i) {
      w.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(analytics && analytics->analyticsInitialized);
    GameManager& gm = *GameManager::Instance(w.world());
    for (int i = 0; i < 60 * 5 && gm.IsGamePlayHalted; ++i) w.step();  // the countdown
    EXPECT_FALSE(gm.IsGamePlayHalted);
    return gm;
  }

  // Each event as "name" or "name parameter=value", in the order logged.
  std::vector<std::string> events() {
    const std::filesystem::path file = w.dataFolder() / "analytics.jsonl";
    std::istringstream lines(std::filesystem::exists(file) ? readPlain(file) : std::string());
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) {
      const auto event = *storage::parseRecord(line);
      std::string text = event["name"].get<std::string>();
      if (event.contains("parameter"))
        text += " " + event["parameter"].get<std::string>() + "=" + std::to_string(event["value"].get<int>());
      out.push_back(text);
    }
    return out;
  }

  TestWorld w{HS_CONTENT_DIR};
};

TEST_F(LevelEnd, AFailureReportsItselfThenTheRespawns) {
  GameManager& gm = play(3, 3);
  gm.RespawnCount = 2;
  gm.Timer = 0.05f;  // the countdown's last moment
  for (int i = 0; i < 30 && levelOutcome(w.world()) == LevelOutcome::Playing; ++i) w.step();
  ASSERT_EQ(levelOutcome(w.world()), LevelOutcome::Failed);
  const std::vector<std::string> logged = events();
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(logged.end() - 2, logged.end()),
            (std::vector<std::string>{"L_3_F", "L_3_RS count=2"}));
}

struct FrontierCase {
  int levelNo;
  int frontier;       // highest open level before the finish
  int frontierAfter;
  bool gameCompleted;
};

class FinishedLevel : public LevelEnd, public ::testing::WithParamInterface<FrontierCase> {};

// Finishing the highest open level opens the next one, but never one the mode has no race
// for: the shipped Stunt mode has ten.
TEST_P(FinishedLevel, OpensTheNextLevelOnlyWhenTheModeHasOne) {
  const FrontierCase c = GetParam();
  GameManager& gm = play(c.levelNo, c.frontier);
  gm.RespawnCount = 1;
  gm.FinishLineReached();
  EXPECT_EQ(state().GetCompletedLevels(w.world(), 0), c.frontierAfter);
  EXPECT_EQ(prefs::Gamecompleted.read(storage::preferences(w.world())) == 1, c.gameCompleted);
  const std::string level = "L_" + std::to_string(c.levelNo);
  const std::vector<std::string> logged = events();
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(logged.end() - 2, logged.end()),
            (std::vector<std::string>{level + "_C", level + "_RS count=1"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishedLevel,
                         ::testing::Values(FrontierCase{2, 2, 3, false}, FrontierCase{10, 10, 10, true},
                                           FrontierCase{1, 3, 3, true}));

struct SkipCase {
  int levelNo;
  int frontier;
  int frontierAfter;
  int nextLevel;  // where the skip moves on to; 0 for the main menu
};

class SkippedLevel : public LevelEnd, public ::testing::WithParamInterface<SkipCase> {};

// A skip opens the next level as a finish would, but never stores the game as completed, logs
// a completion without respawns, and moves on to the next level (or the menu after the last).
TEST_P(SkippedLevel, OpensTheNextLevelOnlyFromTheFrontierAndMovesOn) {
  const SkipCase c = GetParam();
  GameManager& gm = play(c.levelNo, c.frontier);
  gm.RespawnCount = 2;
  gm.LevelSkipped();
  EXPECT_FALSE(gm.SkipRAce);
  EXPECT_EQ(state().GetCompletedLevels(w.world(), 0), c.frontierAfter);
  EXPECT_EQ(prefs::Gamecompleted.read(storage::preferences(w.world())), 0);
  const std::string level = "L_" + std::to_string(c.levelNo);
  const std::vector<std::string> logged = events();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(std::count(logged.begin(), logged.end(), level + "_C"), 1);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), level + "_RS count=2"), 0);

  for (int i = 0; i < 60 * 5 && w->activeScene() && GameManager::Instance(w.world()) == &gm; ++i) w.step();
  ASSERT_TRUE(w->activeScene());
  if (c.nextLevel == 0) {
    EXPECT_EQ(w->activeScene()->buildIndex(), int(ActiveScene::MainMenu));
  } else {
    EXPECT_EQ(w->activeScene()->buildIndex(), int(ActiveScene::GamePlay));
    EXPECT_EQ(state().LevelNo, c.nextLevel);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkippedLevel,
                         ::testing::Values(SkipCase{2, 2, 3, 3}, SkipCase{1, 3, 3, 2}, SkipCase{10, 10, 10, 0}));

}  // namespace
}  // namespace hs::test
