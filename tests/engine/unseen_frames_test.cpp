// A world whose frames nobody looks at (a headless game run) draws nothing, lays out no UI and
// makes no particles, yet a press through the input still reaches the button under it.
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hs::test {
namespace {

// A camera looking at a box, and a 200x80 button in the middle of a 1280x720 canvas.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Box", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}]},
  {"name": "Exhaust", "components": [{"type": "ParticleSystem", "rate": 600}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Play", "components": [{"type": "UiRect", "sizeDelta": [200, 80]}, {"type": "Image"},
                                    {"type": "Button"}]}]}]})";

struct UnseenWorld {
  explicit UnseenWorld(bool unseen) {
    WorldDescription d;
    d.contentRoot = HS_TEST_FIXTURES;
    d.dataFolder = data.path();
    d.unseen = unseen;
    world = makeWorld(d);
    world->loadSceneJson(nlohmann::ordered_json::parse(kScene), "unseen.json");
  }
  void step() { world->frame(1.0 / 60.0); }
  TempFolder data;
  std::unique_ptr<World> world;
};

TEST(UnseenFrames, DrawNothingAndLayOutOnlyForAPress) {
  for (bool unseen : {false, true}) {
    SCOPED_TRACE(unseen ? "unseen" : "seen");
    UnseenWorld w(unseen);
    int clicks = 0;
    w.world->find("Canvas/Play")->getComponent<ui::Button>()->onClick.add([&] { ++clicks; });
    w.step();
    w.step();
    const Renderer& renderer = w.world->system<Renderer>();
    const ui::UiSystem& ui = w.world->system<ui::UiSystem>();
    EXPECT_EQ(renderer.stats().views, unseen ? 0 : 1);
    EXPECT_EQ(ui.laidOutGraphics().empty(), unseen);

    InputInjector finger(w.world->system<Input>());
    finger.touchBegin(0, {640, 360});
    w.step();
    finger.touchEnd(0, {640, 360});
    w.step();
    EXPECT_EQ(clicks, 1);
  }
}

// Particles are for the eye only: an unseen world makes none, whether by rate or by a call.
TEST(UnseenFrames, MakeNoParticles) {
  for (bool unseen : {false, true}) {
    SCOPED_TRACE(unseen ? "unseen" : "seen");
    UnseenWorld w(unseen);
    auto& exhaust = *w.world->find("Exhaust")->getComponent<ParticleSystem>();
    w.step();
    w.step();
    exhaust.emit(5);
    EXPECT_EQ(exhaust.particleCount() == 0, unseen) << exhaust.particleCount();
  }
}

}  // namespace
}  // namespace hs::test
