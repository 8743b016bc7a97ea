/*
 * Runs small races and a standalone timer frame by frame, at 60 frames to the second, and checks
 * the clock, its labels and what the race sets up. The race fixture loads a race with extra fields
 * and steps it once, so the tests count that frame as already spent. They then step further and
 * read the game manager's clock, its halted flag and the label texts. Two parameterised fixtures
 * reuse the same build for clock direction and for quality. The last test needs no race, only a
 * timer and a text.
 */
#include "engine/content/content_library.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/Timer.h"
#include "game/state/GlobalManager.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <regex>

namespace hs::test {
namespace {

class RaceClock : public ::testing::Test {
 protected:
  // Quality goes into the settings asset before the race loads, so whatever reads it during
  // loading or in the first frame gets the chosen value. The pointers are looked up after the
  // load, and the closing step runs the race's first frame.
  void build(const std::string& raceFields, QualitySetting quality = QualitySetting::High) {
    w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json").Quality = quality;
    w.load(miniRace(raceFields));
    gm = GameManager::Instance(w.world());
    race = w->findObjectOfType<RaceManager_ZR>();
    w.step();
  }
  std::string minLabel() { return gm->UI->Min->text; }
  std::string secLabel() { return gm->UI->Sec->text; }

  TestWorld w{HS_CONTENT_DIR};
  // Null until a race is loaded; a test that skips build has to fetch both pointers itself.
  GameManager* gm = nullptr;
  RaceManager_ZR* race = nullptr;
};

TEST_F(RaceClock, ACountdownFailsTheLevelAtTheFirstFrameBelowZero) {
  build(R"("isReverseTimer": true, "TimeRequired": 30)");
  EXPECT_TRUE(gm->UI->TimerPanel->activeSelf());
  // Starts at 1 for the frame build has run. 30 s is 1800 frames, the tolerance of 0.05 s is three
  // frames, and the loop gives up after 40 s so a stopped clock cannot hang the test.
  int frames = 1;
  while (gm->Timer >= 0.0f && frames < 60 * 40) {
    ASSERT_FALSE(gm->IsGamePlayHalted) << "failed with " << gm->Timer << " s left";
    w.step();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 30.0, 0.05);
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_EQ(gm->globalManager->PFlow, PanelFlow::LevelFailed);
  EXPECT_TRUE(w.object("HUD").transform().find("Stunt_Fail")->gameObject().activeSelf());
  EXPECT_TRUE(gm->PlayerCar->rigidBody->isKinematic());
  EXPECT_FALSE(gm->_camera->enabled());
}

TEST_F(RaceClock, TheLabelsShowWholeMinutesAndSecondsWithTwoDecimalsAtMostFiveTimesASecond) {
  build(R"("isReverseTimer": true, "TimeRequired": 75)");
  // With build's frame this is 16 frames, about 0.27 s, so 75 s has dropped to about 74.73: 1
  // minute and 14 point something.
  w.step(15);
  EXPECT_EQ(minLabel(), "1");
  EXPECT_TRUE(std::regex_match(secLabel(), std::regex(R"(14\.\d\d)"))) << secLabel();
  const std::string shown = secLabel();
  w.step(6);  // 0.1 s: too soon for another refresh
  EXPECT_EQ(secLabel(), shown);
  w.step(12);
  EXPECT_NE(secLabel(), shown);
}

TEST_F(RaceClock, HaltedPlayFreezesTheClockButNotTheLabels) {
  build(R"("isReverseTimer": true, "TimeRequired": 30)");
  w.step(30);
  gm->IsGamePlayHalted = true;
  // About 29.5 s are left, under a minute, so the seconds label must equal the whole clock value.
  const float frozen = gm->Timer;
  // Only a refresh during the halt can replace this text.
  gm->UI->Sec->text = "stale";
  w.step(60 * 3);
  EXPECT_FLOAT_EQ(gm->Timer, frozen);
  EXPECT_EQ(secLabel(), ui::formatNumber(frozen, "F2"));
}

TEST_F(RaceClock, TheLabelsShowTheFullTimeBeforePlayBeginsAndNeverANegativeTime) {
  build(R"("isReverseTimer": true, "TimeRequired": 75)");
  gm->IsGamePlayHalted = true;  // as during the countdown before the start
  w.step(30);
  EXPECT_EQ(minLabel(), "1");
  // 75 s is 1 minute 15.00; the frame build ran may already have taken it to 14.98, hence either
  // digit.
  EXPECT_TRUE(std::regex_match(secLabel(), std::regex(R"(1[45]\.\d\d)"))) << secLabel();
  gm->IsGamePlayHalted = false;
  // Less than one frame of 1/60 s, so the next step crosses zero.
  gm->Timer = 0.01f;
  w.step(30);  // past zero: the level fails and the labels stop at nothing left
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_EQ(minLabel(), "0");
  EXPECT_EQ(secLabel(), "0.00");
}

struct DirectionCase {
  const char* fields;
  float afterTwoSeconds;
};

class ClockDirection : public RaceClock, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ClockDirection, FollowsTheWinFactorAndTheCountdownFlag) {
  build(GetParam().fields);
  w.step(119);  // two seconds since the race's first frame
  EXPECT_NEAR(gm->Timer, GetParam().afterTwoSeconds, 0.02f);
  EXPECT_TRUE(gm->UI->TimerPanel->activeSelf());
  EXPECT_FALSE(gm->IsGamePlayHalted);
}

// The clock moves only when exactly one of the two fields is given: 30 - 2 = 28 counting down, 0 +
// 2 = 2 counting up. With both or neither it stays at 0, which must not fail the level.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockDirection,
    ::testing::Values(DirectionCase{R"("isReverseTimer": true, "TimeRequired": 30)", 28.0f},
                      DirectionCase{R"("winFactor": "FinishingFirst", "TimeRequired": 30)", 2.0f},
                      DirectionCase{R"("winFactor": "FinishingFirst", "isReverseTimer": true, "TimeRequired": 30)", 0.0f},
                      DirectionCase{R"("TimeRequired": 30)", 0.0f}));

// Skips build, whose closing step would already run the rig's first frame.
TEST_F(RaceClock, TheRaceSpawnsTheCarAndTheCameraRigAtItsSpawnPoint) {
  w.load(miniRace());  // looked at before the rig's first frame, which starts it following
  gm = GameManager::Instance(w.world());
  race = w->findObjectOfType<RaceManager_ZR>();
  const Transform& spawn = w.object("Race/Spawn").transform();
  EXPECT_EQ(race->SpawnPoint.get(), &spawn.gameObject());
  EXPECT_EQ(gm->PlayerCar->transform().position(), spawn.position());
  EXPECT_EQ(gm->_camera_Parent->transform().position(), spawn.position());
}

struct QualityCase {
  QualitySetting quality;
  bool props;
};

class RaceProps : public RaceClock, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(RaceProps, ArePresentAboveLowQualityOnly) {
  build("", GetParam().quality);
  EXPECT_EQ(race->PhysicalPropsParent->activeSelf(), GetParam().props);
  EXPECT_EQ(race->DynamicsParent->activeSelf(), GetParam().props);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaceProps,
                         ::testing::Values(QualityCase{QualitySetting::Low, false},
                                           QualityCase{QualitySetting::Medium, true},
                                           QualityCase{QualitySetting::High, true}));

TEST(TimerComponent, ShowsItsFormatAndFiresOnceWhenItRunsOut) {
  TestWorld w{HS_CONTENT_DIR};
  // Content binds the running out too: it shows a banner.
  w.load(R"({"objects": [{"name": "Clock", "components": [{"type": "Text"},
    {"type": "Timer", "Duration": 3, "ShowType": "F1", "TimerVal": "Clock#Text",
     "OnTimerReach": [{"target": "Time Up", "call": "GameObject.SetActive", "arg": true}]}]},
    {"name": "Time Up", "active": false}]})");
  Timer& timer = *w->findObjectOfType<Timer>();
  // Taken by its place among the scene's roots, second after Clock, because a lookup by name
  // misses inactive objects.
  GameObject& banner = *w.object("Clock").scene()->roots()[1];
  int fired = 0;
  timer.OnTimerReach.add([&] { ++fired; });
  // 0.1 s off 3 s leaves 2.9 in F1; the 180 frames further down bring the total to 3.1 s, just
  // past the end.
  w.step(6);
  EXPECT_EQ(timer.showtype, "F1");
  EXPECT_EQ(w.object("Clock").getComponent<ui::Text>()->text, "2.9");
  EXPECT_FALSE(banner.activeSelf());
  w.step(60 * 3);
  EXPECT_TRUE(timer.isTimeCompleted);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(banner.activeSelf());
  const std::string last = w.object("Clock").getComponent<ui::Text>()->text;
  w.step(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(w.object("Clock").getComponent<ui::Text>()->text, last);
}

}  // namespace
}  // namespace hs::test
