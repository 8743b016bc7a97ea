/*
 * Decodes one mesh of a glTF file into an engine Mesh, either when it is first asked for or
 * earlier on another thread. Both routes go through readMesh, which loads the model, picks the
 * mesh and passes each of its primitives to addPrimitive, where AccessorReader turns raw buffer
 * bytes into floats and indices. Faults in the file surface as ContentError, thrown out of mesh()
 * even when the decoding ran ahead. The finished mesh is kept, and later calls return it without
 * looking at the file again.
 */
#include "engine/render/gltf_mesh.h"

#include "engine/content/content_library.h"
#include "engine/content/reflect.h"

#include "engine/core/content_error.h"

// The library's code is in libtinygltf; only its declarations are wanted here.
#include <tiny_gltf.h>

#include <cstring>
#include <optional>
#include <utility>

namespace hs {

HS_REGISTER_ASSET(GltfMesh);

namespace {

// Reads one accessor element by element as floats, normalised integers scaled to [0, 1].
class AccessorReader {
 public:
  // The indices from accessor to view to buffer are checked here, and so is the byte range,
  // because at() and index() read through raw pointers with no checks of their own. The reader
  // keeps pointers into the model, which must outlive it.
  AccessorReader(const tinygltf::Model& model, int index, const std::string& where) {
    if (index < 0 || std::size_t(index) >= model.accessors.size()) throw ContentError(where + ": no such accessor");
    accessor_ = &model.accessors[std::size_t(index)];
    if (accessor_->bufferView < 0 || std::size_t(accessor_->bufferView) >= model.bufferViews.size())
      throw ContentError(where + ": the accessor has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor_->bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size())
      throw ContentError(where + ": the buffer view has no buffer");
    const std::vector<unsigned char>& data = model.buffers[std::size_t(view.buffer)].data;
    components_ = tinygltf::GetNumComponentsInType(std::uint32_t(accessor_->type));
    componentSize_ = tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor_->componentType));
    if (components_ <= 0 || componentSize_ <= 0) throw ContentError(where + ": an accessor of an unknown type");
    stride_ = std::size_t(accessor_->ByteStride(view));
    const std::size_t begin = view.byteOffset + accessor_->byteOffset;
    // The last element needs only its own bytes, not a full stride: ten float triples at a stride
    // of 32 span 32 * 9 + 12 = 300 bytes. An empty accessor spans none, which also keeps count - 1
    // from wrapping.
    const std::size_t span = accessor_->count == 0 ? 0 : stride_ * (accessor_->count - 1) + std::size_t(components_ * componentSize_);
    if (begin + span > data.size() || view.byteOffset + view.byteLength > data.size())
      throw ContentError(where + ": the accessor reaches past its buffer");
    base_ = data.data() + begin;
  }

  std::size_t count() const { return accessor_->count; }
  int components() const { return components_; }

  float at(std::size_t element, int component) const {
    const unsigned char* p = base_ + element * stride_ + std::size_t(component * componentSize_);
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return accessor_->normalized ? float(*p) / 255.0f : float(*p);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v; std::memcpy(&v, p, 2);
        return accessor_->normalized ? float(v) / 65535.0f : float(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return float(v); }
      default: return 0.0f;
    }
  }
  std::uint32_t index(std::size_t element) const {
    const unsigned char* p = base_ + element * stride_;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
      default: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
    }
  }

 private:
  const tinygltf::Accessor* accessor_ = nullptr;
  const unsigned char* base_ = nullptr;
  std::size_t stride_ = 0;
  int components_ = 0, componentSize_ = 0;
};

// Appends one primitive's vertices and triangles to mesh, which may already hold those of earlier
// primitives. A throw can leave it half filled; readMesh then drops it.
void addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Mesh& mesh, const std::string& where) {
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return;  // lines and points draw nothing here
  auto attribute = [&](const char* name) {
    auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
  };
  const int positionIndex = attribute("POSITION");
  if (positionIndex < 0) throw ContentError(where + ": a primitive without positions");
  AccessorReader positions(model, positionIndex, where);
  if (positions.components() != 3) throw ContentError(where + ": positions are not three-component");
  // The primitive's indices count from its own first vertex, so they are shifted by the vertices
  // already there: with 24 present, index 3 becomes 27.
  const std::size_t first = mesh.vertices.size();
  mesh.vertices.resize(first + positions.count());
  for (std::size_t i = 0; i < positions.count(); ++i)
    mesh.vertices[first + i].position = Vec3(-positions.at(i, 0), positions.at(i, 1), positions.at(i, 2));
  // An absent attribute leaves the Vertex defaults: normal up, uv zero, colour white. A present
  // one must have one element per position, or apply would write past this primitive's vertices.
  auto perVertex = [&](int index, int minComponents, auto&& apply) {
    if (index < 0) return;
    AccessorReader r(model, index, where);
    if (r.count() != positions.count() || r.components() < minComponents)
      throw ContentError(where + ": an attribute that does not match the positions");
    for (std::size_t i = 0; i < r.count(); ++i) apply(mesh.vertices[first + i], r, i);
  };
  perVertex(attribute("NORMAL"), 3, [](Vertex& v, const AccessorReader& r, std::size_t i) {
    Vec3 n(-r.at(i, 0), r.at(i, 1), r.at(i, 2));
    // A zero normal has no direction and cannot be normalized, so it becomes up.
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : kUp;
  });
  perVertex(attribute("TEXCOORD_0"), 2, [](Vertex& v, const AccessorReader& r, std::size_t i) {
    v.uv = Vec2(r.at(i, 0), 1.0f - r.at(i, 1));  // glTF's v runs down the image
  });
  perVertex(attribute("COLOR_0"), 3, [](Vertex& v, const AccessorReader& r, std::size_t i) {
    Color c{r.at(i, 0), r.at(i, 1), r.at(i, 2), r.components() == 4 ? r.at(i, 3) : 1.0f};
    v.color = vertexColor(c);
  });
  std::optional<AccessorReader> indices;
  if (primitive.indices >= 0) indices.emplace(model, primitive.indices, where);
  auto corner = [&](std::size_t i) { return indices ? indices->index(i) : std::uint32_t(i); };
  const std::size_t corners = indices ? indices->count() : positions.count();
  if (corners % 3 != 0) throw ContentError(where + ": corners are not a whole number of triangles");
  for (std::size_t i = 0; i < corners; i += 3) {
    for (std::size_t k : {i, i + 2, i + 1}) {  // mirrored: b and c swap
      std::uint32_t index = corner(k);
      // Checked before the shift, as the sum alone would not show that an index had left its own
      // primitive.
      if (index >= positions.count()) throw ContentError(where + ": an index past the primitive's vertices");
      mesh.indices.push_back(std::uint32_t(first) + index);
    }
  }
}

// Touches nothing but its arguments, so that it can run on another thread.
Mesh readMesh(const std::filesystem::path& path, const std::string& name, const std::string& where) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  const bool binary = path.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path.string())
                         : loader.LoadASCIIFromFile(&model, &error, &warning, path.string());
  if (!ok) throw ContentError(where + ": " + (error.empty() ? "not a glTF model" : error));
  const tinygltf::Mesh* chosen = nullptr;
  for (const tinygltf::Mesh& m : model.meshes)
    if (name.empty() || m.name == name) {
      chosen = &m;
      break;
    }
  if (!chosen) throw ContentError(where + ": no mesh named \"" + name + "\"");
  Mesh built;
  for (const tinygltf::Primitive& primitive : chosen->primitives) addPrimitive(model, primitive, built, where);
  // Also reached when the mesh holds only lines or points, which addPrimitive skips.
  if (built.indices.empty()) throw ContentError(where + ": the mesh has no triangles");
  // Once, after the last primitive is in, so that the bounds cover the joined mesh.
  built.commit();
  return built;
}

}  // namespace

void GltfMesh::reflect(Reflector& r) {
  r.field("file", file);
  r.field("mesh", name);
}

const std::shared_ptr<const Mesh>& GltfMesh::mesh(const ContentLibrary& content) {
  if (mesh_) return mesh_;
  // The exchange empties reading_ before get(), which waits for the thread and rethrows what it
  // threw. After such a failure mesh_ is still null, so the next call reads the file itself.
  Mesh built = reading_.valid() ? std::exchange(reading_, {}).get()
                                : readMesh(content.resolve(file), name, contentPath() + ": " + file);
  mesh_ = std::make_shared<const Mesh>(std::move(built));
  return mesh_;
}

void GltfMesh::readAhead(const ContentLibrary& content) {
  if (mesh_ || reading_.valid()) return;
  // The path and strings are worked out here and handed over by value, so the thread touches
  // neither this object nor content. Destroying a future from std::async waits for its task, so an
  // asset dropped before mesh() took the result blocks until the read ends.
  reading_ = std::async(std::launch::async, readMesh, content.resolve(file), name, contentPath() + ": " + file);
}

}  // namespace hs
