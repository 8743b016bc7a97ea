// The menu's mode and level choice over the real level stores: modes unlocked by another
// mode's progress or by watched videos (kept across runs), the level list painted from the
// mode's file, and a level that is not open refused by every way of starting it.

#include "engine/content/content_library.h"
#include "engine/storage/record_io.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelManagerData.h"
#include "game/state/LevelManagerUI.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hs::test {
namespace {

using vantor::levelmanager::LevelManagerData;
using vantor::levelmanager::LevelManagerUI;

// Stunt is always open; Angle opens at Stunt level 3 or after two videos. Three level buttons.
constexpr const char* kSelection = R"({"objects": [
  {"name": "Home", "components": [{"type": "Canvas"}]},
  {"name": "Garage", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Loading", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Menu", "components": [{"type": "SMainMenuManager", "globalManager": "@state/global-manager.json",
    "mainPanels": [{"canvas": "Home#Canvas"}, {"canvas": "Home#Canvas"}, {"canvas": "Home#Canvas"}, {"canvas": "Garage#Canvas"}]}]},
  {"name": "Stunt", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
  {"name": "Angle", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
  {"name": "L1", "components": [{"type": "Image"}, {"type": "Button"}], "children": [{"name": "Flow"}, {"name": "Lock"}]},
  {"name": "L2", "components": [{"type": "Image"}, {"type": "Button"}], "children": [{"name": "Flow"}, {"name": "Lock"}]},
  {"name": "L3", "components": [{"type": "Image"}, {"type": "Button"}], "children": [{"name": "Flow"}, {"name": "Lock"}]},
  {"name": "Selection", "components": [{"type": "LevelManagerUI", "menuManager": "Menu",
    "globalManager": "@state/global-manager.json", "LoadingPanel": "Loading#Canvas",
    "normalColor": "#000000", "completedColor": "#00ff00", "currentLevelColor": "#ffff00",
    "GameModes": [
      {"ModeTransform": "Stunt", "LockObj": "Stunt/Lock", "ModeDataJason": "@state/stunt-levels.json", "modeType": "Stunt",
       "unlockMode": {"ModeDataJason": "@state/stunt-levels.json", "RequiredLevel": 0}},
      {"ModeTransform": "Angle", "LockObj": "Angle/Lock", "ModeDataJason": "@state/angle-levels.json", "modeType": "Angle",
       "unlockMode": {"ModeDataJason": "@state/stunt-levels.json", "RequiredLevel": 3, "RequiredVideos": 2}}],
    "levels": [
      {"levelTransform": "L1", "levelImage": "L1#Image", "flowLine": "L1/Flow", "LockIcon": "L1/Lock"},
      {"levelTransform": "L2", "levelImage": "L2#Image", "flowLine": "L2/Flow", "LockIcon": "L2/Lock"},
      {"levelTransform": "L3", "levelImage": "L3#Image", "flowLine": "L3/Flow", "LockIcon": "L3/Lock"}]}]}
]})";

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

struct Selection {
  explicit Selection(int stuntFrontier = 1) {
    LevelManagerData stunt;
    stunt.LastCompletedLevel = stuntFrontier;
    storage::saveRecord(w.dataFolder() / "StuntLevelData.json", stunt, storage::RecordLayout::Indented);
  }
  void start() {
    w.load(kSelection);
    w.step(4);  // the mode check takes a frame, then one mode a frame
  }
  LevelManagerUI& ui() { return *w.object("Selection").getComponent<LevelManagerUI>(); }
  SMainMenuManager& menu() { return *w.object("Menu").getComponent<SMainMenuManager>(); }
  GlobalManager& global() { return w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json"); }
  bool open(const char* mode) { return w.object(mode).getComponent<ui::Button>()->interactable; }
  TestWorld w{HS_CONTENT_DIR};
};

TEST(LevelSelection, AModeUnlockedByVideosStaysUnlockedAfterARestart) {
  std::string angleFile;  // what the first run leaves on disk
  {
    Selection s;
    s.start();
    EXPECT_TRUE(s.open("Stunt"));
    ASSERT_FALSE(s.open("Angle"));
    s.ui().PopTheUnlockModePanel(1);
    s.ui().GetReward();  // what the ad-success event runs once a video has paid
    s.w.step(4);
    EXPECT_FALSE(s.open("Angle")) << "one of the two videos";
    s.ui().GetReward();
    s.w.step(4);
    EXPECT_TRUE(s.open("Angle"));
    EXPECT_FALSE(s.w->find("Angle/Lock"));
    angleFile = readText(s.w.dataFolder() / "AngleLevelData.json");
  }
  Selection later;  // the next run: a new world over the files the last one left
  writeText(later.w.dataFolder() / "AngleLevelData.json", angleFile);
  later.start();
  EXPECT_TRUE(later.open("Angle"));
}

TEST(LevelSelection, ProgressInTheRequiredModeUnlocksToo) {
  Selection s(3);
  s.start();
  EXPECT_TRUE(s.open("Angle"));
}

TEST(LevelSelection, ALockedLevelCannotBeStarted) {
  Selection s(2);
  s.start();
  s.ui().SelectMode(0);
  // Level 1 finished, level 2 current, level 3 locked.
  EXPECT_EQ(s.w.object("L1").getComponent<ui::Image>()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(s.w.object("L2").getComponent<ui::Image>()->color, Color(1, 1, 0, 1));
  EXPECT_EQ(s.w.object("L3").getComponent<ui::Image>()->color, Color(0, 0, 0, 1));
  EXPECT_FALSE(s.w.object("L3").getComponent<ui::Button>()->interactable);
  EXPECT_TRUE(s.w->find("L3/Lock"));
  EXPECT_FALSE(s.w->find("L2/Lock"));
  const auto file = storage::loadRecord<LevelManagerData>(s.w.dataFolder() / "StuntLevelData.json").record;
  EXPECT_EQ(file.levels[2].levelNo, 3);
  EXPECT_TRUE(file.levels[0].levelCompleted);
  EXPECT_FALSE(file.levels[1].levelCompleted);

  s.ui().SelectLevel(2);
  s.w.step(2);
  EXPECT_EQ(s.global().LevelNo, 1);
  EXPECT_EQ(s.menu().PreviousPanels, std::vector<int>{0});

  // The garage's play button with a level the list would refuse: no loading screen, no load.
  s.global().LevelNo = 3;
  s.ui().PlayGame();
  s.w.step(180);
  EXPECT_FALSE(s.w.object("Loading").getComponent<ui::Canvas>()->enabled());
  EXPECT_EQ(s.w->activeScene(), s.w.object("Selection").scene());

  s.ui().SelectLevel(1);
  s.w.step(2);
  EXPECT_EQ(s.global().LevelNo, 2);
  EXPECT_EQ(s.menu().PreviousPanels, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace hs::test
