#pragma once
// A small world for tests: builds objects from a JSON string and steps frames with a fixed
// frame time, with the data folder in a fresh temporary directory.

#include "engine/core/world.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <string>

namespace hs::test {

class TestWorld {
 public:
  // A headless world with every engine system, silent unless told otherwise.
  explicit TestWorld(std::filesystem::path contentRoot = HS_TEST_FIXTURES, AudioSettings audio = {});
  ~TestWorld();

  World& world() { return *world_; }
  World* operator->() { return world_.get(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }

  // Builds a scene from JSON text ({"objects": [...]}) and makes it live at once.
  Scene& load(const std::string& json);
  void step(int frames = 1, double frameTime = 1.0 / 60.0);
  GameObject& object(std::string_view path);  // fails the test when missing
  // A press and release at the centre of the visible button at `path`, a frame each; fails the
  // test when no such button shows or something covers it.
  void click(std::string_view path);

 private:
  TempFolder dataFolder_;
  std::unique_ptr<World> world_;
};


}  // namespace hs::test
