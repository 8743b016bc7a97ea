/*
 * Checks how draws are grouped into batches, how materials are turned into surface numbers, and
 * how a box lays out its texture. The batch tests build draw items whose x position doubles as a
 * label, pass them to the batcher, and read each batch back as a list of those labels. Each item
 * carries a number taken from the fixture's one numbering object, so equal numbers mean equal
 * looks within a test. The numbering itself is then tested with pairs of materials, and again
 * after it has been cleared.
 */
#include "engine/render/draw_batches.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/surface_ids.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hs::test {
namespace {

class DrawBatchesTest : public ::testing::Test {
 protected:
  // The item keeps the addresses of the mesh and the material, so both must outlive it; a
  // temporary passed here would leave it dangling.
  DrawItem item(const Mesh& mesh, const MaterialProperties& material, float x) {
    DrawItem d;
    d.mesh = &mesh;
    d.material = &material;
    d.surface = surfaces.of(material);
    // Column 3 of the matrix is the translation, and its x is what groups() reads back.
    d.model[3] = Vec4(x, 0.0f, 0.0f, 1.0f);
    return d;
  }
  // Each batch as the x positions of its members, in order.
  std::vector<std::vector<float>> groups(const DrawBatches& b) {
    std::vector<std::vector<float>> out;
    for (const DrawBatch& batch : b.batches()) {
      out.emplace_back();
      // A batch is a range into the shared member list: first 2 and count 3 would cover members 2,
      // 3 and 4.
      for (std::uint32_t i = 0; i < batch.count; ++i) out.back().push_back(b.members()[batch.first + i]->model[3].x);
    }
    return out;
  }

  Mesh box = makeBox(Vec3(1.0f)), crate = makeBox(Vec3(2.0f));
  static MaterialProperties colored(Color c) {
    MaterialProperties m;
    m.color = c;
    return m;
  }
  // red and alsoRed hold equal values at different addresses, so a batcher that compared addresses
  // would split them.
  MaterialProperties red = colored({1, 0, 0, 1}), alsoRed = colored({1, 0, 0, 1}), blue = colored({0, 0, 1, 1});
  SurfaceIds surfaces;
  DrawBatches batches;
};

TEST_F(DrawBatchesTest, OpaqueDrawsOfOneLookGroupWhereTheNearestOfThemWas) {
  // Separate but equal materials (inline on each renderer) batch together; another colour not.
  std::vector<DrawItem> items{item(box, red, 1), item(crate, red, 2), item(box, alsoRed, 3), item(box, blue, 4),
                              item(crate, red, 5)};
  batches.gather(items, BatchOrder::Free);
  EXPECT_EQ(groups(batches), (std::vector<std::vector<float>>{{1, 3}, {2, 5}, {4}}));
}

// Item 4 matches items 1 and 2, but joining them would draw it before the crate at 3, and blended
// results depend on draw order.
TEST_F(DrawBatchesTest, BlendedDrawsMergeOnlyWithTheirNeighbours) {
  std::vector<DrawItem> items{item(box, red, 1), item(box, red, 2), item(crate, red, 3), item(box, red, 4)};
  batches.gather(items, BatchOrder::Kept);
  EXPECT_EQ(groups(batches), (std::vector<std::vector<float>>{{1, 2}, {3}, {4}}));
}

TEST_F(DrawBatchesTest, TheShadowPassGroupsByMeshAlone) {
  std::vector<DrawItem> items{item(box, red, 1), item(box, blue, 2), item(crate, blue, 3)};
  // The last argument makes the batcher ignore surfaces: red and blue boxes, numbered differently,
  // still share a batch.
  batches.gather(items, BatchOrder::Free, true);
  EXPECT_EQ(groups(batches), (std::vector<std::vector<float>>{{1, 2}, {3}}));
}

TEST_F(DrawBatchesTest, DifferentTexturesDoNotShareADraw) {
  // Both textures would hold the same kind of picture and both items have one mesh and material,
  // so only the texture objects' identity can split them.
  Texture a([] { return Bitmap(1, 1); }), b([] { return Bitmap(1, 1); });
  std::vector<DrawItem> items{item(box, red, 1), item(box, red, 2)};
  items[0].texture = &a;
  items[1].texture = &b;
  batches.gather(items, BatchOrder::Free);
  EXPECT_EQ(batches.batches().size(), 2u);
}

struct SurfacePair {
  const char* name;
  MaterialProperties other;  // against the default material
  bool alike;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const SurfacePair& c, std::ostream* out) { *out << c.name; }
class SurfaceIdsTest : public ::testing::TestWithParam<SurfacePair> {};

TEST_P(SurfaceIdsTest, AlikeSurfacesShareANumberAndOthersDoNot) {
  const SurfacePair& c = GetParam();
  const MaterialProperties plain;
  SurfaceIds ids;
  const std::uint32_t first = ids.of(plain);
  EXPECT_EQ(ids.of(c.other) == first, c.alike);
  EXPECT_EQ(ids.of(plain), first) << "asked again after another";
}

// Takes a plain function pointer, which lambdas without captures convert to, so a changed material
// can be written inside the list of cases.
MaterialProperties with(void (*change)(MaterialProperties&)) {
  MaterialProperties m;
  change(m);
  return m;
}
// Each case changes at most one field from the default. -0.0f equals 0.0f but has other bits, so
// comparing raw bytes would wrongly split that pair.
INSTANTIATE_TEST_SUITE_P(
    Changes, SurfaceIdsTest,
    ::testing::Values(SurfacePair{"ACopy", {}, true},
                      SurfacePair{"OnlyTheTexturePath", with([](MaterialProperties& m) { m.texture = "a.png"; }), true},
                      SurfacePair{"NegativeZeroScroll", with([](MaterialProperties& m) { m.scroll.x = -0.0f; }), true},
                      SurfacePair{"Colour", with([](MaterialProperties& m) { m.color.g = 0.5f; }), false},
                      SurfacePair{"Tiling", with([](MaterialProperties& m) { m.tiling.y = 2.0f; }), false},
                      SurfacePair{"Emission", with([](MaterialProperties& m) { m.emission.r = 0.1f; }), false},
                      SurfacePair{"Unlit", with([](MaterialProperties& m) { m.unlit = true; }), false},
                      SurfacePair{"Roughness", with([](MaterialProperties& m) { m.roughness = 0.2f; }), false},
                      SurfacePair{"Blend", with([](MaterialProperties& m) { m.blend = BlendMode::Additive; }), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceIds, AfterAClearAMaterialChangedSinceIsNumberedForWhatItIsNow) {
  // The renderer numbers each pass afresh; game code may recolour a material in between.
  MaterialProperties light, dark;
  dark.color = Color{0.1f, 0.1f, 0.1f, 1};
  SurfaceIds ids;
  ASSERT_EQ(ids.of(light), 1u);
  light.color = dark.color;
  ids.clear();
  // A fresh default material takes number 1 first. If light were still remembered from before the
  // clear it would answer 1, and the 2 expected below tells the two apart.
  EXPECT_EQ(ids.of(MaterialProperties{}), 1u);
  EXPECT_EQ(ids.of(light), 2u);
  EXPECT_EQ(ids.of(dark), 2u);
}

TEST(BoxTextureScale, FacesRepeatTheTextureOncePerScaleWhateverTheirSize) {
  // At one repeat per 2.5 m, the 10 m length gives 10 / 2.5 = 4 and the 2.5 m height gives 1.
  const Mesh wall = makeBox(Vec3(1.0f, 2.5f, 10.0f), 2.5f);
  for (const Vertex& v : wall.vertices) {
    // The long side faces (normal along x) run 10 m along and 2.5 m up: uvs 0..4 and 0..1.
    if (std::abs(v.normal.x) < 0.5f) continue;
    EXPECT_TRUE(v.uv.x == 0.0f || v.uv.x == 4.0f) << v.uv.x;
    EXPECT_TRUE(v.uv.y == 0.0f || v.uv.y == 1.0f) << v.uv.y;
  }
}

}  // namespace
}  // namespace hs::test
