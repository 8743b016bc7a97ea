#pragma once
// A mesh read from a glTF 2.0 model file (.gltf or .glb) in the content folder:
//   {"type": "GltfMesh", "file": "models/dart.gltf", "mesh": "Body"}
// The named mesh's triangle primitives are joined into one, with their normals, first uvs and
// vertex colours (COLOR_0, multiplying the material colour). glTF is right-handed with +x to
// the left; the game's world is left-handed with +x to the right, so x is mirrored on the way
// in. A mirror turns a triangle's winding over, so each triangle's last two corners swap to
// keep its front face outside.
//
// The file is decoded on first use, or on another thread once read ahead (as a renderer that
// draws pixels does for a surface when it is enabled); renderers name these by "model", which
// only a renderer that draws pixels looks up.

#include "engine/render/mesh_source.h"

#include <future>
#include <string>

namespace hs {

class GltfMesh : public MeshSource {
  HS_DATA_ASSET(GltfMesh)
 public:
  std::string file;  // content path
  std::string name;  // of the mesh in the file; empty: the file's first mesh

  void reflect(Reflector& r) override;
  const std::shared_ptr<const Mesh>& mesh(const ContentLibrary& content) override;
  void readAhead(const ContentLibrary& content) override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::future<Mesh> reading_;  // the read ahead, until mesh() takes it
};

}  // namespace hs
