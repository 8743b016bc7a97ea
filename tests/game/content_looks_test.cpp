// The shipped models, textures and scenery as the renderer would take them, and where the
// level builder put the land, the scenery and the revive volume of each stunt level.

#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_source.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace hs::test {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = HS_CONTENT_DIR;

float signedVolume(const Mesh& m) {
  float six = 0.0f;
  for (std::size_t i = 0; i < m.indices.size(); i += 3)
    six += glm::dot(m.vertices[m.indices[i]].position,
                    glm::cross(m.vertices[m.indices[i + 1]].position, m.vertices[m.indices[i + 2]].position));
  return six / 6.0f;
}

TEST(ContentModels, EveryModelMeshLoadsWithCarSizedBoundsAndOutwardFaces) {
  TestWorld w{kContent};
  ContentLibrary& content = w->system<ContentLibrary>();
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "models")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "models/" + fs::relative(entry.path(), kContent / "models").string();
    SCOPED_TRACE(path);
    const Mesh& m = *content.asset<MeshSource>(path).mesh(content);
    ASSERT_GT(m.triangleCount(), 0);
    const BoundingSphere& b = m.bounds();
    EXPECT_TRUE(std::isfinite(b.radius) && std::isfinite(b.center.x) && std::isfinite(b.center.y));
    EXPECT_GT(b.radius, 0.1f);
    // A car is a few metres long, a wheel under one, a target board's piece two; the
    // helicopter's rotor is 11 m across.
    EXPECT_LT(b.radius, path.starts_with("models/helicopter") ? 8.0f : 4.0f);
    EXPECT_GT(signedVolume(m), 0.0f);  // closed parts wound outwards: inside out shows negative
    ++checked;
  }
  EXPECT_GT(checked, 6);
}

TEST(ContentTextures, EveryTextureLoadsTilesForMipmapsAndHasDetail) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "textures")) {
    SCOPED_TRACE(entry.path().string());
    Bitmap b = loadBitmap(entry.path());
    EXPECT_EQ(b.width, b.height);
    EXPECT_EQ(b.width & (b.width - 1), 0) << "a power of two, so every mip level halves evenly";
    int lo = 255, hi = 0;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
      lo = std::min<int>(lo, b.rgba[i + 1]);
      hi = std::max<int>(hi, b.rgba[i + 1]);
    }
    EXPECT_GT(hi - lo, 20) << "a texture of one colour is a colour";
    ++checked;
  }
  EXPECT_GT(checked, 4);
}

// Scenery is drawn hundreds of times in a level: each piece stays a few hundred triangles.
TEST(ContentScenery, EveryPieceLoadsAndStaysLean) {
  for (const auto& entry : fs::directory_iterator(kContent / "templates/scenery")) {
    SCOPED_TRACE(entry.path().string());
    TestWorld w{kContent};
    w.load(R"({"objects": [{"name": "Piece", "template": "templates/scenery/)" + entry.path().filename().string() + R"("}]})");
    int triangles = 0, renderers = 0;
    std::vector<MeshRenderer*> parts;
    w.object("Piece").getComponentsInChildren<MeshRenderer>(parts);
    for (MeshRenderer* r : parts) {
      ASSERT_TRUE(r->currentMesh());
      triangles += r->currentMesh()->triangleCount();
      ++renderers;
    }
    EXPECT_GT(renderers, 0);
    EXPECT_LE(triangles, 400);
  }
}

nlohmann::json readLevel(int n) {
  std::ifstream in(kContent / ("levels/stunt/level-" + std::to_string(n) + ".json"));
  return nlohmann::json::parse(in)["objects"][0];
}
const nlohmann::json& child(const nlohmann::json& o, const std::string& name) {
  for (const auto& c : o.at("children"))
    if (c.value("name", "") == name) return c;
  throw std::runtime_error("no child " + name);
}
// A member that content may leave out (a position or rotation of zero), read without the
// const operator[], which must not be asked for a missing key.
Vec3 vec(const nlohmann::json& o, const char* key) {
  const auto j = o.find(key);
  return j != o.end() && j->is_array() ? Vec3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()) : Vec3(0.0f);
}

// A cylinder's outline lies inside its circle by r (1 - cos(pi / segments)). Where a coarser
// level takes over, that gap must not grow by half a pixel or more at 1280 x 720 (720 rows
// under a 60 degree camera), or the switch shows as a pop. Levels count distance at the
// object's largest scale; the outline's detail is its width.
void expectCylinderLodsDoNotPop(const nlohmann::json& object, const std::string& where) {
  for (const auto& c : object.value("components", nlohmann::json::array())) {
    if (c.value("type", "") != "MeshRenderer" || !c.contains("lods")) continue;
    const nlohmann::json& mesh = c.at("mesh");
    if (mesh.value("shape", "") != "Cylinder") continue;
    SCOPED_TRACE(where + "/" + object.value("name", ""));
    const Vec3 scale = object.contains("scale") ? vec(object, "scale") : Vec3(1.0f);
    const float largest = std::max({scale.x, scale.y, scale.z});
    const Vec3 size = vec(mesh, "size");
    const float radius = 0.5f * std::max(size.x * scale.x, size.z * scale.z);
    const auto gap = [&](int segments) { return radius * (1.0f - std::cos(kPi / float(segments))); };
    std::vector<nlohmann::json> levels(c["lods"].begin(), c["lods"].end());
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a["from"] < b["from"]; });
    int segments = mesh.value("segments", 24);  // 24: the High quality level's, the finest
    for (const auto& level : levels) {
      const nlohmann::json& coarser = level.at("mesh");
      EXPECT_EQ(coarser.value("shape", ""), "Cylinder");
      EXPECT_EQ(vec(coarser, "size"), size) << "a level of another size jumps";
      const int next = coarser.at("segments");
      ASSERT_LT(next, segments) << "each level is coarser than the one nearer";
      const float distance = level["from"].get<float>() * largest;
      const float pixelsPerMetre = 720.0f / (2.0f * distance * std::tan(30.0f * kDegToRad));
      EXPECT_LT((gap(next) - gap(segments)) * pixelsPerMetre, 0.5f) << "from " << level["from"];
      segments = next;
    }
  }
  for (const auto& c : object.value("children", nlohmann::json::array())) expectCylinderLodsDoNotPop(c, where);
}

TEST(ContentLevelsOfDetail, NoCylinderLevelMovesItsOutlineByHalfAPixelWhereItTakesOver) {
  int files = 0;
  for (const char* folder : {"levels", "templates"})
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      for (const auto& o : nlohmann::json::parse(in).value("objects", nlohmann::json::array()))
        expectCylinderLodsDoNotPop(o, fs::relative(entry.path(), kContent).string());
      ++files;
    }
  EXPECT_GT(files, 30);
}

class StuntLevelLand : public ::testing::TestWithParam<int> {};

TEST_P(StuntLevelLand, LiesBelowEveryRoadWithTheReviveVolumeUpToItAndScenerySittingClearOfTheRoads) {
  const nlohmann::json level = readLevel(GetParam());
  const float land = vec(child(child(level, "Environment"), "Valley"), "position").y;
  std::vector<std::pair<Vec3, Vec3>> roads;  // centre, yaw and size: a footprint on the land
  for (const auto& r : child(level, "Road").at("children")) {
    const Vec3 at = vec(r, "position"), size = vec(r.at("components").at(0), "size");
    EXPECT_GT(at.y - size.y * 0.5f, land + 1.0f) << r.value("name", "");
    roads.push_back({at, Vec3(vec(r, "rotation").y, size.x, size.z)});
  }
  const nlohmann::json& revive = child(level, "Revive");
  EXPECT_NEAR(vec(revive, "position").y + vec(revive.at("components").at(0), "size").y * 0.5f, land, 0.01f);
  for (const auto& piece : child(level, "Scenery").at("children")) {
    const std::string kind = piece.value("name", "").substr(0, 4);
    if (kind != "tree" && kind != "pine" && kind != "rock") continue;  // lamps and banners stand on walls
    const Vec3 p = vec(piece, "position");
    EXPECT_NEAR(p.y, land, 0.01f);
    for (const auto& [at, footprint] : roads) {
      const float yaw = footprint.x * kDegToRad;
      const Vec3 d = p - at;
      const float along = std::abs(d.x * std::sin(yaw) + d.z * std::cos(yaw));
      const float across = std::abs(d.x * std::cos(yaw) - d.z * std::sin(yaw));
      EXPECT_FALSE(along < footprint.z * 0.5f + 2.0f && across < footprint.y * 0.5f + 2.0f)
          << piece.value("name", "") << " stands under the road";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StuntLevelLand, ::testing::Range(1, 11));

}  // namespace
}  // namespace hs::test
