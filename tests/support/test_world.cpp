#include "support/test_world.h"

#include "engine/runtime/engine_world.h"

#include <gtest/gtest.h>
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
    throw std::runtime_error("missing object");
  }
  return *o;
}

}  // namespace hs::test
