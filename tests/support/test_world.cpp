#include "support/test_world.h"

#include <gtest/gtest.h>


namespace hs::test {

TestWorld::TestWorld(std::filesystem::path contentRoot)
    : world_(std::make_unique<World>(WorldConfig{std::move(contentRoot), dataFolder_.path()})) {}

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
