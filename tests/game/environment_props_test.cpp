// The level's environment pieces: fog presets cycling fog and sun, water picking its material
// by the shared quality and tiling by its size, timed switch-off, the lap and speed readout.

#include "engine/content/content_library.h"
#include "engine/physics/collider.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/props/DisableAfter.h"
#include "game/props/FogChanger.h"
#include "game/props/ShipUI.h"
#include "game/props/Water.h"
#include "ads_test_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// Each preset has its own colour and fog type, so a wrong index cannot pass for the right one. The
// linear preset carries distances and the other two a density. References are written as
// object#component.
constexpr const char* kFogScene = R"({"objects": [
  {"name": "Sun", "components": [{"type": "DirectionalLight"}]},
  {"name": "Look", "components": [{"type": "RenderSettings"}]},
  {"name": "Label", "components": [{"type": "Text"}]},
  {"name": "Fog", "components": [{"type": "FogChanger", "DirectionalLight": "Sun#DirectionalLight",
    "FogIndex_text": "Label#Text", "Fogs": [
      {"_color": "#ff0000", "_fogType": "linear", "Start": 20, "End": 200},
      {"_color": "#00ff00", "_fogType": "exponential", "Density": 0.02},
      {"_color": "#0000ff", "_fogType": "squaredExponential", "Density": 0.004}]}]}
]})";

TEST(FogChanger, StartsOnTheFirstPresetAndThreeChangesComeBackToIt) {
  TestWorld w;
  w.load(kFogScene);
  // The first preset is checked after one frame, with no call to ChangeFog before it.
  w.step();
  FogChanger& changer = *w.object("Fog").getComponent<FogChanger>();
  // Fog, sun and label are held by reference, so the loop below sees each change without looking
  // the objects up again.
  const FogSettings& fog = w.object("Look").getComponent<RenderSettings>()->fog;
  const Color& sun = w.object("Sun").getComponent<DirectionalLight>()->color;
  const std::string& label = w.object("Label").getComponent<ui::Text>()->text;

  struct Expected {
    int index;
    FogMode mode;
    Color color;
  };
  // With three presets the index runs 0, 1, 2 and back to 0, so the fourth row repeats the first.
  // The label counts from one and reads 1, 2, 3, 1.
  const Expected cycle[] = {{0, FogMode::Linear, {1, 0, 0, 1}},
                            {1, FogMode::Exponential, {0, 1, 0, 1}},
                            {2, FogMode::ExponentialSquared, {0, 0, 1, 1}},
                            {0, FogMode::Linear, {1, 0, 0, 1}}};
  for (const Expected& e : cycle) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(changer.index, e.index);
    EXPECT_EQ(label, std::to_string(e.index + 1));
    EXPECT_EQ(fog.mode, e.mode);
    EXPECT_EQ(fog.color, e.color);
    EXPECT_EQ(sun, e.color);
    // Called after the checks, so the first pass sees what start-up chose and each later pass sees
    // the result of one change.
    changer.ChangeFog();
  }
}

TEST(FogChanger, PresetDistancesAndDensityReachTheSceneFog) {
  TestWorld w;
  w.load(kFogScene);
  w.step();
  const FogSettings& fog = w.object("Look").getComponent<RenderSettings>()->fog;
  EXPECT_FLOAT_EQ(fog.start, 20.0f);
  EXPECT_FLOAT_EQ(fog.end, 200.0f);
  // Moves from the linear preset to the exponential one, whose density is 0.02.
  w.object("Fog").getComponent<FogChanger>()->ChangeFog();
  EXPECT_FLOAT_EQ(fog.density, 0.02f);
}

// The ad manager's game state decides, whatever the renderer was set to: a device classed Low
// gets the plain surface even when a test renders at High.
TEST(Water, PicksTheMaterialByTheSharedQualityAndSwitchesTheRendererOn) {
  struct Case {
    QualitySetting quality;
    const char* colour;
  };
  // Low alone expects the colour of low.json. Medium and High share high.json, so the choice is
  // between two materials and not three.
  for (const Case c : {Case{QualitySetting::Low, "#102030"}, Case{QualitySetting::Medium, "#a0b0c0"},
                       Case{QualitySetting::High, "#a0b0c0"}}) {
    SCOPED_TRACE(int(c.quality));
    AdsWorld a;
    std::filesystem::create_directories(a.content / "materials");
    writePlain(a.content / "materials/low.json", R"({"type": "Material", "color": "#102030"})");
    writePlain(a.content / "materials/high.json", R"({"type": "Material", "color": "#a0b0c0", "tiling": [0.5, 0.25]})");
    a.pastInitialisation();
    // Set before the scene is loaded, so the quality is already in place when Water first runs.
    a.global().Quality = c.quality;
    a.w->system<Renderer>().setQuality(QualityLevel::High);
    // The MeshRenderer starts disabled, so finding it enabled after one frame shows that Water
    // switched it on.
    a.w.load(R"({"objects": [{"name": "Pool", "scale": [40, 1, 8], "components": [
      {"type": "MeshRenderer", "enabled": false, "mesh": {"shape": "Plane"}},
      {"type": "Water", "LowQualityMaterial": "@materials/low.json", "HighQualityMaterial": "@materials/high.json"}]}]})");
    a.w.step();
    const MeshRenderer& surface = *a.w.object("Pool").getComponent<MeshRenderer>();
    EXPECT_TRUE(surface.enabled());
    EXPECT_EQ(surface.activeMaterial().color, *Color::fromHex(c.colour));
  }
}

// The template the level builder scales: ripples keep their size in metres on any pool.
TEST(Water, TemplateTilesPerMetreOfItsSize) {
  // Uses the game's own content folder, so an edit to the water template or its materials can
  // change this result.
  TestWorld w(HS_CONTENT_DIR);
  w->system<Renderer>().setQuality(QualityLevel::High);
  w.load(R"({"objects": [
    {"template": "templates/environment/water.json", "name": "Gap", "scale": [12, 1, 3]},
    {"template": "templates/environment/water.json", "name": "Sea", "scale": [400, 1, 400]}]})");
  w.step();
  const MeshRenderer& gap = *w.object("Gap").getComponent<MeshRenderer>();
  const MeshRenderer& sea = *w.object("Sea").getComponent<MeshRenderer>();
  // Dividing the tiling by the pool's size gives repeats per metre on each axis. A tiling of 6 by
  // 1.5 on this 12 by 3 pool, for example, would give 0.5 on both. Equal values mean the ripples
  // are not stretched, and the 400 metre sea must come to the same figure.
  const Vec2 perMetre = gap.activeMaterial().tiling / Vec2(12.0f, 3.0f);
  EXPECT_NEAR(perMetre.x, perMetre.y, 1e-6f);
  EXPECT_NEAR(sea.activeMaterial().tiling.x / 400.0f, perMetre.x, 1e-6f);
  EXPECT_NE(gap.activeMaterial().scroll, Vec2(0.0f));  // the High surface slides
  EXPECT_TRUE(w.object("Gap").getComponents<Collider>().empty());  // a car falls through to the revive volume
}

TEST(DisableAfter, SwitchesItsObjectOffAfterItsTimeEachTimeItIsSwitchedOn) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Puff", "components": [{"type": "DisableAfter", "Time": 0.5}]}]})");
  GameObject& puff = w.object("Puff");
  w.step(29);  // 0.48 s
  EXPECT_TRUE(puff.activeSelf());
  // 31 frames in all, about 0.52 s, which is just past the half second.
  w.step(2);
  EXPECT_FALSE(puff.activeSelf());

  puff.setActive(true);
  // 20 frames are about 0.33 s. After the restart another 20 make 0.67 s since the first switch-on
  // but only 0.33 s since the second, so an object that is still on proves the wait began again. A
  // timer left over from the first time would have switched it off by then.
  w.step(20);
  puff.setActive(false);  // off early, then on again: a fresh half second
  puff.setActive(true);
  w.step(20);
  EXPECT_TRUE(puff.activeSelf());
  // 32 frames since the second switch-on, about 0.53 s.
  w.step(12);
  EXPECT_FALSE(puff.activeSelf());
}

TEST(ShipUI, ShowsLapsOfTheRaceAndWholeSpeeds) {
  TestWorld w;
  w.load(R"({"objects": [
    {"name": "Lap", "components": [{"type": "Text", "text": "1/3"}]},
    {"name": "Speed", "components": [{"type": "Text"}]},
    {"name": "Ship", "components": [{"type": "ShipUI", "currentLapText": "Lap#Text", "currentSpeedText": "Speed#Text"}]}]})");
  // No frame is stepped in this test: both setters have to change their label at once.
  ShipUI& ship = *w.object("Ship").getComponent<ShipUI>();
  const std::string& lap = w.object("Lap").getComponent<ui::Text>()->text;
  const std::string& speed = w.object("Speed").getComponent<ui::Text>()->text;

  ship.SetLapDisplay(2, 3);
  EXPECT_EQ(lap, "2/3");
  ship.SetLapDisplay(4, 3);  // past the last lap: the label keeps 2/3
  EXPECT_EQ(lap, "2/3");
  // A lap within the race is shown again after the refused one, so the refusal does not lock the
  // label.
  ship.SetLapDisplay(3, 3);
  EXPECT_EQ(lap, "3/3");

  // The fraction is cut off towards zero, not rounded: 87.9 gives 87, and -3.7 gives -3 where
  // rounding down would give -4.
  for (auto [value, shown] : {std::pair{87.9f, "87"}, std::pair{0.4f, "0"}, std::pair{-3.7f, "-3"}}) {
    ship.SetSpeedDisplay(value);
    EXPECT_EQ(speed, shown) << value;
  }
}

}  // namespace
}  // namespace hs::test
