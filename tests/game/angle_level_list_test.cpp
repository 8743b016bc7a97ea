// The menu's Angle level list painted from the Angle level file: finished, current and
// locked ramps, and the last button marked current when the frontier lies beyond the list.

#include "engine/content/content_library.h"
#include "engine/storage/record_io.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/LevelManagerData.h"
#include "game/state/LevelManagerUI.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

using vantor::levelmanager::LevelManagerData;
using vantor::levelmanager::LevelManagerUI;

// Three Angle ramps, each with its lock and flow line; distinct colours for every state.
std::string selection() {
  std::string angle, levels;
  for (int k = 1; k <= 3; ++k) {
    const std::string b = "A" + std::to_string(k);
    // The comma goes before each entry but the first, since JSON allows none after the last. The
    // buttons further down can each end in one because the Selection object follows them.
    angle += std::string(k > 1 ? ", " : "") + R"({"levelTransform": ")" + b + R"(", "levelImage": ")" + b +
             R"(#Image", "LockIcon": ")" + b + R"(/Lock", "AngleTxt": ")" + b + R"(/Angle#Text", "flowLine": ")" + b +
             R"(/Flow"})";
    levels += std::string(k > 1 ? ", " : "") + R"({"levelTransform": ")" + b + R"("})";
  }
  // Each button starts with its lock shown and its flow line hidden, which is how a locked ramp
  // looks; finished and current ramps must have both switched.
  std::string buttons;
  for (int k = 1; k <= 3; ++k)
    buttons += R"({"name": "A)" + std::to_string(k) + R"(", "components": [{"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Lock"}, {"name": "Flow", "active": false}, {"name": "Angle", "components": [{"type": "Text"}]}]},)";
  return R"({"objects": [)" + buttons + R"(
  {"name": "Selection", "components": [{"type": "LevelManagerUI", "globalManager": "@state/global-manager.json",
    "normalColor": "#ffffff", "completedColor": "#00ff00", "AngleDangleNormalColor": "#808080", "DarkBlueColor": "#000080",
    "GameModes": [{"ModeDataJason": "@state/stunt-levels.json", "modeType": "Stunt"},
                  {"ModeDataJason": "@state/angle-levels.json", "modeType": "Angle"}],
    "levels": [)" + levels + R"(], "angleLevels": [)" + angle + R"(]}]}]})";
}

// What one button should look like: image and label colours, lock and flow line visible, and
// whether it can be pressed.
struct Painted {
  const char* image;
  const char* label;
  bool lock;
  bool flow;
  bool open;
};

class AngleLevelList : public ::testing::Test {
 protected:
  // The level file is written before the scene is loaded, so the list finds it whenever it first
  // reads its data.
  void show(int frontier) {
    LevelManagerData angle;
    // Despite the field's name this is the ramp now open, not the last one finished: with 1,
    // button 1 is current and none is finished.
    angle.LastCompletedLevel = frontier;
    storage::saveRecord(w.dataFolder() / "AngleLevelData.json", angle, storage::RecordLayout::Indented);
    w.load(selection());
    // An index into GameModes, where 0 is Stunt and 1 is Angle.
    w.object("Selection").getComponent<LevelManagerUI>()->SelectMode(1);
  }
  void expectButton(int k, const Painted& p) {
    GameObject& b = *w->find("A" + std::to_string(k));
    // Names the button in a failure, as the same checks run for each of the three.
    SCOPED_TRACE("button " + std::to_string(k));
    EXPECT_EQ(b.getComponent<ui::Image>()->color, *Color::fromHex(p.image));
    EXPECT_EQ(b.find("Angle")->getComponent<ui::Text>()->color, *Color::fromHex(p.label));
    EXPECT_EQ(b.find("Lock")->activeSelf(), p.lock);
    EXPECT_EQ(b.find("Flow")->activeSelf(), p.flow);
    EXPECT_EQ(b.getComponent<ui::Button>()->interactable, p.open);
  }
  TestWorld w{HS_CONTENT_DIR};
};

// Image colour, label colour, lock, flow line, pressable. A finished ramp gets normalColor.
constexpr Painted kFinished{"#ffffff", "#000080", false, true, true};
// completedColor marks the current ramp, not the finished ones; apart from that it looks like a
// finished ramp.
constexpr Painted kCurrent{"#00ff00", "#000080", false, true, true};
constexpr Painted kLocked{"#808080", "#ffffff", true, false, false};

TEST_F(AngleLevelList, AFreshFileOpensTheFirstRampOnly) {
  show(1);
  expectButton(1, kCurrent);
  expectButton(2, kLocked);
  expectButton(3, kLocked);
}

TEST_F(AngleLevelList, AFrontierBeyondTheListMarksTheLastRampCurrent) {
  // Five is past the three buttons, so it is held to the last: 1 and 2 count as finished and 3
  // takes the current colours.
  show(5);
  expectButton(1, kFinished);
  expectButton(2, kFinished);
  expectButton(3, kCurrent);
}

}  // namespace
}  // namespace hs::test
