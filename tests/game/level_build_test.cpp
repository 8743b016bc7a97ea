/*
 * Loads levels into a fresh test world and checks what one frame of building leaves behind, or
 * which ContentError stops it. The gameplay cases set the shared state, request a level, then step
 * once, and the wiring is read from the GameManager that this step creates. The last case instead
 * loads an edited copy of a small race directly, without the gameplay scene.
 */
#include "engine/audio/audio_source.h"
#include "engine/content/content_library.h"
#include "engine/render/camera.h"
#include "engine/storage/saved_preferences.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Returns a reference to the asset held by this world's content library, so a write made before
// the level is built is seen by the build.
GlobalManager& sharedState(TestWorld& w) { return w->system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset); }

// The quality is the input; the other two fields are what the build must derive from it.
struct BuildCase {
  QualitySetting quality;
  float farClip;
  bool engineSound;
};

class LevelBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(LevelBuild, CreatesTheCarAndTheRaceAndHoldsPlayForTheCountdown) {
  TestWorld w{HS_CONTENT_DIR};
  sharedState(w).Quality = GetParam().quality;
  loadLevel(w.world(), GameModeType::Stunt, 2);
  w.step();
  GameManager& gm = *GameManager::Instance(w.world());
  // Fatal, because the checks below dereference both.
  ASSERT_TRUE(gm.PlayerCar && gm.Race);
  EXPECT_EQ(gm.Race->gameObject().name(), "Stunt Level 2");
  EXPECT_EQ(gm.UI->Race.get(), gm.Race.get());
  EXPECT_EQ(gm.positionmanager->cars.size(), 1u);
  EXPECT_EQ(gm.vfx_obj.get(), gm.PlayerCar->getComponent<VehicleAVFX>());
  EXPECT_FLOAT_EQ(gm._camera->farClip, GetParam().farClip);
  EXPECT_EQ(gm.vfx_obj->engineAudio->isPlaying(), GetParam().engineSound);
  EXPECT_EQ(sharedState(w).activeScene, ActiveScene::GamePlay);
  EXPECT_EQ(prefs::Tutorial.read(storage::preferences(w.world())), 1);
  // Only one frame has run, so the countdown still holds play and the HUD's play panel stays
  // hidden.
  EXPECT_TRUE(gm.IsGamePlayHalted);
  EXPECT_TRUE(gm.CinaObj);
  EXPECT_FALSE(gm.UI->ActualGamePlayPanel->activeInHierarchy());
}

// Low is the case that differs: it shortens the view to 600 and has the engine sound playing,
// while Medium and High share 700 and silence.
INSTANTIATE_TEST_SUITE_P(Cases, LevelBuild,
                         ::testing::Values(BuildCase{QualitySetting::Low, 600.0f, true},
                                           BuildCase{QualitySetting::Medium, 700.0f, false},
                                           BuildCase{QualitySetting::High, 700.0f, false}));

struct MissingRaceCase {
  GameModeType mode;
  int levelNo;
  const char* message;
};

class LevelWithoutARace : public ::testing::TestWithParam<MissingRaceCase> {};

// Every mode checks its record: a level beyond a mode's list, and a mode the scene has no
// races for, are the same content error.
TEST_P(LevelWithoutARace, IsAContentErrorNamingIt) {
  TestWorld w{HS_CONTENT_DIR};
  loadLevel(w.world(), GetParam().mode, GetParam().levelNo);
  // The request above only queues the level, so the error comes out of the step. FAIL returns from
  // the test rather than throwing, so the catch can't swallow it.
  try {
    w.step();
    FAIL() << "the level was built";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelWithoutARace,
                         ::testing::Values(MissingRaceCase{GameModeType::Stunt, 11, "no race for level 11 of mode Stunt"},
                                           MissingRaceCase{GameModeType::Island, 11,
                                                           "no race for level 11 of mode Island"}));

TEST(LevelBuildFaults, ARaceWithoutSpawnPointsIsAContentErrorNamingIt) {
  TestWorld w{HS_CONTENT_DIR};
  std::string race = miniRace();
  // The searched text and the measured length must stay identical. If the race's text no longer
  // contains it, find gives npos and replace throws std::out_of_range outside the try, failing the
  // test instead of loading an unedited race.
  race.replace(race.find(R"("SpawnPoints": ["Race/Spawn"])"), std::string(R"("SpawnPoints": ["Race/Spawn"])").size(),
               R"("SpawnPoints": [])");
  try {
    // The load itself must throw here; no step follows it.
    w.load(race);
    FAIL() << "the race was built";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Race: the race has no spawn points"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace hs::test
