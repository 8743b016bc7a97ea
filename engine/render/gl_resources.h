#pragma once
// GPU copies of meshes, textures and render targets, keyed by the ids of what they copy.
// A copy nobody has drawn with for a while is released, so meshes and textures that are
// gone free their GPU memory without telling anyone.

#include "engine/render/bitmap.h"
#include "engine/render/mesh.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace hs::gl {

template <class Entry>
class GpuCache {
 public:
  // The entry for id, marked as used in this frame; null when there is none.
  Entry* find(std::uint64_t id, std::uint64_t frame) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second.entry;
  }
  Entry& add(std::uint64_t id, std::uint64_t frame, Entry entry) {
    return slots_.insert_or_assign(id, Slot{entry, frame}).first->second.entry;
  }
  // Releases the entries that have not been used for more than maxAge frames.
  template <class Release> void sweep(std::uint64_t frame, std::uint64_t maxAge, Release release) {
    for (auto it = slots_.begin(); it != slots_.end();) {
      Slot& slot = it->second;
      if (frame - slot.lastUsed <= maxAge) {
        ++it;
      } else {
        release(slot.entry);
        it = slots_.erase(it);
      }
    }
  }
  template <class Release> void clear(Release release) {
    for (auto& [id, slot] : slots_) release(slot.entry);
    slots_.clear();
  }

 private:
  struct Slot {
    Entry entry;
    std::uint64_t lastUsed;
  };
  std::unordered_map<std::uint64_t, Slot> slots_;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;  // of the mesh when it was uploaded
};
// Makes the buffers on first use; later calls re-fill them (meshes rebuilt every frame).
// The mesh's vertex array also reads one Instance per drawn copy from the buffer that
// pointInstances names.
void upload(GpuMesh& gpu, const Mesh& mesh);

// Where one copy of a mesh stands, as the shaders read it per instance: the top three rows of
// its model matrix, whose last row is always 0 0 0 1.
struct Instance {
  glm::vec4 rows[3];
};
Instance instanceOf(const glm::mat4& model);
// With the mesh's vertex array bound: its copies are the instances from `first` on in buffer.
void pointInstances(GLuint buffer, std::size_t first);
void release(GpuMesh& gpu);

// Repeating, mip-mapped, from a mipChain (v = 0 is the bottom of the image).
GLuint uploadTexture(const std::vector<Bitmap>& levels);

struct GpuTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  glm::ivec2 size{0};
};
// Makes or remakes the colour texture and depth buffer at this size. Throws
// std::runtime_error when the driver will not draw into them.
void resize(GpuTarget& target, glm::ivec2 size);
void release(GpuTarget& target);

// A depth texture that shaders sample with comparison (sampler2DShadow), filtered, so one
// sample already blends the four nearest texels' answers. Outside it counts as lit.
struct GpuShadowMap {
  GLuint framebuffer = 0, depth = 0;
  int size = 0;
};
void resize(GpuShadowMap& map, int size);  // throws std::runtime_error as resize above
void release(GpuShadowMap& map);

}  // namespace hs::gl
