/*
 * A command-line tool that applies one edit to the object tree of a content JSON file. run looks
 * the command up in a table, checks the argument count, parses the file and lets the command
 * change the JSON in memory. A command answers with a report or a Missing, and only a report leads
 * to the file being written, laid out afresh by layOut. Commands find their objects by path as a
 * chain whose last entry is the object itself, which is why they work on chain.back().
 */
#include "tools/level_edit/level_edit.h"

#include "engine/storage/files.h"
#include "tools/level_edit/json_layout.h"
#include "tools/level_edit/object_paths.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

namespace hs::level_edit {
namespace {

// A command's inputs were not there: its message, and nothing is written.
struct Missing {
  std::string message;
};

using Args = std::vector<std::string>;

// What a command did, for the console; a Missing when it could not run.
using Outcome = std::variant<std::string, Missing>;

Missing missing(const std::string& message, const std::string& detail) { return {message + " (" + detail + ")"}; }

std::string noObject(const std::string& path) { return "no object at '" + path + "'"; }

std::string children(std::size_t n) { return std::to_string(n) + (n == 1 ? " child" : " children"); }

// Names follow list order from 0 and replace the old ones: NAME "Coin" gives Coin_0, Coin_1 and so
// on.
Outcome renameChildren(Json& file, const Args& a) {
  constexpr const char* kMessage = "Assign All related Variables to Renaming";
  auto chain = findObject(file, a[0]);
  if (chain.empty()) return missing(kMessage, noObject(a[0]));
  if (a[1].empty()) return missing(kMessage, "the name is empty");
  Json& list = childrenOf(*chain.back());
  for (std::size_t i = 0; i < list.size(); ++i) list[i]["name"] = a[1] + "_" + std::to_string(i);
  return "renamed " + children(list.size()) + " of " + a[0];
}

Outcome reverseChildren(Json& file, const Args& a) {
  constexpr const char* kMessage = "Assign All related Variables to Change Order";
  auto chain = findObject(file, a[0]);
  if (chain.empty()) return missing(kMessage, noObject(a[0]));
  const std::size_t n = childCount(*chain.back());
  if (n < 2) return missing(kMessage, a[0] + " has " + children(n));
  Json& list = childrenOf(*chain.back());
  // Swaps from both ends inwards: with 5 children 0 and 4 change places, then 1 and 3, and child 2
  // stays. Running past n / 2 would swap them back.
  for (std::size_t i = 0; i < n / 2; ++i) std::swap(list[i], list[n - 1 - i]);
  return "reversed the " + children(n) + " of " + a[0];
}

// Box collider size and centre travel with the pose when both ends have one.
void copyBox(Json& from, Json& to) {
  Json* source = componentOf(from, "BoxCollider");
  Json* target = componentOf(to, "BoxCollider");
  if (!source || !target) return;
  for (const char* key : {"size", "center"}) {
    if (source->contains(key)) (*target)[key] = (*source)[key];
    else target->erase(key);
  }
}

// Pairs children by position in the list, not by name, so the counts must match. Position and
// rotation are carried over in world space; the scale is copied as the local value, with no
// correction for differing parent scales.
Outcome copyTransforms(Json& file, const Args& a) {
  constexpr const char* kMessage = "Assign All related Variables or Both Transforms Children are not equal";
  auto from = findObject(file, a[0]);
  auto to = findObject(file, a[1]);
  if (from.empty()) return missing(kMessage, noObject(a[0]));
  if (to.empty()) return missing(kMessage, noObject(a[1]));
  const std::size_t n = childCount(*from.back());
  if (n != childCount(*to.back()))
    return missing(kMessage, a[0] + " has " + children(n) + ", " + a[1] + " " + children(childCount(*to.back())));
  // Worked out once, before the loop: it depends on the target parent's own chain, and the loop
  // writes only to that parent's children.
  const Mat4 toParent = glm::inverse(worldMatrix(to));
  const Quat toParentRotation = glm::inverse(worldRotation(to));
  for (std::size_t i = 0; i < n; ++i) {
    Json& source = childrenOf(*from.back())[i];
    Json& target = childrenOf(*to.back())[i];
    // A fresh copy of the chain for each child, so it ends in this child and not in the ones
    // before it.
    auto sourceChain = from;
    sourceChain.push_back(&source);
    // Column 3 of the matrix is the translation. With an unturned, unscaled target parent at x =
    // 10, a child at world x = 12 gets local x = 2.
    const Vec3 worldPosition = Vec3(worldMatrix(sourceChain)[3]);
    setPosition(target, Vec3(toParent * Vec4(worldPosition, 1.0f)));
    // Normalized because rounding in the product can pull the quaternion off unit length.
    setRotation(target, glm::normalize(toParentRotation * worldRotation(sourceChain)));
    setScale(target, localPose(source).scale);
    copyBox(source, target);
  }
  return "copied " + std::to_string(n) + " poses from " + a[0] + " to " + a[1];
}

// Takes over the keys `from` has and drops those it lacks, so no stale mesh outranks the new.
void takeKeys(Json& to, const Json& from, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (from.contains(key)) to[key] = from[key];
    else to.erase(key);
  }
}

// Matches children of the two parents by name and overwrites the old child's mesh and material
// keys, leaving its pose alone. Children without a match stay as they are; if several replacements
// share a name, the last with a renderer wins.
Outcome replaceMeshes(Json& file, const Args& a) {
  constexpr const char* kMessage = "Either Current or NewPArent is empty";
  auto current = findObject(file, a[0]);
  auto replacement = findObject(file, a[1]);
  if (current.empty()) return missing(kMessage, noObject(a[0]));
  if (replacement.empty()) return missing(kMessage, noObject(a[1]));
  int replaced = 0;
  for (Json& old : childrenOf(*current.back()))
    for (Json& fresh : childrenOf(*replacement.back())) {
      // A replacement without a name compares as null, which equals no string.
      if (!old.contains("name") || old["name"] != fresh.value("name", Json())) continue;
      Json* oldRenderer = componentOf(old, "MeshRenderer");
      Json* newRenderer = componentOf(fresh, "MeshRenderer");
      if (!oldRenderer || !newRenderer) continue;
      takeKeys(*oldRenderer, *newRenderer, {"mesh", "meshAsset", "model", "material", "sharedMaterial"});
      Json* oldCollider = componentOf(old, "MeshCollider");
      Json* newCollider = componentOf(fresh, "MeshCollider");
      // The collider shape follows only when both sides have one; otherwise the old collider, if
      // there is one, is kept.
      if (oldCollider && newCollider) takeKeys(*oldCollider, *newCollider, {"vertices", "indices", "convex"});
      ++replaced;
    }
  return "replaced the meshes of " + children(std::size_t(replaced)) + " of " + a[0];
}

// Adds a copy of the master for each existing child, at that child's local pose, and keeps the
// original children. Copies are numbered from 0 straight after the name: "Tree" gives Tree0,
// Tree1.
Outcome replaceObjects(Json& file, const Args& a) {
  constexpr const char* kMessage = "Assign the parent, the master and a name to Replace";
  auto parent = findObject(file, a[0]);
  if (parent.empty()) return missing(kMessage, noObject(a[0]));
  if (a[2].empty()) return missing(kMessage, "the name is empty");
  Json master;
  if (a[1].ends_with(".json")) {
    // A .json argument is taken as a template, so each copy refers to that file instead of holding
    // its contents.
    master = Json{{"template", a[1]}};
  } else {
    auto found = findObject(file, a[1]);
    if (found.empty()) return missing(kMessage, noObject(a[1]));
    // Copied by value, because the push_back below can move the list's elements and leave pointers
    // into it dangling.
    master = *found.back();
  }
  Json& list = childrenOf(*parent.back());
  const std::size_t n = list.size();  // the copies join the same list
  for (std::size_t i = 0; i < n; ++i) {
    // Placed at the child's origin with no turn or scale of its own, then moved up to the
    // parent keeping that pose: the child's own local pose.
    Json copy = master;
    copy["name"] = a[2] + std::to_string(i);
    const LocalPose pose = localPose(list[i]);
    setPosition(copy, pose.position);
    setRotation(copy, pose.rotation);
    setScale(copy, pose.scale);
    list.push_back(std::move(copy));
  }
  return "placed " + std::to_string(n) + " copies of " + a[1] + " in " + a[0];
}

// Works on x and z only: a scale of (-2, -1, 3) becomes (2, -1, 3), and a child with nothing but y
// negative is skipped and not counted.
Outcome negToPos(Json& file, const Args& a) {
  auto chain = findObject(file, a[0]);
  if (chain.empty()) return missing("Assign the object whose children to change", noObject(a[0]));
  int changed = 0;
  for (Json& child : childrenOf(*chain.back())) {
    const Vec3 s = localPose(child).scale;
    if (s.x >= 0.0f && s.z >= 0.0f) continue;
    setScale(child, {std::abs(s.x), s.y, std::abs(s.z)});
    ++changed;
  }
  return "made the scales of " + children(std::size_t(changed)) + " of " + a[0] + " positive";
}

// count is the number of arguments after the file and the command name. The commands index their
// arguments unchecked, so it must cover the highest index they use.
struct Command {
  const char* name;
  const char* arguments;
  std::size_t count;
  std::function<Outcome(Json&, const Args&)> apply;
};

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"rename-children", "PATH NAME", 2, renameChildren},
      {"reverse-children", "PATH", 1, reverseChildren},
      {"copy-transforms", "FROM TO", 2, copyTransforms},
      {"replace-meshes", "CURRENT NEW", 2, replaceMeshes},
      {"replace-objects", "PATH MASTER NAME", 3, replaceObjects},
      {"neg-to-pos", "PATH", 1, negToPos},
  };
  return table;
}

// Binary mode keeps the bytes as stored. An unopenable file gives nullopt, while an empty one
// gives an empty string, which then fails to parse.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string usage() {
  std::string text = "usage: hs_level_edit FILE COMMAND ARGUMENTS\n";
  for (const Command& c : commands()) text += std::string("  ") + c.name + " " + c.arguments + "\n";
  return text;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Command* command = nullptr;
  if (args.size() >= 2)
    for (const Command& c : commands())
      if (args[1] == c.name) command = &c;
  // The 2 stands for the file and the command name: rename-children with its 2 arguments needs
  // exactly 4.
  if (!command || args.size() != command->count + 2) {
    err << usage();
    return kInputsMissing;
  }
  const std::string& path = args[0];
  const std::optional<std::string> text = readText(path);
  if (!text) {
    err << "hs_level_edit: cannot read " << path << "\n";
    return kFileFailed;
  }
  // The false turns parse exceptions off, so bad syntax comes back as a discarded value and is
  // tested below.
  Json file = Json::parse(*text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) {
    err << "hs_level_edit: " << path << ": not a content JSON file\n";
    return kFileFailed;
  }
  // The edit touches only the copy in memory; returning on a Missing leaves the file on disk as it
  // was.
  const Outcome outcome = command->apply(file, Args(args.begin() + 2, args.end()));
  if (const auto* m = std::get_if<Missing>(&outcome)) {
    err << "hs_level_edit: " << m->message << "\n";
    return kInputsMissing;
  }
  std::string error;
  if (!storage::writeFileAtomic(path, layOut(file), &error)) {
    err << "hs_level_edit: cannot write " << path << ": " << error << "\n";
    return kFileFailed;
  }
  out << std::get<std::string>(outcome) << "\n";
  return kDone;
}

}  // namespace hs::level_edit
