// libFuzzer harness: the input is a level file, played as the game plays a level (the gameplay
// scene loaded with Stunt level 1, whose file is the input), and then a scene file loaded on
// its own. A content fault is the expected answer to a bad file; anything else (a crash, a
// hang, another exception, a sanitizer report) is a bug. HS_CONTENT_DIR is the real content
// folder the rest of the level comes from.

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/engine_world.h"
#include "game/gameplay/LevelPlay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPlayed = 10;
constexpr const char* kLevelFile = "levels/stunt/level-1.json";

// A content folder of the harness's own: the real one by links, but for the level the input
// takes the place of. Made once per process, removed at its exit.
const fs::path& contentRoot() {
  // Left to the end of the process on purpose: the exit handler still needs it.
  static const fs::path* root = [] {
    char pattern[] = "/tmp/hs-fuzz-level-XXXXXX";
    auto* made = new fs::path(mkdtemp(pattern));
    const fs::path real = HS_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), *made / entry.path().filename());
    fs::create_directories(*made / "levels/stunt");
    for (const auto& level : fs::directory_iterator(real / "levels/stunt"))
      if (level.path().filename() != "level-1.json")
        fs::create_symlink(level.path(), *made / "levels/stunt" / level.path().filename());
    std::atexit([] { fs::remove_all(contentRoot()); });
    hs::log::setLevel(hs::log::Level::Off);
    return made;
  }();
  return *root;
}

// A headless, silent world of every engine system, as a headless run makes.
std::unique_ptr<hs::World> freshWorld() {
  fs::remove_all(contentRoot() / "data");  // no saves carried from one input to the next
  fs::create_directories(contentRoot() / "data");
  return hs::makeWorld({.contentRoot = contentRoot(), .dataFolder = contentRoot() / "data"});
}

void playAsLevel() {
  std::unique_ptr<hs::World> made = freshWorld();
  hs::World& world = *made;
  try {
    hs::loadLevel(world, hs::GameModeType::Stunt, 1);
    for (int i = 0; i < kFramesPlayed; ++i) world.frame(1.0 / 60.0);
  } catch (const hs::ContentError&) {
  }
}

void loadAsScene() {
  std::unique_ptr<hs::World> made = freshWorld();
  hs::World& world = *made;
  try {
    world.loadSceneNow(kLevelFile);
    for (int i = 0; i < kFramesPlayed; ++i) world.frame(1.0 / 60.0);
  } catch (const hs::ContentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(contentRoot() / kLevelFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  playAsLevel();
  loadAsScene();
  return 0;
}
