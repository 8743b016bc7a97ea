// The shared game state: level progress through the mode stores, the legacy progress key,
// the stored flags, the quality class and the container that outlives scene loads.

#include "engine/storage/saved_preferences.h"
#include "engine/content/content_library.h"
#include "engine/storage/preferences.h"
#include "engine/storage/record_io.h"
#include "game/state/Data_Container.h"
#include "game/state/DeviceQuality.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hs::test {
namespace {

using vantor::levelmanager::LevelManagerData;

// The game state as content describes it: five mode stores, each with its own file.
class GameState : public ::testing::Test {
 protected:
  // The world is built on the still empty content folder. The files are written next, and
  // global-manager content is first asked for in the last line, when all the files it refers to
  // exist.
  GameState() : w(content.path()) {
    writePlain(content / "global.json", R"({"type": "GlobalManager", "mode": "Angle", "Quality": "Medium",
                                            "TotalLevels": 10, "gameModes": "@modes.json"})");
    // The position in this list is the mode number used throughout: 0 stunt, 1 angle, 2 megaramp,
    // 3 island, 4 free.
    writePlain(content / "modes.json", R"({"type": "GameModesData_SO", "AllModesData": [
        "@stunt.json", "@angle.json", "@megaramp.json", "@island.json", "@free.json"]})");
    for (const char* mode : {"stunt", "angle", "megaramp", "island", "free"})
      writePlain(content / (std::string(mode) + ".json"),
                 R"({"type": "LevelDataJason", "fileName": ")" + std::string(mode) + R"(Levels"})");
    global = &w->system<ContentLibrary>().asset<GlobalManager>("global.json");
  }
  // Reads the mode's file from disk, so the tests see what was stored and not what the mode store
  // holds in memory.
  LevelManagerData levelFile(const std::string& mode) {
    return storage::loadRecord<LevelManagerData>(w.dataFolder() / (mode + "Levels.json")).record;
  }
  storage::PreferenceStore& preferences() { return storage::preferences(w.world()); }

  // content has to be declared before w, as members are constructed in this order and w takes its
  // path. global points at an asset of w's content library and is not owned here.
  TempFolder content;
  TestWorld w;
  GlobalManager* global = nullptr;
};

TEST_F(GameState, ContentSetsTheFieldsByName) {
  EXPECT_EQ(global->mode, GameModeType::Angle);
  EXPECT_EQ(global->Quality, QualitySetting::Medium);
  ASSERT_TRUE(global->gameModes);
  EXPECT_EQ(global->gameModes->GetModeData(4)->fileName, "freeLevels");
  // Five modes take the numbers 0 to 4, so 5 is the first one past the end and gives null.
  EXPECT_EQ(global->gameModes->GetModeData(5), nullptr);
}

TEST_F(GameState, LegacyProgressMovesIntoTheFirstModeAskedAndOnlyThere) {
  prefs::LevelUnlocked.write(preferences(), 6);
  // The first question moves the value: mode 0 takes the 6, stores it in its own file and the old
  // key is removed.
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 0), 6);
  EXPECT_EQ(levelFile("stunt").LastCompletedLevel, 6);
  EXPECT_FALSE(prefs::LevelUnlocked.exists(preferences()));
  // Saved at once: a crash before the frame ends must not hand it to another mode.
  EXPECT_FALSE(storage::PreferenceStore(preferences().file()).hasKey("LevelUnlocked"));

  // Mode 2 asks too late and gets the starting value 1, while mode 0 now answers 6 from its file.
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 2), 1);
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 0), 6);
}

TEST_F(GameState, LegacyProgressIsKeptToTheLevelsAModeHas) {
  // Values are held between 1 and the TotalLevels of 10. The second pass finds the file at 10 from
  // the first and still ends at 1, so a legacy value replaces the stored one and is not merged
  // with it.
  for (const auto [stored, open] : {std::pair{1000000000, 10}, std::pair{-7, 1}}) {
    prefs::LevelUnlocked.write(preferences(), stored);
    EXPECT_EQ(global->GetCompletedLevels(w.world(), 0), open) << stored;
    EXPECT_EQ(levelFile("stunt").LastCompletedLevel, open) << "the file stays readable";
  }
}

TEST_F(GameState, LegacyProgressStaysInItsKeyWhenTheModesFileCannotBeRead) {
  prefs::LevelUnlocked.write(preferences(), 6);
  // The JSON breaks off inside the array, so it cannot be parsed. The mode then reports 1, and the
  // key must survive, or the player's progress would be lost with nowhere to go.
  writePlain(w.dataFolder() / "stuntLevels.json", "{\"levels\": [");
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 0), 1);
  EXPECT_EQ(prefs::LevelUnlocked.read(preferences()), 6);
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 1), 6);  // the next mode asked takes it
}

TEST_F(GameState, CompletingALevelMarksItAndOnlyEverRaisesTheFrontier) {
  LevelManagerData start;
  start.LastCompletedLevel = 5;
  ASSERT_TRUE(global->gameModes->GetModeData(3)->PushDataToJson(w.world(), start));

  ASSERT_TRUE(global->SetCompletedLevels(w.world(), 3, 3));
  // Level numbers count from 1 and the array from 0, so level 3 is levels[2]. Replaying it marks
  // it but leaves the frontier at 5; level 7 below raises it.
  EXPECT_TRUE(levelFile("island").levels[2].levelCompleted);
  EXPECT_EQ(levelFile("island").LastCompletedLevel, 5);

  ASSERT_TRUE(global->SetCompletedLevels(w.world(), 3, 7));
  EXPECT_EQ(global->GetCompletedLevels(w.world(), 3), 7);
}

TEST_F(GameState, ALevelKeepsItsBestDistance) {
  // stars holds the best distance here: 340 does not replace 410, but 450 does. A distance of 0
  // still completes the level.
  struct Case { int best, distance, kept; };
  for (const Case c : {Case{410, 340, 410}, Case{410, 450, 450}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.distance);
    // Each case stores a fresh record first, so the distance and completion of the case before it
    // do not carry over.
    LevelManagerData start;
    start.levels[1].stars = c.best;
    ASSERT_TRUE(global->gameModes->GetModeData(1)->PushDataToJson(w.world(), start));
    ASSERT_TRUE(global->SetCompletedLevels(w.world(), 1, 2, c.distance));
    EXPECT_EQ(levelFile("angle").levels[1].stars, c.kept);
    EXPECT_TRUE(levelFile("angle").levels[1].levelCompleted);
    EXPECT_EQ(levelFile("angle").LastCompletedLevel, 2);
  }
}

TEST_F(GameState, ALevelOrModeThatDoesNotExistChangesNothing) {
  // Asking for the data first makes sure the mode's file is there to compare with afterwards.
  ASSERT_TRUE(global->gameModes->GetModeData(0)->GetLevelsData(w.world()));
  const std::string before = readPlain(w.dataFolder() / "stuntLevels.json");
  // Level 0 lies below the first level, 11 above the last of ten, and mode 9 has no store. Each
  // must be refused without touching the file.
  EXPECT_FALSE(global->SetCompletedLevels(w.world(), 0, 0));
  EXPECT_FALSE(global->SetCompletedLevels(w.world(), 0, 11, 30));
  EXPECT_FALSE(global->SetCompletedLevels(w.world(), 9, 1));
  EXPECT_EQ(readPlain(w.dataFolder() / "stuntLevels.json"), before);
}

TEST_F(GameState, StoredFlagsReadTheirDefaultsWhenAbsent) {
  EXPECT_TRUE(global->isBgMusicON(w.world()));
  EXPECT_FALSE(global->IsGameCompleted(w.world()));
  global->SetBgMusicStatus(w.world(), 0);
  global->SETGameCompleted(w.world(), 1);
  EXPECT_FALSE(global->isBgMusicON(w.world()));
  EXPECT_TRUE(global->IsGameCompleted(w.world()));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(preferences().getInt("GameSound", -1), 0);
  EXPECT_EQ(preferences().getInt("Gamecompleted", -1), 1);
}

// The shipped state: a level store for every entry of the level selection's mode list, the
// free mode (entry 4) included, each keeping its progress in a file of its own.
TEST(ShippedGameState, EveryModeEntryHasItsOwnLevelStore) {
  TestWorld w{HS_CONTENT_DIR};
  GlobalManager& global = w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json");
  ASSERT_TRUE(global.gameModes);
  // A set drops duplicates, so two modes sharing a file name would leave fewer than five entries.
  std::set<std::string> files;
  for (int mode = 0; mode <= 4; ++mode) {
    const vantor::levelmanager::LevelDataJason* store = global.gameModes->GetModeData(mode);
    ASSERT_NE(store, nullptr) << "mode entry " << mode;
    files.insert(store->fileName);
  }
  EXPECT_EQ(files.size(), 5u);
  EXPECT_TRUE(global.SetCompletedLevels(w.world(), 4, 2));
  EXPECT_EQ(global.GetCompletedLevels(w.world(), 4), 2);
  // Progress in mode 4 must not show up in mode 0, which still reports the starting value.
  EXPECT_EQ(global.GetCompletedLevels(w.world(), 0), 1);
}

TEST(DeviceQuality, MemoryDecidesTheQualityClass) {
  struct Case { int megabytes; QualitySetting quality; };
  // The values sit on both sides of each limit: Low ends at 2199, Medium runs from 2200 to 4399,
  // and High starts at 4400.
  for (const Case c : {Case{1024, QualitySetting::Low}, Case{2199, QualitySetting::Low},
                       Case{2200, QualitySetting::Medium}, Case{4399, QualitySetting::Medium},
                       Case{4400, QualitySetting::High}, Case{16000, QualitySetting::High}}) {
    EXPECT_EQ(QualityForSystemMemory(c.megabytes), c.quality) << c.megabytes << " MB";
  }
}

TEST(DataContainer, TheFirstStaysAcrossSceneLoadsAndALaterCopyRemovesItself) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "First", "components": [{"type": "Data_Container"}]}]})");
  Data_Container* first = w.object("First").getComponent<Data_Container>();
  ASSERT_EQ(Data_Container::instance(w.world()), first);

  w.load(R"({"objects": [{"name": "Second", "components": [{"type": "Data_Container"}]}]})");
  // The second container is given a step to remove itself before it is looked for.
  w.step();
  EXPECT_EQ(w->find("Second"), nullptr);
  EXPECT_EQ(Data_Container::instance(w.world()), first);

  w->loadScene(0);
  w.step();
  // Comparing addresses shows that the same object lived on, not a new one with the same name.
  EXPECT_EQ(w->find("First"), &first->gameObject());
  EXPECT_EQ(Data_Container::instance(w.world()), first);
}

}  // namespace
}  // namespace hs::test
