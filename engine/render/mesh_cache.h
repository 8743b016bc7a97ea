#pragma once
// Procedural meshes shared between renderers of the same shape and size, so that a level of
// two hundred crates builds and uploads one box. Strips are one of a kind and not shared.

#include "engine/render/procedural_mesh.h"

#include <map>
#include <memory>
#include <tuple>

namespace hs {

class MeshCache {
 public:
  std::shared_ptr<const Mesh> get(const ProceduralMesh& description, QualityLevel quality);

 private:
  using Key = std::tuple<MeshShape, float, float, float, int, float>;
  std::map<Key, std::weak_ptr<const Mesh>> shared_;  // lives as long as a renderer uses it
};

}  // namespace hs
