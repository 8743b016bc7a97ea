/*
 * Checks that a glTF model becomes a mesh in the game's left-handed axes with its faces outwards,
 * and that bad models are reported as content errors. Each test writes a small model into a
 * temporary folder: a binary buffer, the glTF file that describes it, and the asset file that
 * names both the model and the mesh wanted. The content library then loads the asset, and the mesh
 * is built when asked for or read ahead beforehand. Files must be written before the asset is
 * requested.
 */
#include "engine/content/content_library.h"
#include "engine/core/content_error.h"
#include "engine/render/gltf_mesh.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace hs::test {
namespace {

// Each triangle forms a tetrahedron with the origin, and the triple product is six times its
// signed volume. The sum is the solid's volume only if the mesh is closed, and the index count
// must be a multiple of three or the loop reads past the end.
float signedVolume(const Mesh& m) {
  float six = 0.0f;
  for (std::size_t i = 0; i < m.indices.size(); i += 3)
    six += glm::dot(m.vertices[m.indices[i]].position,
                    glm::cross(m.vertices[m.indices[i + 1]].position, m.vertices[m.indices[i + 2]].position));
  return six / 6.0f;
}

// A pyramid leaning to the game's right (+x), written as any glTF exporter would: right-handed,
// +x to the left, front faces anticlockwise, with one vertex colour per corner.
class GltfMeshTest : public ::testing::Test {
 protected:
  // The folder has to exist before writeModel runs, because opening an output file does not create
  // its directories.
  GltfMeshTest() : w(content.path()) { std::filesystem::create_directories(content / "models"); }

  // Indices and mesh name are written unchecked, so that tests can also produce broken models. The
  // asset file still asks for "Pyramid" whatever meshName is.
  void writeModel(std::vector<std::uint16_t> indices, const std::string& meshName = "Pyramid") {
    // The game's pyramid, clockwise from outside: mirrored in x and turned anticlockwise.
    const std::vector<Vec3> ours{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0.5f, 2, 0}};
    std::vector<float> bytes;
    // Negating x turns the game's left-handed positions into glTF's right-handed ones; the loader
    // has to undo it.
    for (Vec3 p : ours) bytes.insert(bytes.end(), {-p.x, p.y, p.z});
    for (int i = 0; i < 5; ++i) bytes.insert(bytes.end(), {1.0f, 0.5f, 0.0f, 1.0f});
    std::ofstream bin(content / "models/pyramid.bin", std::ios::binary);
    // The order written must match the buffer views below: 5 positions of 12 bytes fill 0 to 59, 5
    // colours of 16 bytes fill 60 to 139, and the indices start at 140.
    bin.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() * 4));
    bin.write(reinterpret_cast<const char*>(indices.data()), std::streamsize(indices.size() * 2));
    // Closing flushes the data, so the loader finds the whole buffer on disk.
    bin.close();
    // For the full pyramid's 18 indices this is 140 + 36 = 176 bytes.
    const std::size_t indexBytes = indices.size() * 2, total = bytes.size() * 4 + indexBytes;
    writePlain(content / "models/pyramid.gltf", R"({"asset": {"version": "2.0"},
      "buffers": [{"uri": "pyramid.bin", "byteLength": )" + std::to_string(total) + R"(}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 60},
                      {"buffer": 0, "byteOffset": 60, "byteLength": 80},
                      {"buffer": 0, "byteOffset": 140, "byteLength": )" + std::to_string(indexBytes) + R"(}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 5, "type": "VEC3",
                     "min": [-1, 0, -1], "max": [1, 2, 1]},
                    {"bufferView": 1, "componentType": 5126, "count": 5, "type": "VEC4"},
                    {"bufferView": 2, "componentType": 5123, "count": )" + std::to_string(indices.size()) +
                                                 R"(, "type": "SCALAR"}],
      "meshes": [{"name": ")" + meshName + R"(", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "indices": 2}]}]})");
    writePlain(content / "models/pyramid.json", R"({"type": "GltfMesh", "file": "models/pyramid.gltf", "mesh": "Pyramid"})");
  }
  // Our clockwise pyramid's triangles, each turned anticlockwise for the file.
  static std::vector<std::uint16_t> anticlockwise() { return {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 0, 2, 1, 0, 3, 2}; }

  const Mesh& load() {
    auto& asset = w->system<ContentLibrary>().asset<GltfMesh>("models/pyramid.json");
    return *asset.mesh(w->system<ContentLibrary>());
  }

  // Declared before the world, since members are built in this order and the world's constructor
  // needs the folder's path.
  TempFolder content;
  TestWorld w;
};

TEST_F(GltfMeshTest, ComesInMirroredToTheGamesHandednessWithItsFacesOutside) {
  writeModel(anticlockwise());
  const Mesh& m = load();
  EXPECT_EQ(m.triangleCount(), 6);
  // The base is 2 x 2 and the height 2, so the volume is 4 * 2 / 3, about 2.67. Mirroring x
  // without also turning the winding would flip its sign.
  EXPECT_NEAR(signedVolume(m), 4.0f * 2.0f / 3.0f, 1e-4f);  // negative if inside out
  EXPECT_EQ(m.vertices[4].position, Vec3(0.5f, 2.0f, 0.0f));
  // The file's 0.5 becomes 0.5 * 255 = 127.5, rounded to 128.
  EXPECT_EQ(m.vertices[0].color, (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
  EXPECT_GT(m.bounds().radius, 1.0f);
}

// Read ahead, the file is decoded on another thread: the same mesh comes of it.
TEST_F(GltfMeshTest, AMeshReadAheadIsTheOneBuiltOnFirstUse) {
  writeModel(anticlockwise());
  const Mesh& onFirstUse = load();
  // A second world has its own library, so the mesh below cannot simply be the one already built
  // in the first.
  TestWorld fresh(content.path());
  ContentLibrary& library = fresh->system<ContentLibrary>();
  auto& asset = library.asset<GltfMesh>("models/pyramid.json");
  asset.readAhead(library);
  asset.readAhead(library);  // once is enough
  const Mesh& readAhead = *asset.mesh(library);
  EXPECT_EQ(readAhead.indices, onFirstUse.indices);
  ASSERT_EQ(readAhead.vertices.size(), onFirstUse.vertices.size());
  for (std::size_t i = 0; i < readAhead.vertices.size(); ++i) {
    EXPECT_EQ(readAhead.vertices[i].position, onFirstUse.vertices[i].position) << "vertex " << i;
    EXPECT_EQ(readAhead.vertices[i].color, onFirstUse.vertices[i].color) << "vertex " << i;
  }
  // Comparing addresses shows that a later request returns the mesh already built instead of
  // making another.
  EXPECT_EQ(&*asset.mesh(library), &readAhead);
}

TEST_F(GltfMeshTest, AModelThatMakesNoMeshIsAContentFaultNamingTheAssetReadAheadOrNot) {
  struct Case {
    std::vector<std::uint16_t> indices;
    const char* meshName;
    const char* says;
  };
  // Five vertices make index 9 too large, two indices make no whole triangle, and a mesh called
  // "Other" leaves the asset's "Pyramid" unfound.
  for (const bool ahead : {false, true})
    for (const Case& k : {Case{{0, 1, 9}, "Pyramid", "index past"}, Case{{0, 1}, "Pyramid", "whole number"},
                          Case{anticlockwise(), "Other", "no mesh named \"Pyramid\""}}) {
      // Every case gets a new world, so no asset loaded for an earlier case can answer for this
      // one.
      TestWorld fresh(content.path());
      writeModel(k.indices, k.meshName);
      auto& asset = fresh->system<ContentLibrary>().asset<GltfMesh>("models/pyramid.json");
      // This stands outside the try block: a fault met while reading ahead must be held until
      // mesh() is called, or the exception would end the test here.
      if (ahead) asset.readAhead(fresh->system<ContentLibrary>());
      // Asked again, the fault comes again: a mesh that failed is never taken for built.
      for (int ask = 0; ask < 2; ++ask) {
        try {
          asset.mesh(fresh->system<ContentLibrary>());
          ADD_FAILURE() << "built a mesh that should fail with " << k.says << (ahead ? ", read ahead" : "");
        } catch (const ContentError& e) {
          EXPECT_THAT(e.what(),
                      ::testing::AllOf(::testing::HasSubstr("models/pyramid.json"), ::testing::HasSubstr(k.says)));
        }
      }
    }
}

TEST_F(GltfMeshTest, AFileThatIsNotGltfIsAContentFault) {
  writePlain(content / "models/pyramid.gltf", "not a model");
  writePlain(content / "models/pyramid.json", R"({"type": "GltfMesh", "file": "models/pyramid.gltf"})");
  // load() both fetches the asset and builds its mesh, so the error may come from either step.
  EXPECT_THROW(load(), ContentError);
}

}  // namespace
}  // namespace hs::test
