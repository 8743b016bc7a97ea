/*
 * Turns vertex arrays from content into a Mesh, checking them first. onLoaded drops whatever was
 * built before and builds at once; later mesh() calls return the stored result, so code that edits
 * the fields has to go through onLoaded for the change to show.
 */
#include "engine/render/mesh_asset.h"

#include "engine/content/reflect.h"

#include <string>

namespace hs {

HS_REGISTER_ASSET(MeshAsset);

namespace {

// Area-weighted: a big face turns a shared vertex's normal more than a sliver does.
void smoothNormals(Mesh& mesh) {
  for (Vertex& v : mesh.vertices) v.normal = Vec3(0.0f);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex& a = mesh.vertices[mesh.indices[i]];
    Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product points out of a clockwise face and is twice its area long, so adding it
    // unnormalized gives the weighting: a right triangle with legs of 2 adds a vector of length 4.
    Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  // A vertex that no face uses, or only faces without area, still has a zero sum and takes up
  // instead.
  for (Vertex& v : mesh.vertices) v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : kUp;
}

}  // namespace

void MeshAsset::reflect(Reflector& r) {
  r.field("positions", positions);
  r.field("normals", normals);
  r.field("uvs", uvs);
  r.field("indices", indices);
}

void MeshAsset::onLoaded() {
  mesh_.reset();
  mesh();
}

void MeshAsset::check() const {
  auto fault = [this](const std::string& what) { throw ContentError(contentPath() + ": " + what); };
  const std::size_t count = positions.size();
  if (!normals.empty() && normals.size() != count)
    fault(std::to_string(normals.size()) + " normals for " + std::to_string(count) + " positions");
  if (!uvs.empty() && uvs.size() != count)
    fault(std::to_string(uvs.size()) + " uvs for " + std::to_string(count) + " positions");
  if (indices.size() % 3 != 0) fault("indices: " + std::to_string(indices.size()) + " is not a whole number of triangles");
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || std::size_t(indices[i]) >= count)
      fault("indices[" + std::to_string(i) + "]: " + std::to_string(indices[i]) + " is not a vertex (there are " +
            std::to_string(count) + ")");
}

const std::shared_ptr<const Mesh>& MeshAsset::mesh() {
  if (!mesh_) {
    check();
    Mesh m;
    m.vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      m.vertices[i].position = positions[i];
      if (!normals.empty()) m.vertices[i].normal = glm::normalize(normals[i]);
      if (!uvs.empty()) m.vertices[i].uv = uvs[i];
    }
    // check() has refused negative values, so the conversion to unsigned keeps each index as it
    // was.
    m.indices.assign(indices.begin(), indices.end());
    // Needs positions and indices in place, since it finds each face's vertices through them.
    if (normals.empty()) smoothNormals(m);
    m.commit();
    mesh_ = std::make_shared<const Mesh>(std::move(m));
  }
  return mesh_;
}

}  // namespace hs
