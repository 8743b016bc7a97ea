#include "engine/render/skid_marks.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class SkidMarksTest : public ::testing::Test {
 protected:
  SkidMarks& load(int maxMarks) {
    w.load(R"({"objects": [{"name": "Marks", "components": [{"type": "SkidMarks", "maxMarks": )" +
           std::to_string(maxMarks) + R"(, "width": 0.4, "groundOffset": 0.05}]}]})");
    return *w.object("Marks").getComponent<SkidMarks>();
  }
  // One mark a metre further along +z each call, continuing from the last.
  int drive(SkidMarks& marks, int previous, float intensity = 1.0f) {
    z_ += 1.0f;
    return marks.addSkidMark(Vec3(0, 0, z_), kUp, intensity, previous);
  }
  int quads(SkidMarks& marks) { return marks.mesh().triangleCount() / 2; }

  TestWorld w;
  float z_ = 0.0f;
};

TEST_F(SkidMarksTest, IndicesGoRoundTheRingAndQuadsJoinEachStrip) {
  SkidMarks& marks = load(4);
  int a = drive(marks, -1);
  int b = drive(marks, a);
  int c = drive(marks, b);
  EXPECT_EQ((std::vector{a, b, c}), (std::vector{0, 1, 2}));
  EXPECT_EQ(quads(marks), 2);

  int d = drive(marks, -1);  // a new strip: nothing joins c to d
  EXPECT_EQ(d, 3);
  EXPECT_EQ(quads(marks), 2);

  // The ring is full: e takes a's slot, so the quad a-b goes. b must not join e in its place.
  int e = drive(marks, d);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(quads(marks), 2);  // b-c and d-e
  int f = drive(marks, e);
  EXPECT_EQ(f, 1);             // over b: b-c goes, e-f comes
  EXPECT_EQ(quads(marks), 2);  // d-e and e-f
}

TEST_F(SkidMarksTest, AnIndexThatWasNeverMarkedStartsANewStrip) {
  SkidMarks& marks = load(8);
  for (int previous : {5, 99, -7}) {
    drive(marks, previous);
    EXPECT_EQ(quads(marks), 0) << previous;
  }
}

TEST_F(SkidMarksTest, QuadsLieOnTheGroundFacingUpWithTheMarksIntensity) {
  SkidMarks& marks = load(16);
  int a = marks.addSkidMark(Vec3(2, 1, 0), kUp, 0.25f, -1);
  marks.addSkidMark(Vec3(2, 1, 3), kUp, 1.0f, a);
  const Mesh& mesh = marks.mesh();
  ASSERT_EQ(mesh.triangleCount(), 2);
  for (const Vertex& v : mesh.vertices) {
    EXPECT_NEAR(v.position.y, 1.05f, 1e-5f);          // lifted by the ground offset
    EXPECT_NEAR(std::abs(v.position.x - 2.0f), 0.2f, 1e-5f);  // half the width either side
    EXPECT_EQ(v.color[3], v.position.z < 1.5f ? 64 : 255);
  }
  for (int t = 0; t < 2; ++t) {
    Vec3 p0 = mesh.vertices[mesh.indices[t * 3]].position, p1 = mesh.vertices[mesh.indices[t * 3 + 1]].position,
         p2 = mesh.vertices[mesh.indices[t * 3 + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), kUp), 0.0f) << "triangle " << t << " faces down";
  }
}

TEST_F(SkidMarksTest, ClearEmptiesTheBufferAndStartsAgainAtZero) {
  SkidMarks& marks = load(4);
  drive(marks, drive(marks, -1));
  marks.clear();
  EXPECT_EQ(quads(marks), 0);
  EXPECT_EQ(drive(marks, -1), 0);
}

}  // namespace
}  // namespace hs::test
