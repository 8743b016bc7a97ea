/*
 * Returns a live mesh with the same key or builds one. Only weak references are held, so a mesh
 * goes once its last user lets go of it.
 */
#include "engine/render/mesh_cache.h"

namespace hs {

std::shared_ptr<const Mesh> MeshCache::get(const ProceduralMesh& description, QualityLevel quality) {
  if (description.shape == MeshShape::Strip) return std::make_shared<const Mesh>(description.build(quality));
  const ProceduralMesh& d = description;
  const bool round = d.shape == MeshShape::Cylinder || d.shape == MeshShape::Sphere;
  // Shapes that are not round put 0 for segments, so a box has one key at every quality level.
  Key key{d.shape, d.size.x, d.size.y, d.size.z, round ? d.segmentsAt(quality) : 0, d.textureScale};
  std::weak_ptr<const Mesh>& slot = shared_[key];
  if (auto mesh = slot.lock()) return mesh;
  auto mesh = std::make_shared<const Mesh>(d.build(quality));
  slot = mesh;
  return mesh;
}

}  // namespace hs
