#pragma once
// The scene shader in the forms the frame asks for: each combination of lighting, picture,
// highlights, shadow filtering and fog is its own program, compiled the first time a draw
// needs it and kept. A software rasteriser pays for every line a shader holds, taken or not,
// so a pixel should only hold the lines of its own path.

#include "engine/render/gl_program.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hs::gl {

struct SceneVariant {
  bool unlit = false;
  bool textured = false;
  bool highlights = false;
  int shadowTaps = 0;  // 0, 1 or 4
  int fogMode = 0;     // FogMode as a number
  bool sunGlow = false;

  // Unlit surfaces ignore the sun, its highlights and its shadows: they share one program
  // whatever the pass's light.
  SceneVariant normalised() const;
  // Tells normalised variants apart; the same for variants that draw the same pixels.
  std::uint32_t key() const;
  // The lines that open both stages: the version and the defines the shader tests.
  std::string preamble() const;
};

class ScenePrograms {
 public:
  struct Entry {
    explicit Entry(const SceneVariant& variant);
    Program program;
    SceneUniforms uniforms;
    std::uint64_t pass = 0;  // the last pass whose uniforms it holds
  };

  // Throws std::runtime_error as Program does when the variant does not compile.
  Entry& get(const SceneVariant& variant);
  std::size_t compiled() const { return entries_.size(); }

 private:
  std::unordered_map<std::uint32_t, std::unique_ptr<Entry>> entries_;
};

}  // namespace hs::gl
