#include "engine/content/content_library.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/procedural_mesh.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace hs::test {
namespace {

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float signedVolume(const Mesh& m) {
  float six = 0.0f;
  for (std::size_t i = 0; i < m.indices.size(); i += 3)
    six += glm::dot(m.vertices[m.indices[i]].position,
                    glm::cross(m.vertices[m.indices[i + 1]].position, m.vertices[m.indices[i + 2]].position));
  return six / 6.0f;
}

// Every triangle winds the way its vertices' normals face.
void expectFacesAgreeWithNormals(const Mesh& m) {
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
  }
  for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

// A texture reads unmirrored from outside on every triangle: its u and v directions make a
// left-handed turn about the outward normal, as x and y do seen from -z. Upright checks too
// that v climbs on the faces that stand up.
void expectTexturesReadFromOutside(const Mesh& m, bool upright) {
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    Vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
    float det = d1.x * d2.y - d2.x * d1.y;
    ASSERT_NE(det, 0.0f) << "triangle " << i / 3 << " has no texture area";
    Vec3 uDir = (e1 * d2.y - e2 * d1.y) / det, vDir = (e2 * d1.x - e1 * d2.x) / det;
    Vec3 outward = glm::cross(e1, e2);
    ASSERT_LT(glm::dot(glm::cross(uDir, vDir), outward), 0.0f) << "triangle " << i / 3 << " shows its texture mirrored";
    if (upright && std::abs(glm::normalize(outward).y) < 0.5f) {
      ASSERT_GT(vDir.y, 0.0f) << "triangle " << i / 3 << " shows its texture upside down";
    }
  }
}

Vec3 extent(const Mesh& m) {
  Vec3 lo(kInfinity), hi(-kInfinity);
  for (const Vertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_LT(glm::length(lo + hi), 1e-4f) << "not centred";
  return hi - lo;
}

struct SolidCase {
  const char* name;
  Mesh (*make)(Vec3);
  float volume;  // for a 2 x 3 x 4 box of room
};

void PrintTo(const SolidCase& c, std::ostream* out) { *out << c.name; }

class SolidShapeTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidShapeTest, FillsItsBoxAndFacesOutwards) {
  const Vec3 size(2, 3, 4);
  Mesh m = GetParam().make(size);
  expectFacesAgreeWithNormals(m);
  Vec3 e = extent(m);
  EXPECT_NEAR(e.x, size.x, 1e-4f);
  EXPECT_NEAR(e.y, size.y, 1e-4f);
  EXPECT_NEAR(e.z, size.z, 1e-4f);
  EXPECT_NEAR(signedVolume(m), GetParam().volume, GetParam().volume * 0.01f);
  // The culling sphere holds every vertex and is no bigger than the box's.
  EXPECT_LE(m.bounds().radius, glm::length(size) * 0.5f + 1e-4f);
  for (const Vertex& v : m.vertices) EXPECT_LE(glm::length(v.position - m.bounds().center), m.bounds().radius + 1e-4f);
}

TEST_P(SolidShapeTest, ShowsTexturesUprightAndUnmirroredFromOutside) {
  expectTexturesReadFromOutside(GetParam().make(Vec3(2, 3, 4)), true);
}

constexpr int kSegments = 64;
INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidShapeTest,
    ::testing::Values(SolidCase{"Box", makeBox, 24.0f}, SolidCase{"Wedge", makeWedge, 12.0f},
                      // A 64-gon is within 0.2 % of the ellipse it stands for.
                      SolidCase{"Cylinder", [](Vec3 s) { return makeCylinder(s, kSegments); }, kPi * 1.0f * 2.0f * 3.0f},
                      SolidCase{"Sphere", [](Vec3 s) { return makeSphere(s, kSegments); },
                                4.0f / 3.0f * kPi * 1.0f * 1.5f * 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapeTest, TheWedgeClimbsTowardsItsBack) {
  Mesh m = makeWedge(Vec3(2, 1, 4));
  for (const Vertex& v : m.vertices) {
    if (v.position.y > 0.0f) {
      EXPECT_GT(v.position.z, 0.0f) << "the top edge is at the back";
    }
  }
}

TEST(MeshShapeTest, RoundShapesFollowTheQualityLevelUnlessSegmentsAreGiven) {
  for (MeshShape shape : {MeshShape::Cylinder, MeshShape::Sphere}) {
    ProceduralMesh round;
    round.shape = shape;
    int low = round.build(QualityLevel::Low).triangleCount();
    int medium = round.build(QualityLevel::Medium).triangleCount();
    int high = round.build(QualityLevel::High).triangleCount();
    EXPECT_LT(low, medium);
    EXPECT_LT(medium, high);
    round.segments = 12;
    EXPECT_EQ(round.build(QualityLevel::Low).triangleCount(), round.build(QualityLevel::High).triangleCount());
  }
}

TEST(MeshShapeTest, APlaneFacesUp) {
  Mesh m = makePlane(Vec2(10, 6));
  expectFacesAgreeWithNormals(m);
  expectTexturesReadFromOutside(m, false);
  for (const Vertex& v : m.vertices) EXPECT_EQ(v.normal, kUp);
  Vec3 e = extent(m);
  EXPECT_EQ(e, Vec3(10, 0, 6));
}

TEST(MeshShapeTest, AStripSweepsItsProfileAlongThePath) {
  // A road 8 m wide with a kerb on the right, along a path that turns right.
  const std::vector<Vec2> profile{{-4, 0}, {4, 0}, {4, 0.5f}};
  const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 10}, {5, 0, 18}, {12, 0, 22}};
  Mesh m = makeStrip(profile, path);
  expectFacesAgreeWithNormals(m);
  expectTexturesReadFromOutside(m, false);  // u across to the right, v along the way
  EXPECT_EQ(m.triangleCount(), 2 * 2 * 3);
  const Vertex& first = m.vertices[0];  // road surface, left edge, first point
  EXPECT_EQ(first.position, Vec3(-4, 0, 0));
  EXPECT_EQ(first.normal, kUp);
  // v counts metres along the path, u metres across the profile.
  EXPECT_NEAR(m.vertices.back().uv.y, 10.0f + std::sqrt(89.0f) + std::sqrt(65.0f), 1e-4f);
  EXPECT_NEAR(m.vertices.back().uv.x, 8.5f, 1e-5f);
  // The kerb faces inwards, across the road: to the left of the way the path runs.
  const Vertex& kerb = m.vertices[2 * path.size()];
  EXPECT_NEAR(glm::dot(kerb.normal, -kRight), 1.0f, 1e-4f);
}

TEST(MeshShapeTest, AStripBanksWithItsUpVectors) {
  const std::vector<Vec2> profile{{-1, 0}, {1, 0}};
  const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 5}};
  const std::vector<Vec3> ups{kUp, -kRight};  // rolled a quarter turn to the left by the end
  Mesh m = makeStrip(profile, path, ups);
  expectFacesAgreeWithNormals(m);
  EXPECT_NEAR(glm::dot(m.vertices[2].normal, -kRight), 1.0f, 1e-4f);
  EXPECT_NEAR(m.vertices[2].position.y, -1.0f, 1e-4f);  // the left edge went down
}

TEST(MeshShapeTest, AStripThatCannotBeBuiltSaysWhy) {
  const std::vector<Vec2> profile{{-1, 0}, {1, 0}};
  const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 5}};
  EXPECT_THROW(makeStrip(std::vector<Vec2>{{0, 0}}, path), std::invalid_argument);
  EXPECT_THROW(makeStrip(profile, std::vector<Vec3>{{0, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(makeStrip(profile, path, std::vector<Vec3>{kUp}), std::invalid_argument);
}

class MeshAssetTest : public ::testing::Test {
 protected:
  MeshAssetTest() : w(content.path()) { std::filesystem::create_directories(content / "meshes"); }
  MeshAsset& load(const std::string& fields) {
    writePlain(content / "meshes/m.json", R"({"type": "MeshAsset", )" + fields + "}");
    return w->system<ContentLibrary>().asset<MeshAsset>("meshes/m.json");
  }
  TempFolder content;
  TestWorld w;
};

// A square pyramid of four sides on a square base, wound clockwise from outside.
const char* kPyramid = R"("positions": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1], [0, 2, 0]],
                          "indices": [0, 4, 1,  1, 4, 2,  2, 4, 3,  3, 4, 0,  0, 1, 2,  0, 2, 3])";

TEST_F(MeshAssetTest, BuildsTheMeshWithSmoothNormalsWhenNoneAreGiven) {
  const Mesh& m = *load(kPyramid).mesh();
  EXPECT_EQ(m.triangleCount(), 6);
  EXPECT_NEAR(signedVolume(m), 4.0f * 2.0f / 3.0f, 1e-4f);
  expectFacesAgreeWithNormals(m);
  EXPECT_NEAR(glm::dot(m.vertices[4].normal, kUp), 1.0f, 1e-4f);  // the apex points straight up
}

TEST_F(MeshAssetTest, GivenNormalsAndUvsAreKept) {
  const Mesh& m = *load(R"("positions": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "normals": [[0, 2, 0], [0, 1, 0], [0, 1, 0]],
                           "uvs": [[0, 0], [0, 1], [1, 0]], "indices": [0, 1, 2])").mesh();
  EXPECT_EQ(m.vertices[0].normal, kUp);
  EXPECT_EQ(m.vertices[2].uv, Vec2(1, 0));
}

TEST_F(MeshAssetTest, DataThatMakesNoMeshIsAContentFault) {
  struct Case { const char* fields; const char* says; };
  for (const Case& k : {Case{R"("positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 3])", "indices[2]: 3"},
                        Case{R"("positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1])", "whole number"},
                        Case{R"("positions": [[0, 0, 0]], "normals": [[0, 1, 0], [0, 1, 0]])", "2 normals for 1"}}) {
    TestWorld fresh(content.path());
    writePlain(content / "meshes/bad.json", R"({"type": "MeshAsset", )" + std::string(k.fields) + "}");
    try {
      fresh->system<ContentLibrary>().asset("meshes/bad.json");
      ADD_FAILURE() << "loaded " << k.fields;
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), ::testing::AllOf(::testing::HasSubstr("meshes/bad.json"), ::testing::HasSubstr(k.says)));
    }
  }
}

}  // namespace
}  // namespace hs::test
