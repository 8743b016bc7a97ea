#pragma once
// Reading and writing scene, template and data-asset files, and copying object trees, all
// through the same field reflection.
//
// A scene or template file is {"objects": [object, ...]}; an object is
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [{"type": "ClassName", "enabled": bool, <fields>...}], "children": [...]}
// or an instance of a template: {"template": "templates/x.json", <object keys to override>,
//   "set": {"Child/Path#Type": {<fields>}}} (fields of the copy's components, "#Type" for the
//   instance's own; their references are paths from this file's roots).
// References are paths from the file's roots: "Root/Child", "Root/Child#ComponentType",
// or "@file.json" for a template or data asset; null for none. Event fields hold lists of
// calls to operations on objects (action_list.h), bound once the references are resolved.

#include "engine/content/reflect.h"

#include <string>
#include <vector>

namespace hs {

class DataAsset;
class Scene;
class World;

void buildScene(World& world, Scene& scene, const Json& file, const std::string& fileName);
// `built` hears of the roots before references resolve, so a template may refer to itself.
std::vector<GameObject*> buildTemplate(World& world, const Json& file, const std::string& fileName,
                                       const std::function<void(const std::vector<GameObject*>&)>& built);
void readAsset(World& world, DataAsset& asset, const Json& file, const std::string& fileName);

// A deep copy of `original` as a new dormant root in `into`; references inside the copied
// tree are remapped to the copies, references outside it are kept.
GameObject& cloneObject(World& world, const GameObject& original, Scene& into);
// The rotations of a tree built from its file turned into those a copy of it would hold, so
// that a tree built once from the file is, to the bit, the copy of its template it stands for.
void roundAsCopied(GameObject& root);

// The content form of objects and assets, as tools write it back.
Json writeObjects(World& world, const std::vector<GameObject*>& roots);
Json writeAsset(World& world, DataAsset& asset);

}  // namespace hs
