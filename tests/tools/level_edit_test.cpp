// hs_level_edit's commands on a small track file: what each does to the objects, the message
// and the untouched file when its inputs are missing, and a layout that survives editing.

#include "support/temp_folder.h"
#include "tools/level_edit/level_edit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hs::test {
namespace {

using Json = nlohmann::ordered_json;

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelEdit : public ::testing::Test {
 protected:
  LevelEdit() { std::filesystem::copy_file(std::string(HS_TEST_FIXTURES) + "/level_edit/track.json", file); }

  int edit(std::vector<std::string> args) {
    args.insert(args.begin(), file.string());
    out.str("");
    err.str("");
    return level_edit::run(args, out, err);
  }
  Json json() const { return Json::parse(readAll(file)); }
  // The objects at a path of indices from the roots: {0, 1} is the second child of the first root.
  static const Json& at(const Json& file, std::initializer_list<int> path) {
    static const Json kNone = Json::array();
    const Json* level = &file.at("objects");
    const Json* object = nullptr;
    for (int i : path) {
      object = &level->at(std::size_t(i));  // throws, failing the test, past the end
      level = object->contains("children") ? &object->at("children") : &kNone;
    }
    return *object;
  }
  static std::vector<std::string> childNames(const Json& object) {
    std::vector<std::string> names;
    for (const Json& c : object["children"]) names.push_back(c.value("name", ""));
    return names;
  }

  TempFolder folder;
  std::filesystem::path file = folder.path() / "track.json";
  std::ostringstream out, err;
};

TEST_F(LevelEdit, RenamesChildrenWithTheirIndex) {
  ASSERT_EQ(edit({"rename-children", "Track/Ramps", "Ramp"}), 0) << err.str();
  EXPECT_EQ(childNames(at(json(), {0, 0})), (std::vector<std::string>{"Ramp_0", "Ramp_1", "Ramp_2", "Ramp_3"}));
}

TEST_F(LevelEdit, ReversesChildrenOfEvenAndTwoLongLists) {
  ASSERT_EQ(edit({"reverse-children", "Track/Ramps"}), 0) << err.str();
  EXPECT_EQ(childNames(at(json(), {0, 0})), (std::vector<std::string>{"D", "C", "B", "A"}));
  ASSERT_EQ(edit({"reverse-children", "Track/Pair"}), 0) << err.str();
  EXPECT_EQ(childNames(at(json(), {0, 2})), (std::vector<std::string>{"Right", "Left"}));
  // The children keep everything but their place.
  EXPECT_EQ(at(json(), {0, 0, 0})["scale"], Json::parse("[-1, -1, 1]"));
}

// The track is turned 90 degrees and sits 100 m ahead: the copies land where the ramps are in
// the world, not at the ramps' numbers under another parent.
TEST_F(LevelEdit, CopiesWorldPosesLocalScalesAndBoxSizes) {
  ASSERT_EQ(edit({"copy-transforms", "Track/Ramps", "Spots"}), 0) << err.str();
  const Json j = json();
  const Json& first = at(j, {3, 0});
  EXPECT_EQ(first["position"], Json::parse("[10, 0, 100]"));
  EXPECT_EQ(first["rotation"], Json::parse("[0, 90, 0]"));
  EXPECT_EQ(first["scale"], Json::parse("[-2, 1, 1]"));
  EXPECT_EQ(at(j, {3, 1})["rotation"], Json::parse("[-14, 90, 0]"));

  ASSERT_EQ(edit({"copy-transforms", "Track/Ramps", "Track/Boards"}), 0) << err.str();
  const Json board = at(json(), {0, 1, 0});
  EXPECT_EQ(board["position"], Json::parse("[0, -5, 10]"));  // below its parent's 5 m lift
  EXPECT_EQ(board["components"][0]["size"], Json::parse("[4, 1, 8]"));
  EXPECT_EQ(board["components"][0]["center"], Json::parse("[0, 0.5, 0]"));
  EXPECT_FALSE(at(json(), {0, 1, 1}).contains("components"));  // no box on one end: none made
}

TEST_F(LevelEdit, ReplacesMeshesMaterialsAndMeshCollidersOfSameNamedChildren) {
  ASSERT_EQ(edit({"replace-meshes", "Old Props", "New Props"}), 0) << err.str();
  const Json j = json();
  const Json& cone = at(j, {1, 0})["components"];
  EXPECT_EQ(cone[0], Json::parse(R"({"type": "MeshRenderer", "meshAsset": "@meshes/cone.json",
                                     "sharedMaterial": "@materials/cone.json"})"));
  EXPECT_EQ(cone[1]["indices"], Json::parse("[2, 1, 0]"));
  EXPECT_EQ(at(j, {1, 1})["components"][0]["mesh"]["shape"], "Cylinder");  // no new barrel
}

TEST_F(LevelEdit, PlacesNamedCopiesOfAMasterAtEachChild) {
  ASSERT_EQ(edit({"replace-objects", "Track/Ramps", "templates/scenery/rock.json", "Rock"}), 0) << err.str();
  const Json ramps = at(json(), {0, 0});
  ASSERT_EQ(ramps["children"].size(), 8u);
  const Json& copy = ramps["children"][5];
  EXPECT_EQ(copy["template"], "templates/scenery/rock.json");
  EXPECT_EQ(copy["name"], "Rock1");
  EXPECT_EQ(copy["position"], Json::parse("[0, 0, 20]"));
  EXPECT_EQ(copy["rotation"], Json::parse("[-14, 0, 0]"));
  EXPECT_EQ(copy["scale"], Json::parse("[1, 1, -1.5]"));

  // A master from the same file is copied whole.
  ASSERT_EQ(edit({"replace-objects", "Spots", "Old Props/Cone", "Cone"}), 0) << err.str();
  EXPECT_EQ(at(json(), {3})["children"][4]["components"].size(), 2u);
}

TEST_F(LevelEdit, MakesNegativeXAndZScalesPositive) {
  ASSERT_EQ(edit({"neg-to-pos", "Track/Ramps"}), 0) << err.str();
  const Json ramps = at(json(), {0, 0});
  EXPECT_EQ(ramps["children"][0]["scale"], Json::parse("[2, 1, 1]"));
  EXPECT_EQ(ramps["children"][1]["scale"], Json::parse("[1, 1, 1.5]"));
  EXPECT_EQ(ramps["children"][3]["scale"], Json::parse("[1, -1, 1]"));  // y is left alone
}

TEST_F(LevelEdit, MissingInputsAreNamedAndLeaveTheFileByteForByte) {
  const std::string before = readAll(file);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"rename-children", "Track/Nothing", "Ramp"}, "Assign All related Variables to Renaming"},
      {{"rename-children", "Track/Ramps", ""}, "Assign All related Variables to Renaming"},
      {{"reverse-children", "Empty"}, "Assign All related Variables to Change Order"},
      {{"copy-transforms", "Track/Ramps", "Track/Pair"},
       "Assign All related Variables or Both Transforms Children are not equal"},
      {{"replace-meshes", "Old Props", "Newer Props"}, "Either Current or NewPArent is empty"},
      {{"replace-objects", "Track/Ramps", "No/Such", "Rock"}, "no object at 'No/Such'"},
      {{"neg-to-pos", "Nowhere"}, "no object at 'Nowhere'"},
      {{"reverse-children"}, "usage: hs_level_edit"},
      {{"shuffle-children", "Track/Ramps"}, "usage: hs_level_edit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(edit(c.args), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(readAll(file), before);
  }
}

TEST_F(LevelEdit, AnUnreadableFileIsReportedAndNotReplaced) {
  std::ofstream(file, std::ios::trunc) << "{\"objects\": [";
  EXPECT_EQ(edit({"reverse-children", "Track/Ramps"}), 1);
  EXPECT_NE(err.str().find("not a content JSON file"), std::string::npos) << err.str();
  EXPECT_EQ(readAll(file), "{\"objects\": [");
}

// The fixture is laid out as the tool writes: an edit undone gives back the same bytes, and
// no temporary file is left beside it.
TEST_F(LevelEdit, EditingKeepsTheFilesLayout) {
  const std::string before = readAll(file);
  ASSERT_EQ(edit({"reverse-children", "Track/Ramps"}), 0);
  EXPECT_NE(readAll(file), before);
  ASSERT_EQ(edit({"reverse-children", "Track/Ramps"}), 0);
  EXPECT_EQ(readAll(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace hs::test
