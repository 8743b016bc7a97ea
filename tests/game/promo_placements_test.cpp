// Where the cross-promotion slots sit in the shipped scenes: every screen carries the slots it
// should, with the right screen name and creative type, under that screen's canvas, and no slot
// is left on a canvas it does not belong to; the in-house button and the ad strip likewise.

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/monetisation/AdSliderSwipe.h"
#include "game/monetisation/CrossPromitionAD.h"
#include "game/monetisation/InHouseAds.h"
#include "game/monetisation/UTM_Class.h"
#include "game/monetisation/UTM_Handler.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace hs::test {
namespace {

using UTM::CrossPromitionAD;
using UTM::Screen_Name;
using UTM::UTM_Type;

struct Placement {
  Screen_Name screen;
  UTM_Type type;
  int iconIndex;
  bool operator<(const Placement& o) const {
    return std::tie(screen, type, iconIndex) < std::tie(o.screen, o.type, o.iconIndex);
  }
  bool operator==(const Placement& o) const = default;
};

// The panel a slot belongs to: the nearest ancestor that carries a canvas.
const GameObject* canvasOf(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<ui::Canvas>()) return p;
  return nullptr;
}

// The screen a slot is on: its ancestor right under its canvas, or the canvas when it sits on one.
std::string panelOf(const GameObject& slot) {
  const GameObject* canvas = canvasOf(slot);
  if (!canvas) return "";
  for (const GameObject* p = slot.parent(); p; p = p->parent())
    if (p->parent() == canvas || p == canvas) return p->name();
  return "";
}

std::map<std::string, std::vector<Placement>> slotsByPanel(Scene& scene) {
  std::map<std::string, std::vector<Placement>> out;
  for (GameObject* root : scene.roots()) {
    std::vector<CrossPromitionAD*> slots;
    root->getComponentsInChildren(slots, true);
    for (const CrossPromitionAD* s : slots)
      out[panelOf(s->gameObject())].push_back({s->screenName, s->type, s->type == UTM_Type::icon ? s->iconIndex : 0});
  }
  for (auto& [panel, list] : out) std::sort(list.begin(), list.end());
  return out;
}

Scene& loadShipped(TestWorld& w, const std::string& scene) {
  return w->loadSceneNow(std::filesystem::path(HS_CONTENT_DIR) / "scenes" / (scene + ".json"));
}

TEST(PromoPlacements, EachScreenCarriesItsSlots) {
  struct ScreenCase {
    std::string scene, panel;
    std::vector<Placement> slots;
  };
  const std::vector<ScreenCase> cases = {
      {"menu", "HomePanel",
       {{Screen_Name::MAIN_MENU, UTM_Type::icon, 0}, {Screen_Name::MAIN_MENU, UTM_Type::icon, 1},
        {Screen_Name::MAIN_MENU, UTM_Type::smallBanner, 0}}},
      {"menu", "ModePanel", {{Screen_Name::MODE_SELECTION, UTM_Type::icon, 0}}},
      {"menu", "GaragePanel", {{Screen_Name::CAR_SELECTION, UTM_Type::icon, 0}}},
      {"menu", "SettingsPanel", {{Screen_Name::SETTING, UTM_Type::smartBanner, 0}}},
      {"menu", "QuitPanel", {{Screen_Name::QUIT, UTM_Type::rectangularBanner, 0}}},
      {"gameplay", "Pause", {{Screen_Name::LEVEL_PAUSE, UTM_Type::rectangularBanner, 0}}},
      {"gameplay", "StuntComplete",
       {{Screen_Name::LEVEL_COMPLETE, UTM_Type::icon, 0}, {Screen_Name::LEVEL_COMPLETE, UTM_Type::rectangularBanner, 0}}},
      {"gameplay", "Stunt_Fail", {{Screen_Name::LEVEL_FAIL, UTM_Type::icon, 0}}},
  };
  std::map<std::string, std::map<std::string, std::vector<Placement>>> found;
  for (const std::string scene : {"menu", "gameplay", "splash"}) {
    TestWorld w{HS_CONTENT_DIR};
    found[scene] = slotsByPanel(loadShipped(w, scene));
  }
  std::map<std::string, int> panelsChecked;
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.scene + "/" + c.panel);
    EXPECT_EQ(found[c.scene][c.panel], c.slots);
    ++panelsChecked[c.scene];
  }
  // Nothing anywhere else: a slot on the wrong panel would show its screen's creatives there.
  for (const auto& [scene, panels] : found)
    EXPECT_EQ(int(panels.size()), panelsChecked[scene]) << scene;
}

TEST(PromoPlacements, TheSplashStartsTheFetchTheHomeScreenCarriesTheInHouseButtonAndTheQuitPanelTheStrip) {
  TestWorld w{HS_CONTENT_DIR};
  loadShipped(w, "splash");  // the handler moves itself out of the splash to outlive it
  EXPECT_EQ(w->findObjectsOfType<UTM::UTM_Handler>().size(), 1u);
  EXPECT_EQ(w->findObjectsOfType<UTM::UTM_Class>().size(), 1u);

  TestWorld m{HS_CONTENT_DIR};
  Scene& menu = loadShipped(m, "menu");
  std::vector<std::string> inHouse;
  for (GameObject* root : menu.roots()) {
    std::vector<InHouseAds*> found;
    root->getComponentsInChildren(found, true);
    for (const InHouseAds* a : found) inHouse.push_back(panelOf(a->gameObject()));
  }
  EXPECT_EQ(inHouse, std::vector<std::string>{"HomePanel"});

  std::vector<std::string> strips;
  for (GameObject* root : menu.roots()) {
    std::vector<AdSliderSwipe*> found;
    root->getComponentsInChildren(found, true);
    for (const AdSliderSwipe* s : found)
      if (const GameObject* canvas = canvasOf(s->gameObject())) strips.push_back(canvas->name());
  }
  EXPECT_EQ(strips, std::vector<std::string>{"QuitPanel"});
}

}  // namespace
}  // namespace hs::test
