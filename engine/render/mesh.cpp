/*
 * Gives each new mesh its GPU id, and on commit raises its version and recomputes its bounding
 * sphere from the vertices.
 */
#include "engine/render/mesh.h"

#include "engine/render/gpu_resource_id.h"

#include <algorithm>
#include <cmath>

namespace hs {

Mesh::Mesh() : id_(newGpuResourceId()) {}

void Mesh::commit() {
  // Raised before the early return, so emptying a mesh counts as a change too.
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // The box centre is a good enough centre; the radius then covers every vertex.
  Vec3 lo = vertices.front().position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_.center = (lo + hi) * 0.5f;
  float r2 = 0.0f;
  for (const Vertex& v : vertices) {
    Vec3 d = v.position - bounds_.center;
    r2 = std::max(r2, glm::dot(d, d));
  }
  bounds_.radius = std::sqrt(r2);
}

std::array<std::uint8_t, 4> vertexColor(Color c) {
  // Adding 0.5 before the cut to an integer rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace hs
