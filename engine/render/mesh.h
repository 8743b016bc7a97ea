#pragma once
// Triangle meshes as the renderer draws them: one vertex layout for everything (lit
// geometry, particles, skid marks), 32-bit indices, and a bounding sphere for culling.
//
// Front faces wind clockwise seen from outside, as usual in a left-handed world: for a
// triangle (a, b, c), cross(b - a, c - a) points out of the surface.

#include "engine/math/math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hs {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};  // multiplies the material colour
};

struct BoundingSphere {
  Vec3 center{0.0f};
  float radius = 0.0f;
};

class Mesh {
 public:
  Mesh();  // empty, with an id of its own
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Call after changing vertices or indices: refreshes the bounds, and the GPU copy is
  // uploaded again before the next draw.
  void commit();

  std::uint64_t id() const { return id_; }            // unique for the run; GPU copies are keyed by it
  std::uint64_t version() const { return version_; }  // grows with every commit
  const BoundingSphere& bounds() const { return bounds_; }
  int triangleCount() const { return int(indices.size() / 3); }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 0;
  BoundingSphere bounds_;
};

// Packs a colour's channels into a vertex colour.
std::array<std::uint8_t, 4> vertexColor(Color c);

}  // namespace hs
