#include "support/test_world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace hs::test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("hoverstunt-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(std::filesystem::path contentRoot) {
  static std::atomic<int> counter{0};
  dataFolder_ = std::filesystem::temp_directory_path() /
                ("hoverstunt-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dataFolder_);
  world_ = std::make_unique<World>(WorldConfig{std::move(contentRoot), dataFolder_});
}

TestWorld::~TestWorld() {
  world_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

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
