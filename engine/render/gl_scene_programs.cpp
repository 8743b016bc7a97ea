/*
 * Turns a description of what a draw needs into a compiled scene program, and keeps one program
 * per key. Key and preamble both start from the normalised variant, so equal keys mean equal
 * shader text.
 */
#include "engine/render/gl_scene_programs.h"

#include "engine/render/gl_shaders.h"

#include <fmt/format.h>

namespace hs::gl {

SceneVariant SceneVariant::normalised() const {
  SceneVariant v = *this;
  if (v.unlit) {
    v.highlights = false;
    v.shadowTaps = 0;
  }
  if (v.fogMode == 0) v.sunGlow = false;
  return v;
}

// Flags take bits 0 to 3, taps bits 4 to 11 and fog bits 12 to 19. Textured with highlights, 4
// taps and fog mode 1 gives 2 + 4 + 64 + 4096 = 0x1046.
std::uint32_t SceneVariant::key() const {
  const SceneVariant v = normalised();
  return std::uint32_t(v.unlit) | std::uint32_t(v.textured) << 1 | std::uint32_t(v.highlights) << 2 |
         std::uint32_t(v.sunGlow) << 3 | std::uint32_t(v.shadowTaps & 0xff) << 4 | std::uint32_t(v.fogMode & 0xff) << 12;
}

std::string SceneVariant::preamble() const {
  const SceneVariant v = normalised();
  return fmt::format(
      "#version 330 core\n#define UNLIT {}\n#define TEXTURED {}\n#define HIGHLIGHTS {}\n#define SHADOW_TAPS {}\n"
      "#define FOG_MODE {}\n#define SUN_GLOW {}\n",
      int(v.unlit), int(v.textured), int(v.highlights), v.shadowTaps, v.fogMode, int(v.sunGlow));
}

namespace {

Program compileScene(const SceneVariant& variant) {
  const std::string preamble = variant.preamble();
  const std::string name = fmt::format("scene (variant {:#x})", variant.key());
  return Program(name.c_str(), (preamble + kSceneVertexShader).c_str(), (preamble + kSceneFragmentShader).c_str());
}

}  // namespace

ScenePrograms::Entry::Entry(const SceneVariant& variant) : program(compileScene(variant)), uniforms(program) {}

ScenePrograms::Entry& ScenePrograms::get(const SceneVariant& variant) {
  // The lookup inserts an empty slot, which is erased if compiling throws, so compiled() counts
  // only real programs. Entries live on the heap, so returned references survive later insertions.
  std::unique_ptr<Entry>& entry = entries_[variant.key()];
  if (!entry) {
    try {
      entry = std::make_unique<Entry>(variant);
    } catch (...) {
      entries_.erase(variant.key());
      throw;
    }
  }
  return *entry;
}

}  // namespace hs::gl
