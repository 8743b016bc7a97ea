// The Angle mode's opening: the ramp pitched and the angle shown for the level, the level's
// own shot list played between fades, and play started after its last shot.

#include "engine/content/content_library.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/StartCinematics.h"
#include "game/state/GlobalManager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// Level 1 has two shots (A, B), every later level one (C); `shots` replaces both lists.
std::string opening(const std::string& shots = R"("Scenes": [{"Scene": "Shots/A", "CamParent": "Shots/A/Mount", "FOV": 40},
    {"Scene": "Shots/B", "CamParent": "Shots/B/Mount", "FOV": 50}],
   "After1LevelScene": [{"Scene": "Shots/C", "CamParent": "Shots/C/Mount", "FOV": 70}])") {
  // The scene starts with play halted, the fade image fully black, and the camera and shots
  // switched off, so each of these changing is the opening's own work. `shots` is spliced into the
  // StartCinematics component and must be valid members without a trailing comma.
  return R"({"objects": [
  {"name": "HUD", "components": [{"type": "GP_UIManager", "FadeImage": "HUD/Fade#Image", "AngleValue": "HUD/Angle#Text",
    "GlblManger": "@state/global-manager.json"}],
   "children": [{"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
                {"name": "Angle", "components": [{"type": "Text"}]}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "IsGamePlayHalted": true,
    "globalManager": "@state/global-manager.json", "UI": "HUD#GP_UIManager"}]},
  {"name": "Ramp"},
  {"name": "Shots", "children": [
    {"name": "A", "active": false, "children": [{"name": "Mount", "position": [0, 5, -20]}]},
    {"name": "B", "active": false, "children": [{"name": "Mount", "position": [10, 5, 0]}]},
    {"name": "C", "active": false, "children": [{"name": "Mount", "position": [0, 20, 0]}]}]},
  {"name": "ShotCamera", "components": [{"type": "Camera", "enabled": false}]},
  {"name": "Opening", "components": [{"type": "StartCinematics", "Cam": "ShotCamera#Camera", "AngularRamp": "Ramp",
   "LevelNoUI": "Opening#Text", )" + shots + R"(}, {"type": "Text"}]}
]})";
}

class AngleOpening : public ::testing::Test {
 protected:
  // Mode and level are set on the shared state asset before the load, since the opening chooses
  // ramp angle and shot list from them. The single step then runs its first frame.
  void open(int levelNo, const std::string& json = opening()) {
    auto& state = w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json");
    state.mode = GameModeType::Angle;
    state.LevelNo = levelNo;
    w.load(json);
    w.step();
  }
  GameManager& gm() { return *GameManager::Instance(w.world()); }
  StartCinematics& cine() { return *w.object("Opening").getComponent<StartCinematics>(); }
  Camera& camera() { return *cine().Cam; }
  bool shown(const char* shot) { return w.object("Shots").find(shot)->activeSelf(); }
  // A shot's move ends; the next one comes up after the fade to black and the hold.
  void endShot() {
    // Reports the end of the camera's move by hand, as no moving path exists in this scene.
    cine().PathReached();
    // 45 frames are 0.75 s at 1/60 s each, enough for the fade to black and the hold.
    w.step(45);
  }

  TestWorld w{HS_CONTENT_DIR};
};

struct RampCase {
  int levelNo;
  int degrees;
};

class RampAngle : public AngleOpening, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampAngle, PitchesTheRampAndShowsTheAngle) {
  const RampCase c = GetParam();
  open(c.levelNo);
  const Vec3 euler = quatToEuler(w.object("Ramp").transform().localRotation());
  // The angles come back out of a quaternion, so they are compared with a small tolerance.
  EXPECT_NEAR(euler.x, float(c.degrees), 0.01f);
  EXPECT_NEAR(euler.y, 0.0f, 0.01f);
  EXPECT_NEAR(euler.z, 0.0f, 0.01f);
  EXPECT_EQ(w.object("HUD/Angle").getComponent<ui::Text>()->text, std::to_string(c.degrees));
  EXPECT_EQ(w.object("Opening").getComponent<ui::Text>()->text, "Level " + std::to_string(c.levelNo));
}

// The pitch starts at 20 degrees and gains 5 per level: level 2 gives 20 + 5 = 25, level 10 gives
// 20 + 9 * 5 = 65.
INSTANTIATE_TEST_SUITE_P(Cases, RampAngle, ::testing::Values(RampCase{1, 20}, RampCase{2, 25}, RampCase{10, 65}));

TEST_F(AngleOpening, LevelOnePlaysItsOwnShotsThenStartsPlay) {
  open(1);
  EXPECT_TRUE(shown("A"));
  // The camera is made a child of the shot's mount, so it follows whatever moves that mount.
  EXPECT_EQ(camera().gameObject().parent(), w.object("Shots").find("A/Mount"));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 40.0f);
  EXPECT_TRUE(camera().enabled());
  EXPECT_TRUE(gm().IsGamePlayHalted);
  // Time for the fade image to go from opaque to clear, which uncovers the first shot.
  w.step(40);
  EXPECT_FLOAT_EQ(w.object("HUD/Fade").getComponent<ui::Image>()->color.a, 0.0f);

  endShot();
  EXPECT_FALSE(shown("A"));
  EXPECT_TRUE(shown("B"));
  EXPECT_EQ(camera().gameObject().parent(), w.object("Shots").find("B/Mount"));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 50.0f);
  // Play must stay halted between shots; only the end of the last one releases it.
  EXPECT_TRUE(gm().IsGamePlayHalted);

  endShot();
  EXPECT_FALSE(shown("B"));
  // Shot C belongs to the list for later levels and must not follow B on level 1.
  EXPECT_FALSE(shown("C"));
  EXPECT_FALSE(gm().IsGamePlayHalted);
  // The shot camera has to be switched off at the end, or it would stay active during play.
  EXPECT_FALSE(camera().enabled());
}

TEST_F(AngleOpening, LaterLevelsPlayTheOtherList) {
  open(2);
  EXPECT_FALSE(shown("A"));
  EXPECT_TRUE(shown("C"));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 70.0f);
  // This list has a single shot, so one ending is enough to start play.
  endShot();
  EXPECT_FALSE(gm().IsGamePlayHalted);
}

TEST_F(AngleOpening, NoShotsStartsPlayAtOnce) {
  // Both lists are emptied, so the result does not depend on which one the level selects.
  open(1, opening(R"("Scenes": [], "After1LevelScene": [])"));
  // Checked after open's one frame: with no shot to end, nothing would call PathReached, and
  // waiting for it would leave play halted for good.
  EXPECT_FALSE(gm().IsGamePlayHalted);
  EXPECT_FALSE(camera().enabled());
}

}  // namespace
}  // namespace hs::test
