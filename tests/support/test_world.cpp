/*
 * Builds a world on a temporary data folder and drives it with whole frames and pointer input. The
 * folder member is declared before the world, so its path is ready when the description is filled
 * in. A parsed scene goes in first; lookups and clicks then find things by path in that same
 * world, and a click itself runs two frames.
 */
#include "support/test_world.h"

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/runtime/engine_world.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>


namespace hs::test {

namespace {
WorldDescription describe(std::filesystem::path contentRoot, const std::filesystem::path& data, AudioSettings audio) {
  WorldDescription d;
  d.contentRoot = std::move(contentRoot);
  d.dataFolder = data;
  d.audio = std::move(audio);
  return d;
}
}  // namespace

TestWorld::TestWorld(std::filesystem::path contentRoot, AudioSettings audio)
    : world_(makeWorld(describe(std::move(contentRoot), dataFolder_.path(), std::move(audio)))) {}

TestWorld::~TestWorld() { world_.reset(); }  // before the folder goes

Scene& TestWorld::load(const std::string& json) {
  return world_->loadSceneJson(nlohmann::ordered_json::parse(json), "test.json");
}

void TestWorld::step(int frames, double frameTime) {
  for (int i = 0; i < frames; ++i) world_->frame(frameTime);
}

GameObject& TestWorld::object(std::string_view path) {
  GameObject* o = world_->find(path);
  if (!o) {
    ADD_FAILURE() << "no active object at " << path;
    // The return type is a reference, so a missing object has to end in a throw as well as a
    // recorded failure.
    throw std::runtime_error("missing object");
  }
  return *o;
}

void TestWorld::click(std::string_view path) {
  const auto seen = ui::visibleUi(world()).buttons;
  const auto it = std::find_if(seen.begin(), seen.end(), [&](const ui::VisibleButton& b) { return b.path == path; });
  // A fatal assertion returns from this function only: the calling test runs on after a failed
  // click.
  ASSERT_NE(it, seen.end()) << "no visible button " << path;
  ASSERT_TRUE(it->reachable) << path << " is covered";
  InputInjector inject(world().system<Input>());
  const Vec2 at = it->screenRect.center();
  inject.pointerMove(at);
  inject.pointerDown(at);
  step();
  inject.pointerUp(at);
  step();
}

}  // namespace hs::test
