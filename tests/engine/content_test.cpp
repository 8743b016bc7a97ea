/*
 * Loads scenes and templates from JSON and checks the objects that come out, the JSON written back
 * and the faults thrown. A Sampler component carries the fields under test: its reflect names them
 * once, and reading and writing go by that list, so whole trees can be compared as JSON. Text
 * given straight to a world covers fields, references and faults, while a fixture with a folder of
 * its own covers templates, which are found by path.
 */
#include "engine/content/content_library.h"
#include "engine/content/scene_io.h"
#include "support/recorder.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// A record rather than a component: it is read as an element of Sampler's stages. A key left out
// keeps the default here, so a stage that gives only its grip still has 5 gears.
struct Tuning {
  float grip = 1.0f;
  int gears = 5;
  void reflect(Reflector& r) {
    r.field("grip", grip);
    r.field("gears", gears);
  }
};

enum class Drive { Manual, Auto };
// The order must follow the enumerators, as the index ties name to value: both "Auto" and the
// number 1 read as Drive::Auto.
constexpr std::string_view kDriveNames[] = {"Manual", "Auto"};
// The argument only selects the overload by its type. The span looks into the array above, which
// lasts as long as the program.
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

  // The names are the keys in the file. A hoverHeight of 100 is still in range and 1e30 is a
  // fault; positive() shuts out 0, so 1 is the fewest laps. A member without a line here would be
  // an unknown field when read and missing when written.
  void reflect(Reflector& r) override {
    r.field("hoverHeight", hoverHeight, Range{0, 100});
    r.field("laps", laps, Range::positive());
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
// Ties the type name used in content to the class; a name not registered is an unknown component
// type.
HS_REGISTER_COMPONENT(Sampler);

// Car is listed before Track, so its references point forward to later objects. The recorder names
// just an object, and the field's type picks the Recorder on it. Laps and one field of each stage
// are left out, so their defaults have to hold.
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
  // Rotations are given in degrees: a yaw of 90 turns forward from +z to +x, the right.
  EXPECT_NEAR(glm::length(forwardOf(s->tilt) - kRight), 0.0f, 1e-5f);
  // The last two hex digits are alpha: 80 is 128 of 255.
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
  // The second world shares no objects with the first, so a reference that comes out right was
  // resolved from the text. The target is also checked directly, because equal JSON shows only the
  // path and not the object it led to.
  Scene& reloaded = again.load(written.dump());
  EXPECT_EQ(writeObjects(again.world(), reloaded.roots()), written);
  auto* s = again.object("Car").getComponent<Sampler>();
  EXPECT_EQ(s->target.get(), &again.object("Track/Node 2"));
  EXPECT_EQ(written["objects"][0]["components"][0]["drive"], "Auto");
}

// A copy holds every field kind as a re-read would, its references into the copied tree
// point at the copy's own objects, and the ones leaving the tree still point where they did.
TEST(Content, ACopyKeepsEveryFieldAndPointsAtItsOwnObjects) {
  TestWorld w;
  w.load(R"({"objects": [
    {"name": "Beacon"},
    {"name": "Rig", "components": [{"type": "Sampler", "hoverHeight": 2.25, "laps": 7, "isNosEnabled": true,
       "title": "Racer", "offset": [1, 2, 3], "tilt": [10, 20, 30], "tint": "#FF000080", "drive": "Auto",
       "stages": [{"grip": 0.5}, {"gears": 6}], "target": "Rig/Node", "recorder": "Rig/Node#Recorder",
       "nodes": ["Rig/Node", "Beacon", null]}],
     "children": [{"name": "Node", "tag": "Player", "layer": 8, "active": false, "position": [0, 0, 10],
                   "rotation": [12.5, 45, 0], "scale": [2, 2, 2],
                   "components": [{"type": "Recorder", "label": "inside", "enabled": false}]}]}]})");
  // Taken before copying: the copy keeps the name, and from then on "Rig" fits two roots.
  GameObject& original = w.object("Rig");
  GameObject& copy = w->instantiate(original);

  // Comparing whole trees as JSON also covers the inactive child and the disabled Recorder.
  // References are checked one by one below, since a path can read the same in both trees
  // whichever object it leads to.
  EXPECT_EQ(writeObjects(w.world(), {&copy}), writeObjects(w.world(), {&original}));
  GameObject* node = copy.find("Node");
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node, original.find("Node"));
  auto* s = copy.getComponent<Sampler>();
  EXPECT_EQ(s->target.get(), node);
  EXPECT_EQ(s->recorder.get(), node->getComponent<Recorder>());
  ASSERT_EQ(s->nodes.size(), 3u);
  EXPECT_EQ(s->nodes[0].get(), node);
  EXPECT_EQ(s->nodes[1].get(), &w.object("Beacon"));
  EXPECT_EQ(s->nodes[2].get(), nullptr);
  EXPECT_EQ(original.getComponent<Sampler>()->target.get(), original.find("Node"));
}

// One faulty text and the parts its message must hold. The name becomes part of the test's name,
// so it must be unique and use only letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* json;
  std::vector<std::string> mentions;
};

class ContentFault : public ::testing::TestWithParam<BadCase> {};

// Each text must throw a ContentError; another kind of exception is not caught here and fails the
// test. The file name is the one TestWorld gives to text loaded directly.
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

// The misspelt keys hoverHieght and positon are wrong on purpose: corrected, they would load.
// Indexes count from 0, so the grip of the second stage is Sampler.stages[1].grip. 1e300 fits a
// double but not a float, which ends near 3.4e38. Drive has two names, which leaves 0 and 1 as its
// numbers, so 7 and -1 both fail. Car has no Recorder, so that reference finds its object and
// still fails.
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
                {"Car.positon", "unknown field"}},
        BadCase{"NumberBeyondFloat",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "offset": [0, 1e300, 0]}]}]})",
                {"Car", "Sampler.offset", "finite numbers"}},
        BadCase{"EnumNumberOutOfRange",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "drive": 7}]}]})",
                {"Sampler.drive", "Manual, Auto", "0 to 1"}},
        BadCase{"NegativeEnumNumber",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "drive": -1}]}]})",
                {"Sampler.drive", "0 to 1"}},
        BadCase{"AboveTheDeclaredRange",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "hoverHeight": 1e30}]}]})",
                {"Car", "Sampler.hoverHeight", "from 0 to 100", "1e+30"}},
        BadCase{"ZeroWhereItMustBePositive",
                R"({"objects": [{"name": "Car", "components": [{"type": "Sampler", "laps": 0}]}]})",
                {"Sampler.laps", "greater than 0"}},
        BadCase{"RootScaleOfZero", R"({"objects": [{"name": "Car", "scale": [1, 0, 1]}]})", {"Car.scale", "greater than 0"}},
        BadCase{"PositionFarAway", R"({"objects": [{"name": "Car", "position": [0, 0, 1e30]}]})",
                {"Car.position", "from -1000000 to 1000000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Content, AValueAtTheEdgeOfItsRangeLoads) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Car", "position": [0, 0, -1e6], "scale": [0.001, 1, 1],
             "components": [{"type": "Sampler", "hoverHeight": 100, "laps": 1, "drive": 1}]}]})");
  auto* s = w.object("Car").getComponent<Sampler>();
  EXPECT_EQ(s->hoverHeight, 100.0f);
  EXPECT_EQ(s->drive, Drive::Auto);
}

// Files in a content folder of the test's own, loaded as the game loads them.
class ContentFiles : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    writePlain(folder / name, text);
  }
  // Each call loads in a new world, so nothing loaded by an earlier call is in it. ADD_FAILURE
  // records the failure and carries on to the return; FAIL would return without a value, which a
  // function giving a string cannot do.
  std::string loadFault(const std::string& scene) {
    TestWorld w(folder.path());
    try {
      w->loadSceneNow(scene);
    } catch (const ContentError& e) {
      return e.what();
    }
    ADD_FAILURE() << scene << " loaded without complaint";
    return "";
  }
  TempFolder folder;
};

TEST_F(ContentFiles, AFileNestedTooDeepIsAFaultNamingIt) {
  // The brackets are balanced, so the text is well formed and depth is what gets reported. A
  // reader that recursed without a limit could run out of stack on 100000 of them.
  const int depth = 100000;
  write("scenes/deep.json", R"({"objects": [{"name": "A", "components": [{"type": "Sampler", "stages": )" +
                                std::string(depth, '[') + std::string(depth, ']') + "}]}]}");
  EXPECT_THAT(loadFault("scenes/deep.json"), AllOf(HasSubstr("deep.json"), HasSubstr("nested deeper than")));
}

TEST_F(ContentFiles, ANumberTooLargeToReadIsAFaultNamingTheFile) {
  // 1e400 is too large even for a double, which ends near 1.8e308, so parsing itself fails. The
  // 1e300 among the cases above is parsed and then refused at its field.
  write("scenes/huge.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})");
  EXPECT_THAT(loadFault("scenes/huge.json"), AllOf(HasSubstr("huge.json"), HasSubstr("not valid JSON")));
}

TEST_F(ContentFiles, ATemplateChainThatComesBackToItselfIsAFaultShowingTheChain) {
  write("templates/a.json", R"({"objects": [{"name": "A", "children": [{"template": "templates/b.json"}]}]})");
  write("templates/b.json", R"({"objects": [{"name": "B", "children": [{"template": "templates/a.json"}]}]})");
  write("templates/self.json", R"({"objects": [{"name": "S", "children": [{"template": "templates/self.json"}]}]})");
  write("scenes/chain.json", R"({"objects": [{"template": "templates/a.json"}]})");
  write("scenes/self-template.json", R"({"objects": [{"template": "templates/self.json"}]})");
  write("scenes/own.json", R"({"objects": [{"name": "Ground"}, {"template": "scenes/own.json"}]})");
  // The chain shows the file that comes back at both ends. In own.json that is the scene itself,
  // so the scene's file must count as a link from the start, not just the templates under it.
  EXPECT_THAT(loadFault("scenes/chain.json"), HasSubstr("templates/a.json -> templates/b.json -> templates/a.json"));
  EXPECT_THAT(loadFault("scenes/self-template.json"), HasSubstr("templates/self.json -> templates/self.json"));
  EXPECT_THAT(loadFault("scenes/own.json"), HasSubstr("scenes/own.json -> scenes/own.json"));
}

TEST_F(ContentFiles, ATemplateUsedTwiceSideBySideIsNoCycle) {
  write("templates/post.json", R"({"objects": [{"name": "Post"}]})");
  write("templates/gate.json", R"({"objects": [{"name": "Gate", "children": [
           {"template": "templates/post.json", "name": "Left"}, {"template": "templates/post.json", "name": "Right"}]}]})");
  // One file gives four posts here, two for each of two gates. Only a file still being built can
  // close a cycle; a check that remembered each file it had ever seen would refuse this scene.
  write("scenes/gates.json", R"({"objects": [{"template": "templates/gate.json"}, {"template": "templates/gate.json"}]})");
  TestWorld w(folder.path());
  Scene& scene = w->loadSceneNow("scenes/gates.json");
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[1]->transform().child(1)->gameObject().name(), "Right");
}

// Same names, places and rotations to the bit, object for object.
void expectSameTree(const GameObject& a, const GameObject& b) {
  EXPECT_EQ(a.name(), b.name());
  EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition()) << a.path();
  EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation()) << a.path();
  ASSERT_EQ(a.childCount(), b.childCount()) << a.path();
  for (int i = 0; i < a.childCount(); ++i) expectSameTree(*a.child(i), *b.child(i));
}

// A copy made straight from the file (nothing had made its template) is the copy the template
// would have given: a level's race plays the same either way. -15 degrees reads back from a
// rotation as 345, whose quaternion differs in its last bits.
TEST_F(ContentFiles, ACopyBuiltFromItsFileIsTheCopyOfItsTemplate) {
  write("templates/post.json", R"({"objects": [{"name": "Post", "rotation": [0, -15, 0]}]})");
  write("templates/gate.json", R"({"objects": [{"name": "Gate", "rotation": [10, -105, 5],
           "components": [{"type": "Sampler", "target": "@templates/gate.json"}],
           "children": [{"template": "templates/post.json", "name": "Left", "position": [-2, 0, 0]},
                        {"template": "templates/post.json", "name": "Right", "rotation": [0, -30, 0]},
                        {"name": "Bar", "position": [0, 3, 0], "rotation": [0, 0, -7.5]}]}]})");
  write("scenes/empty.json", R"({"objects": []})");
  // The worlds differ in one call: templated makes the template before it instantiates, while
  // fresh instantiates straight away and so builds from the file. Asking fresh for the template
  // first would send both the same way, and the comparison would show nothing.
  TestWorld fresh(folder.path()), templated(folder.path());
  fresh->loadSceneNow("scenes/empty.json");
  templated->loadSceneNow("scenes/empty.json");
  ContentLibrary& library = fresh->system<ContentLibrary>();
  GameObject& built = library.instantiate("templates/gate.json");
  templated->system<ContentLibrary>().templateObject("templates/gate.json");
  GameObject& copied = templated->system<ContentLibrary>().instantiate("templates/gate.json");

  expectSameTree(built, copied);
  EXPECT_EQ(built.getComponent<Sampler>()->target.get(), &built);  // its reference to its file names itself
  EXPECT_EQ(built.scene(), fresh->activeScene());
  EXPECT_TRUE(built.activeInHierarchy());
  EXPECT_EQ(library.pathOf(built), "");  // a live copy, not the file's template
  GameObject& again = library.instantiate("templates/gate.json");
  EXPECT_NE(&again, &built);
  expectSameTree(again, copied);
}

// A reference's file is parsed on another thread while the rest of its scene is built; what
// comes of it, a fault included, is what reading it at the reference would have given.
TEST_F(ContentFiles, AReferencedFileReadAheadLoadsAsReadAtOnceAndItsFaultNamesIt) {
  write("templates/post.json", R"({"objects": [{"name": "Post", "position": [0, 2, 0]}]})");
  // Cut off midway, so it cannot be parsed. Its fault must come out of loadSceneNow as a
  // ContentError on the calling thread, or loadFault would not catch it.
  write("templates/broken.json", R"({"objects": [{"name": "Post", )");
  write("scenes/posts.json", R"({"objects": [{"name": "A", "components": [{"type": "Sampler",
           "target": "@templates/post.json", "nodes": ["@templates/post.json", "@templates/post.json"]}]}]})");
  write("scenes/broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Sampler",
           "target": "@templates/broken.json"}]}]})");
  TestWorld w(folder.path());
  Scene& scene = w->loadSceneNow("scenes/posts.json");
  const Sampler& sampler = *scene.roots()[0]->getComponent<Sampler>();
  // A reference starting with @ leads to the library's one template object for that file, not to a
  // copy: the target, the second node and this later call all give the same address.
  GameObject& post = w->system<ContentLibrary>().templateObject("templates/post.json");
  EXPECT_EQ(sampler.target.get(), &post);
  EXPECT_EQ(sampler.nodes[1].get(), &post);
  EXPECT_EQ(post.transform().localPosition(), Vec3(0, 2, 0));
  EXPECT_THAT(loadFault("scenes/broken.json"), AllOf(HasSubstr("broken.json"), HasSubstr("not valid JSON")));
}

// A template wired to the scene it is used in: its copy's fields set in place, references
// found among the scene's objects, the fields not named keeping the template's values.
TEST_F(ContentFiles, AnInstanceSetsFieldsOfItsCopyWithReferencesIntoTheScene) {
  write("templates/rig.json", R"({"objects": [{"name": "Rig", "components": [{"type": "Sampler", "laps": 7}],
           "children": [{"name": "Arm", "components": [{"type": "Sampler", "title": "arm", "laps": 2}]}]}]})");
  // A key is a path inside the copy, then # and a component type; with nothing before the # it
  // means the copy's root. The references in the values are looked up in the scene instead, so
  // "Goal" finds the first root although the template has no such object.
  write("scenes/wired.json", R"({"objects": [{"name": "Goal"},
           {"template": "templates/rig.json", "set": {"#Sampler": {"title": "root"},
                                                      "Arm#Sampler": {"laps": 9, "target": "Goal"}}}]})");
  TestWorld w(folder.path());
  Scene& scene = w->loadSceneNow("scenes/wired.json");
  GameObject& rig = *scene.roots()[1];
  const Sampler& root = *rig.getComponent<Sampler>();
  const Sampler& arm = *rig.find("Arm")->getComponent<Sampler>();
  EXPECT_EQ(root.title, "root");
  EXPECT_EQ(root.laps, 7);
  EXPECT_EQ(arm.title, "arm");
  EXPECT_EQ(arm.laps, 9);
  EXPECT_EQ(arm.target.get(), scene.roots()[0]);
}

TEST_F(ContentFiles, ASetThatMissesItsTargetIsAFaultNamingIt) {
  write("templates/rig.json", R"({"objects": [{"name": "Rig", "components": [{"type": "Sampler"}]}]})");
  struct Case {
    std::string set, fault;
  };
  // In turn: a path with no such object, an object without that component, a component without
  // that field, and a key with no #. The same scene file is rewritten for each case.
  for (const Case& c : {Case{R"({"Hand#Sampler": {}})", "no object \"Hand\""},
                        Case{R"({"#Recorder": {}})", "has no Recorder"},
                        Case{R"({"#Sampler": {"speed": 1}})", "Sampler.speed: unknown field"},
                        Case{R"({"Sampler": {}})", "Path#Type"}}) {
    write("scenes/bad.json", R"({"objects": [{"template": "templates/rig.json", "set": )" + c.set + "}]}");
    EXPECT_THAT(loadFault("scenes/bad.json"), AllOf(HasSubstr("bad.json: Rig"), HasSubstr(c.fault))) << c.set;
  }
  write("scenes/plain.json", R"({"objects": [{"name": "Rig", "set": {}}]})");
  EXPECT_THAT(loadFault("scenes/plain.json"), HasSubstr("set"));  // only a template instance has a copy to set
}

// Two roots are named N, so the target fits both. Loading must throw instead of picking one, since
// the choice would then hang on the order of objects in the file.
TEST(Content, AnAmbiguousPathIsAFault) {
  TestWorld w;
  EXPECT_THROW(w.load(R"({"objects": [{"name": "N"}, {"name": "N"},
                      {"name": "Car", "components": [{"type": "Sampler", "target": "N"}]}]})"),
               ContentError);
}

}  // namespace
}  // namespace hs::test
