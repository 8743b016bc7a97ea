#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hs::test {
namespace {

// Headless: everything up to the back end's draw calls runs.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : w(content.path()) {
    std::filesystem::create_directories(content / "materials");
    std::filesystem::create_directories(content / "meshes");
    writePlain(content / "materials/crate.json", R"({"type": "Material", "color": "#806040"})");
    writePlain(content / "mirror.json", R"({"type": "RenderTexture", "width": 64, "height": 64})");
    writePlain(content / "meshes/tri.json",
               R"({"type": "MeshAsset", "positions": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "indices": [0, 1, 2]})");
  }
  Renderer& renderer() { return w->system<Renderer>(); }
  TempFolder content;
  TestWorld w;
};

TEST_F(RendererTest, DrawsWhatTheCameraSeesAndCullsTheRest) {
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Ahead", "position": [0, 0, 10],
     "components": [{"type": "MeshRenderer", "sharedMaterial": "@materials/crate.json"}]},
    {"name": "Aside", "position": [3, 0, 10],
     "components": [{"type": "MeshRenderer", "meshAsset": "@meshes/tri.json"}]},
    {"name": "Behind", "position": [0, 0, -10], "components": [{"type": "MeshRenderer"}]},
    {"name": "FarLeft", "position": [-200, 0, 10], "components": [{"type": "MeshRenderer"}]}]})");
  w.step();
  EXPECT_EQ(renderer().stats().views, 1);
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().triangles, 12 + 1);
  EXPECT_EQ(renderer().stats().culled, 2);
  EXPECT_EQ(w.object("Ahead").getComponent<MeshRenderer>()->activeMaterial().color, *Color::fromHex("#806040"));

  w.object("Ahead").setActive(false);
  w.object("Behind").transform().setPosition(Vec3(0, 0, 5));
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().culled, 1);

  w.object("Camera").getComponent<Camera>()->setEnabled(false);
  w.step();
  EXPECT_EQ(renderer().stats().views, 0);
  EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RendererTest, SameShapesShareAMeshAndTheQualityLevelRebuildsRoundOnes) {
  w.load(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 2, 1]}}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 2, 1]}}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 3, 1]}}]}]})");
  auto mesh = [&](const char* name) { return w.object(name).getComponent<MeshRenderer>()->currentMesh(); };
  EXPECT_EQ(mesh("A"), mesh("B"));
  EXPECT_NE(mesh("A"), mesh("C"));

  int high = mesh("A")->triangleCount();
  renderer().setQuality(QualityLevel::Low);
  EXPECT_LT(mesh("A")->triangleCount(), high);
  EXPECT_EQ(mesh("A"), mesh("B"));

  // Code may change the fields and ask again, or hand over geometry of its own.
  MeshRenderer& c = *w.object("C").getComponent<MeshRenderer>();
  c.mesh.size = Vec3(1, 2, 1);
  c.refreshMesh();
  EXPECT_EQ(mesh("C"), mesh("A"));
  auto custom = std::make_shared<const Mesh>(makePlane(Vec2(1, 1)));
  c.setMesh(custom);
  renderer().setQuality(QualityLevel::High);
  EXPECT_EQ(mesh("C"), custom);
  c.setMesh(nullptr);
  EXPECT_EQ(mesh("C")->triangleCount(), high);
}

TEST_F(RendererTest, AStripThatCannotBeBuiltIsReportedAndDrawsNothing) {
  log::Capture logged;
  w.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Track", "position": [0, 0, 5],
     "components": [{"type": "MeshRenderer", "mesh": {"shape": "Strip", "profile": [[-1, 0], [1, 0]], "path": [[0, 0, 0]]}}]}]})");
  w.step(3);
  EXPECT_TRUE(logged.contains(log::Level::Error, "Track: MeshRenderer: strip mesh: the path needs at least two points"));
  EXPECT_EQ(logged.lines().size(), 1u) << "reported once, not every frame";
  EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RendererTest, TheMainCameraIsTheTaggedOneElseTheLastDrawnToTheScreen) {
  w.load(R"({"objects": [
    {"name": "Low", "components": [{"type": "Camera", "depth": -1}]},
    {"name": "High", "components": [{"type": "Camera", "depth": 3}]},
    {"name": "Mirror", "components": [{"type": "Camera", "depth": 9, "targetTexture": "@mirror.json"}]}]})");
  EXPECT_EQ(renderer().mainCamera(), w.object("High").getComponent<Camera>());
  w.object("Low").setTag("MainCamera");
  EXPECT_EQ(renderer().mainCamera(), w.object("Low").getComponent<Camera>());
  w.object("Low").setActive(false);
  w.object("High").setActive(false);
  EXPECT_EQ(renderer().mainCamera(), nullptr);
}

TEST_F(RendererTest, AHeadlessRendererHasNoPixelsToCapture) {
  EXPECT_FALSE(renderer().drawsPixels());
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(1280, 720));
  EXPECT_THROW(renderer().capture(), std::runtime_error);
  renderer().useHeadless({640, 480});
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(640, 480));
}

}  // namespace
}  // namespace hs::test
