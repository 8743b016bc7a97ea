#pragma once
// A mesh made elsewhere and kept as data: {"type": "MeshAsset", "positions": [[x, y, z], ...],
// "normals": [...], "uvs": [[u, v], ...], "indices": [i, ...]}. Normals and uvs may be left
// out: normals then come out smooth from the faces, uvs zero. Triangles wind clockwise seen
// from outside (see mesh.h).

#include "engine/math/math.h"
#include "engine/render/mesh_source.h"

#include <memory>
#include <vector>

namespace hs {

class MeshAsset : public MeshSource {
  HS_DATA_ASSET(MeshAsset)
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<int> indices;

  void reflect(Reflector& r) override;
  void onLoaded() override;  // builds the mesh, so that a fault shows when the content loads
  // Built from the fields on first use. Data that does not make a mesh is a ContentError
  // naming the asset and the fault.
  const std::shared_ptr<const Mesh>& mesh();
  const std::shared_ptr<const Mesh>& mesh(const ContentLibrary&) override { return mesh(); }

 private:
  void check() const;
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace hs
