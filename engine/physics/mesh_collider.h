#pragma once
// A collider from a triangle mesh given as vertices and index triples (object-local). As a
// triangle mesh it suits static geometry such as tracks, and kinematic bodies. A dynamic body
// carrying one gets no mass from it and it meets only convex shapes, never other meshes, so
// the body warns. With `convex` set, the shape is the convex hull of the vertices (indices
// unused), which suits any body.

#include "engine/physics/collider.h"

#include <cstdint>
#include <vector>

namespace hs {

class MeshCollider final : public Collider {
  HS_COMPONENT(MeshCollider)
 public:
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  bool convex() const { return convex_; }
  void setConvex(bool on);

  void reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  bool convex_ = false;
};

}  // namespace hs
