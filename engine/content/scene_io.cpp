/*
 * Turns JSON scene, template and asset files into live objects and back, and copies object trees
 * in memory. Reading takes two passes: SceneBuilder makes the objects and lets each component's
 * reflect read its fields, while references wait in a ReadSession until resolve has the codec look
 * them up. PathCodec serves files, where a reference is a path or an "@" file; CloneCodec serves
 * copies, where it is mainly an index. TreeCopier has to give what writeObject followed by
 * SceneBuilder would give, so a change to one side usually needs the same change on the other.
 */
#include "engine/content/scene_io.h"

#include "engine/content/content_library.h"
#include "engine/core/data_asset.h"
#include "engine/core/world.h"

#include <unordered_map>

namespace hs {
namespace {

// ---- references ------------------------------------------------------------------------

Object& loadByAt(World& world, const std::string& path) {
  return world.system<ContentLibrary>().load(path);
}

// Scene and template files name objects by their path from the file's roots.
class PathCodec : public RefCodec {
 public:
  // Keeps a reference to roots, so the caller may pass an empty list and fill it later, as long as
  // that happens before the first path is decoded.
  PathCodec(World& world, const std::vector<GameObject*>& roots) : world_(world), roots_(roots) {}

  // The library is asked first, so an object it loaded is written as "@" and its file path rather
  // than by its place in a tree. Otherwise an object gives its path and a component adds its type,
  // as in Root/Car#RotateAround. A target that is none of these cannot be named and throws.
  Json encode(const Object* target) const override {
    if (!target) return nullptr;
    std::string loaded = world_.system<ContentLibrary>().pathOf(*target);
    if (!loaded.empty()) return "@" + loaded;
    if (auto* o = dynamic_cast<const GameObject*>(target)) return o->path();
    if (auto* c = dynamic_cast<const Component*>(target))
      return c->gameObject().path() + "#" + std::string(c->typeName());
    throw ContentError("cannot write a reference to this kind of object");
  }

  void expect(const Json& value) override {
    if (value.is_string() && value.get_ref<const std::string&>().starts_with("@"))
      world_.system<ContentLibrary>().readAhead(value.get_ref<const std::string&>().substr(1));
  }

  // Walks the tree one name at a time. For "Root/Car#RotateAround" the type is cut off first, then
  // Root is looked for among the roots and Car among Root's children, and last the component is
  // picked from Car by type name. Without a "#" the object itself is returned.
  Object* decode(const Json& value) override {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw ContentError("expected a path string");
    std::string text = value.get<std::string>();
    if (text.starts_with("@")) return &loadByAt(world_, text.substr(1));
    std::string typeName;
    if (auto hash = text.find('#'); hash != std::string::npos) {
      typeName = text.substr(hash + 1);
      text = text.substr(0, hash);
    }
    GameObject* at = nullptr;
    std::string_view rest = text;
    const std::vector<Transform*>* level = nullptr;
    while (!rest.empty()) {
      std::string_view part = rest.substr(0, rest.find('/'));
      rest = part.size() < rest.size() ? rest.substr(part.size() + 1) : std::string_view();
      GameObject* match = nullptr;
      int count = 0;
      auto consider = [&](GameObject* o) {
        if (o->name() == part) { if (!match) match = o; ++count; }
      };
      if (!level) for (GameObject* r : roots_) consider(r);
      else for (Transform* t : *level) consider(&t->gameObject());
      // Siblings that share a name cannot be told apart by path, so this is a fault rather than a
      // silent choice of the first. Only the levels the path goes through are checked; duplicates
      // elsewhere are accepted.
      if (count == 0) throw ContentError("no object named \"" + std::string(part) + "\"");
      if (count > 1) throw ContentError("more than one object named \"" + std::string(part) + "\"");
      at = match;
      level = &at->transform().children();
    }
    if (!at) throw ContentError("empty path");
    if (typeName.empty()) return at;
    for (auto& c : at->components())
      if (c->typeName() == typeName) return c.get();
    throw ContentError("\"" + at->path() + "\" has no " + typeName);
  }

 private:
  World& world_;
  const std::vector<GameObject*>& roots_;
};

// Copies name the original's objects by their index in the copied tree.
class CloneCodec : public RefCodec {
 public:
  CloneCodec(World& world, const GameObject& original, const std::vector<GameObject*>& built)
      : world_(world), original_(original), built_(built) {}

  // Three forms come out: {"clone": 2, "component": 0} for something inside the copied tree,
  // "@path" for a loaded file, and {"outside": id} for anything else, which the copy goes on
  // sharing with the original. The tree is checked before the library, because a path would lead
  // back to the original and not to its copy.
  Json encode(const Object* target) const override {
    if (!target) return nullptr;
    // Only references an owner writes out itself (operations' arguments) come here, and most
    // copies have none: the tree is indexed on the first.
    if (inside_.empty()) index(original_);
    if (auto it = inside_.find(target); it != inside_.end()) {
      Json named{{"clone", it->second.object}};
      if (it->second.component >= 0) named["component"] = it->second.component;
      return named;
    }
    std::string loaded = world_.system<ContentLibrary>().pathOf(*target);
    if (!loaded.empty()) return "@" + loaded;
    // The id alone cannot be turned back into an object here, so the pointer is kept beside it for
    // decode.
    outside_[target->instanceId()] = const_cast<Object*>(target);
    return Json{{"outside", target->instanceId()}};
  }

  Object* decode(const Json& value) override {
    if (value.is_null()) return nullptr;
    if (value.is_string()) return &loadByAt(world_, value.get<std::string>().substr(1));
    if (value.contains("outside")) return outside_.at(value["outside"].get<std::uint64_t>());
    // The number was counted over the original, but built_ holds the copies in the same order, so
    // it picks the matching copy. This needs the whole tree to be built.
    GameObject* o = built_.at(value["clone"].get<std::size_t>());
    if (!value.contains("component")) return o;
    return o->components().at(value["component"].get<std::size_t>()).get();
  }

 private:
  struct Place {
    std::size_t object;      // pre-order, as the copy is built
    std::ptrdiff_t component;  // -1 for the object itself
  };

  void index(const GameObject& o) const {
    // The number is taken before going into the children. A root with children B and D, where B
    // has a child C, gives root 0, B 1, C 2, D 3. copyObject must add to built_ in this same
    // order, or references land on the wrong copies.
    const std::size_t i = objectsIndexed_++;
    inside_[&o] = {i, -1};
    for (std::size_t k = 0; k < o.components().size(); ++k)
      inside_[o.components()[k].get()] = {i, std::ptrdiff_t(k)};
    for (Transform* c : o.transform().children()) index(c->gameObject());
  }

  World& world_;
  const GameObject& original_;
  const std::vector<GameObject*>& built_;
  mutable std::unordered_map<const Object*, Place> inside_;
  mutable std::size_t objectsIndexed_ = 0;
  mutable std::unordered_map<std::uint64_t, Object*> outside_;
};

// ---- writing ---------------------------------------------------------------------------

Json writeObject(const GameObject& o, const RefCodec& codec) {
  // Leaves out members at the plain values tested here, such as tag "Untagged", layer 0 and scale
  // 1, so the reader has to get those same values from a fresh object.
  Json j = Json::object();
  j["name"] = o.name();
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != 0) j["layer"] = o.layer();
  if (!o.activeSelf()) j["active"] = false;
  const Transform& t = o.transform();
  Reflector pose(j, codec);
  Vec3 p = t.localPosition(), s = t.localScale();
  Quat r = t.localRotation();
  if (p != Vec3(0.0f)) pose.field("position", p);
  if (angleBetween(r, Quat(1, 0, 0, 0)) > 1e-4f) pose.field("rotation", r);
  if (s != Vec3(1.0f)) pose.field("scale", s);
  if (!o.components().empty()) {
    Json list = Json::array();
    for (auto& c : o.components()) {
      Json cj = Json::object();
      cj["type"] = std::string(c->typeName());
      if (!c->enabled()) cj["enabled"] = false;
      Reflector fields(cj, codec);
      c->reflect(fields);
      list.push_back(std::move(cj));
    }
    j["components"] = std::move(list);
  }
  if (o.childCount() > 0) {
    Json kids = Json::array();
    for (Transform* c : t.children()) kids.push_back(writeObject(c->gameObject(), codec));
    j["children"] = std::move(kids);
  }
  return j;
}

}  // namespace

// ---- reading ---------------------------------------------------------------------------

class SceneBuilder {
 public:
  SceneBuilder(World& world, Scene& scene, ReadSession& session, std::string file)
      : world_(world), scene_(scene), session_(session), file_(std::move(file)) {}

  std::vector<GameObject*> roots;
  std::vector<GameObject*> built;  // every object made, in file order

  void buildAll(const Json& file) {
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
      throw ContentError(file_ + ": expected {\"objects\": [...]}");
    for (auto it = file.begin(); it != file.end(); ++it)
      if (it.key() != "objects") throw ContentError(file_ + ": " + it.key() + ": unknown field");
    for (auto& node : file["objects"]) roots.push_back(&buildObject(node, nullptr, ""));
  }

  GameObject& buildObject(const Json& node, GameObject* parent, const std::string& parentPath) {
    if (!node.is_object()) throw ContentError(file_ + ": " + parentPath + ": expected an object");
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    std::string where = file_ + ": " + (parentPath.empty() ? "" : parentPath + "/") + name;
    GameObject* made;
    if (node.contains("template")) {
      if (!node["template"].is_string()) throw ContentError(where + ": template: expected a path");
      if (node.contains("components") || node.contains("children"))
        throw ContentError(where + ": a template instance cannot add components or children");
      GameObject& original = world_.system<ContentLibrary>().templateObject(node["template"].get<std::string>());
      // The instance arrives as a finished copy, with its own references already resolved, so the
      // node's members and "set" change values on top of it.
      made = &cloneObject(world_, original, scene_);
      if (parent) made->setParent(parent, false);
      else world_.moveRootTo(*made, scene_);
      if (name.empty()) name = made->name();
      where = file_ + ": " + (parentPath.empty() ? "" : parentPath + "/") + name;
    } else {
      made = &world_.newObject(name, scene_, parent);
    }
    GameObject& o = *made;
    built.push_back(&o);
    Reflector head(session_, node, where);
    head.skip("template");
    head.skip("components");
    head.skip("children");
    // "set" has meaning only beside "template"; on a plain object it stays unskipped and
    // checkUnknown rejects it.
    if (node.contains("template")) head.skip("set");
    // Starting from the object's present values is what makes a missing member keep the template's
    // value; for a plain object it keeps what newObject gave.
    std::string newName = o.name(), tag = o.tag();
    int layer = o.layer();
    bool active = o.activeSelf();
    Vec3 position = o.transform().localPosition(), scale = o.transform().localScale();
    Quat rotation = o.transform().localRotation();
    head.field("name", newName);
    head.field("tag", tag);
    head.field("layer", layer);
    head.field("active", active);
    head.field("position", position, Range::within(kMaxContentDistance));
    head.field("rotation", rotation);
    // A zero scale makes shapes and directions singular; a mirrored one turns colliders inside out.
    head.field("scale", scale, Range::positive(kMaxContentScale));
    head.checkUnknown();
    o.setName(newName);
    o.setTag(tag);
    o.setLayer(layer);
    o.setActive(active);
    o.transform().setLocalPositionAndRotation(position, rotation);
    o.transform().setLocalScale(scale);

    std::string path = (parentPath.empty() ? "" : parentPath + "/") + o.name();
    if (node.contains("template") && node.contains("set")) setFields(o, node["set"], file_ + ": " + path);
    if (node.contains("components")) {
      if (!node["components"].is_array()) throw ContentError(where + ": components: expected an array");
      for (auto& cj : node["components"]) buildComponent(o, cj, file_ + ": " + path);
    }
    if (node.contains("children")) {
      if (!node["children"].is_array()) throw ContentError(where + ": children: expected an array");
      for (auto& child : node["children"]) buildObject(child, &o, path);
    }
    return o;
  }

 private:
  // A template instance's fields changed in place, {"Stand#RotateAround": {"speed": 4}}: the
  // object by its path below the instance ("" for the instance itself), its references
  // resolved from this file's roots, so a template can be wired to the scene it is used in.
  void setFields(GameObject& instance, const Json& set, const std::string& where) {
    if (!set.is_object()) throw ContentError(where + ": set: expected {\"Path#Type\": {fields}}");
    for (auto it = set.begin(); it != set.end(); ++it) {
      const std::string& key = it.key();
      const std::string at = where + ": set: " + key;
      // "Stand#RotateAround" gives path "Stand" and type "RotateAround"; "#RotateAround" has an
      // empty path and means the instance itself. "Stand#" has no type and is refused.
      const std::size_t hash = key.find('#');
      if (hash == std::string::npos || hash + 1 == key.size()) throw ContentError(at + ": expected \"Path#Type\"");
      const std::string path = key.substr(0, hash), type = key.substr(hash + 1);
      GameObject* o = path.empty() ? &instance : instance.find(path);
      if (!o) throw ContentError(at + ": the template has no object \"" + path + "\"");
      Component* target = nullptr;
      for (auto& c : o->components()) {
        if (c->typeName() != type) continue;
        target = c.get();
        break;
      }
      if (!target) throw ContentError(at + ": \"" + o->name() + "\" has no " + type);
      if (!it.value().is_object()) throw ContentError(at + ": expected an object of fields");
      // Nothing is skipped, so "type" or "enabled" in these fields is an unknown member unless the
      // component declares it. Fields not named keep the template's values.
      Reflector fields(session_, it.value(), where + (path.empty() ? "" : "/" + path) + ": " + type);
      target->reflect(fields);
      fields.checkUnknown();
    }
  }

  void buildComponent(GameObject& o, const Json& cj, const std::string& where) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      throw ContentError(where + ": components: each needs a \"type\" naming its class");
    std::string type = cj["type"].get<std::string>();
    std::unique_ptr<Component> c = TypeRegistry<Component>::global().create(type);
    if (!c) throw ContentError(where + ": unknown component type \"" + type + "\"");
    // Attached before its fields are read, so reflect runs on a component that already has its
    // object. Deferred references keep the addresses of its fields, so it has to stay alive until
    // the session resolves.
    Component& made = o.attach(std::move(c));
    Reflector fields(session_, cj, where + ": " + type);
    fields.skip("type");
    bool enabled = true;
    fields.field("enabled", enabled);
    made.reflect(fields);
    fields.checkUnknown();
    made.setEnabled(enabled);
  }

  World& world_;
  Scene& scene_;
  ReadSession& session_;
  std::string file_;
};


void buildScene(World& world, Scene& scene, const Json& file, const std::string& fileName) {
  TemplateChain::Link link = world.system<ContentLibrary>().building(fileName);  // a scene may not be its own template
  std::vector<GameObject*> roots;
  PathCodec codec(world, roots);
  ReadSession session(codec, fileName);
  SceneBuilder builder(world, scene, session, fileName);
  builder.buildAll(file);
  // The codec refers to this same vector, empty until now. It must be filled before resolve, or
  // object paths in the file would fail with "no object named".
  roots = builder.roots;
  session.resolve();
}

std::vector<GameObject*> buildTemplate(World& world, const Json& file, const std::string& fileName,
                                       const std::function<void(const std::vector<GameObject*>&)>& built) {
  std::vector<GameObject*> roots;
  PathCodec codec(world, roots);
  ReadSession session(codec, fileName);
  SceneBuilder builder(world, world.templateStore(), session, fileName);
  builder.buildAll(file);
  roots = builder.roots;
  // Called while the objects exist but their references are still unset, so the callback must not
  // follow them. It must also be callable, as an empty std::function throws here.
  built(roots);
  session.resolve();
  return roots;
}

void readAsset(World& world, DataAsset& asset, const Json& file, const std::string& fileName) {
  // An asset has no tree of its own, so with an empty root list only null and "@" references can
  // resolve; an object path throws.
  std::vector<GameObject*> none;
  PathCodec codec(world, none);
  ReadSession session(codec, fileName);
  Reflector fields(session, file, fileName + ": " + std::string(asset.typeName()));
  fields.skip("type");
  asset.reflect(fields);
  fields.checkUnknown();
  session.resolve();
}

namespace {

// Content keeps rotations as rounded Euler angles, and a copy matches a re-read file.
Quat copiedRotation(Quat r) {
  // Uses the same 1e-4 threshold as writeObject, which leaves a smaller rotation out, so that a
  // re-read gives exact identity. Changing one without the other would make copies differ from
  // re-read files.
  return angleBetween(r, Quat(1, 0, 0, 0)) > 1e-4f ? eulerToQuat(detail::roundedEuler(r)) : Quat(1, 0, 0, 0);
}

// Copies objects and their component fields directly: the same result as writing the tree out
// and reading it back, without the text in between.
class TreeCopier {
 public:
  TreeCopier(World& world, const GameObject& original, Scene& into)
      : world_(world), into_(into), where_("copy of " + original.path()), codec_(world, original, built_),
        session_(codec_, where_) {}

  GameObject& copyAll(const GameObject& original) {
    GameObject& root = copyObject(original, nullptr);
    // Both steps wait for the full tree. References are set first, because the tasks that resolve
    // runs may rely on them.
    copies_.assignReferences();
    session_.resolve();
    return root;
  }

 private:
  GameObject& copyObject(const GameObject& o, GameObject* parent) {
    GameObject& made = world_.newObject(o.name(), into_, parent);
    built_.push_back(&made);  // pre-order, as the codec names the copies
    copies_.add(o, made);
    made.setTag(o.tag());
    made.setLayer(o.layer());
    made.setActive(o.activeSelf());
    const Transform& t = o.transform();
    made.transform().setLocalPositionAndRotation(t.localPosition(), copiedRotation(t.localRotation()));
    made.transform().setLocalScale(t.localScale());
    for (auto& c : o.components()) {
      std::unique_ptr<Component> fresh = TypeRegistry<Component>::global().create(c->typeName());
      if (!fresh) throw ContentError(where_ + ": unknown component type \"" + std::string(c->typeName()) + "\"");
      Component& copy = made.attach(std::move(fresh));
      copies_.add(*c, copy);
      // Holds addresses of the original's fields (Json ones by value), so it is filled and used up
      // in one pass while the original stays as it is.
      std::vector<CopiedField> taken;
      taken.reserve(kUsualFieldCount);
      Reflector original(taken, codec_);
      c->reflect(original);
      Reflector fields(session_, copies_, taken, where_ + ": " + std::string(c->typeName()), codec_);
      copy.reflect(fields);
      copy.setEnabled(c->enabled());
    }
    for (Transform* child : t.children()) copyObject(child->gameObject(), &made);
    return made;
  }

  World& world_;
  Scene& into_;
  // Has to stay above session_: members are initialised in declaration order, and session_ copies
  // this string.
  std::string where_;
  std::vector<GameObject*> built_;
  CloneCodec codec_;  // the references operations take as arguments, bound after the copy
  ReadSession session_;
  CopyMap copies_;
};

}  // namespace

GameObject& cloneObject(World& world, const GameObject& original, Scene& into) {
  return TreeCopier(world, original, into).copyAll(original);
}

void roundAsCopied(GameObject& root) {
  // Changes the tree itself rather than a copy, giving each object the rotation its copies would
  // get, down through the children.
  root.transform().setLocalRotation(copiedRotation(root.transform().localRotation()));
  for (Transform* child : root.transform().children()) roundAsCopied(child->gameObject());
}

Json writeObjects(World& world, const std::vector<GameObject*>& roots) {
  PathCodec codec(world, roots);
  Json list = Json::array();
  for (GameObject* r : roots) list.push_back(writeObject(*r, codec));
  return Json{{"objects", std::move(list)}};
}

Json writeAsset(World& world, DataAsset& asset) {
  std::vector<GameObject*> none;
  PathCodec codec(world, none);
  Json j = Json::object();
  // Put in beside the declared fields, which is why readAsset skips this member before checking
  // for unknown ones.
  j["type"] = std::string(asset.typeName());
  Reflector fields(j, codec);
  asset.reflect(fields);
  return j;
}

}  // namespace hs
