#include "engine/content/content_library.h"
#include "engine/content/scene_io.h"
#include "support/recorder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

struct Tuning {
  float grip = 1.0f;
  int gears = 5;
  void reflect(Reflector& r) {
    r.field("grip", grip);
    r.field("gears", gears);
  }
};

enum class Drive { Manual, Auto };
constexpr std::string_view kDriveNames[] = {"Manual", "Auto"};
std::span<const std::string_view> enumNames(Drive) { return kDriveNames; }

// Every kind of field the content format carries, with defaults that a file may leave out.
class Sampler : public Component {
  HS_COMPONENT(Sampler)
 public:
  float hoverHeight = 1.5f;
  int laps = 3;
  bool isNosEnabled = false;
  std::string title = "untitled";
  Vec3 offset{0, 1, 0};
  Quat tilt{1, 0, 0, 0};
  Color tint{1, 1, 1, 1};
  Drive drive = Drive::Manual;
  std::vector<Tuning> stages;
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> nodes;

  void reflect(Reflector& r) override {
    r.field("hoverHeight", hoverHeight);
    r.field("laps", laps);
    r.field("isNosEnabled", isNosEnabled);
    r.field("title", title);
    r.field("offset", offset);
    r.field("tilt", tilt);
    r.field("tint", tint);
    r.field("drive", drive);
    r.field("stages", stages);
    r.field("target", target);
    r.field("recorder", recorder);
    r.field("nodes", nodes);
  }
};
HS_REGISTER_COMPONENT(Sampler);

const char* kScene = R"({
  "objects": [
    {"name": "Car", "tag": "Player", "layer": 8,
     "components": [{"type": "Sampler", "hoverHeight": 2.25, "title": "Racer", "offset": [1, 2, 3],
                     "tilt": [0, 90, 0], "tint": "#FF000080", "drive": "Auto",
                     "stages": [{"grip": 0.5}, {"gears": 6}],
                     "target": "Track/Node 2", "recorder": "Track", "nodes": ["Track/Node 1", "Track/Node 2"]}]},
    {"name": "Track", "components": [{"type": "Recorder", "label": "track"}],
     "children": [{"name": "Node 1", "position": [0, 0, 10]}, {"name": "Node 2", "position": [0, 0, 20]}]}
  ]
})";

TEST(Content, FieldsAreSetMissingOnesKeepDefaultsAndLaterObjectsCanBeReferenced) {
  TestWorld w;
  w.load(kScene);
  auto* s = w.object("Car").getComponent<Sampler>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->hoverHeight, 2.25f);
  EXPECT_EQ(s->laps, 3);  // not in the file
  EXPECT_EQ(s->title, "Racer");
  EXPECT_EQ(s->offset, Vec3(1, 2, 3));
  EXPECT_NEAR(glm::length(forwardOf(s->tilt) - kRight), 0.0f, 1e-5f);
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(s->drive, Drive::Auto);
  ASSERT_EQ(s->stages.size(), 2u);
  EXPECT_FLOAT_EQ(s->stages[0].grip, 0.5f);
  EXPECT_EQ(s->stages[0].gears, 5);
  EXPECT_EQ(s->stages[1].gears, 6);
  EXPECT_EQ(s->target.get(), &w.object("Track/Node 2"));
  EXPECT_EQ(s->recorder.get(), w.object("Track").getComponent<Recorder>());
  ASSERT_EQ(s->nodes.size(), 2u);
  EXPECT_EQ(s->nodes[0].get(), &w.object("Track/Node 1"));
  EXPECT_EQ(w.object("Car").layer(), 8);
  EXPECT_EQ(w->findWithTag("Player"), &w.object("Car"));
}

TEST(Content, WritingBackGivesTheSameContent) {
  TestWorld w;
  Scene& scene = w.load(kScene);
  Json written = writeObjects(w.world(), scene.roots());
  TestWorld again;
  Scene& reloaded = again.load(written.dump());
  EXPECT_EQ(writeObjects(again.world(), reloaded.roots()), written);
  auto* s = again.object("Car").getComponent<Sampler>();
  EXPECT_EQ(s->target.get(), &again.object("Track/Node 2"));
  EXPECT_EQ(written["objects"][0]["components"][0]["drive"], "Auto");
}

struct BadCase {
  const char* name;
  const char* json;
  std::vector<std::string> mentions;
};

class ContentFault : public ::testing::TestWithParam<BadCase> {};

TEST_P(ContentFault, NamesTheFileTheObjectPathAndTheField) {
  TestWorld w;
  try {
    w.load(GetParam().json);
    FAIL() << "loaded without complaint";
  } catch (const ContentError& e) {
    std::string message = e.what();
    EXPECT_THAT(message, HasSubstr("test.json"));
    for (auto& m : GetParam().mentions) EXPECT_THAT(message, HasSubstr(m));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFault,
    ::testing::Values(
        BadCase{"UnknownField",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Sampler", "hoverHieght": 1}]}]}]})",
                {"A/B", "Sampler.hoverHieght", "unknown field"}},
        BadCase{"WrongType", R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "laps": "three"}]}]})",
                {"Car", "Sampler.laps", "expected an integer", "string"}},
        BadCase{"WrongTypeInRecord",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "stages": [{"grip": 1}, {"grip": true}]}]}]})",
                {"Car", "Sampler.stages[1].grip", "expected a finite number"}},
        BadCase{"UnknownEnumName",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "drive": "Hover"}]}]})",
                {"Sampler.drive", "Manual, Auto"}},
        BadCase{"UnresolvedReference",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "target": "Track/Node 9"}]}]})",
                {"Car", "Sampler.target", "unresolved reference", "Track"}},
        BadCase{"ReferenceOfTheWrongType",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "recorder": "Car"}]}]})",
                {"Sampler.recorder", "not a Recorder"}},
        BadCase{"UnknownComponent", R"({"objects": [{"name": "Car", "components": [{"type": "Hovercraft"}]}]})",
                {"Car", "unknown component type \"Hovercraft\""}},
        BadCase{"UnknownObjectKey", R"({"objects": [{"name": "Car", "positon": [0, 0, 0]}]})",
                {"Car.positon", "unknown field"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Content, AnAmbiguousPathIsAFault) {
  TestWorld w;
  EXPECT_THROW(w.load(R"({"objects": [{"name": "N"}, {"name": "N"},
                      {"name": "Car", "components": [{"type": "Sampler", "target": "N"}]}]})"),
               ContentError);
}

}  // namespace
}  // namespace hs::test
