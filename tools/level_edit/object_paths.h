#pragma once
// Finding objects in a content file by their path of names ("Track/Ramps") and reading and
// writing their poses as the game builds them: position, Euler rotation in degrees and scale
// local to the parent, each defaulting when left out.

#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace hs::level_edit {

using Json = nlohmann::ordered_json;

// The objects from a root down to the one at `path`; empty when there is none.
std::vector<Json*> findObject(Json& file, std::string_view path);

// The object's children; an empty list when it has none.
Json& childrenOf(Json& object);
std::size_t childCount(const Json& object);

struct LocalPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

LocalPose localPose(const Json& object);
// Written rounded to a tenth of a millimetre and a thousandth of a degree, so the file keeps
// the numbers a person would have typed.
void setPosition(Json& object, Vec3 position);
void setRotation(Json& object, Quat rotation);
void setScale(Json& object, Vec3 scale);

// Of an object, from its chain of ancestors (root first, the object last).
Mat4 worldMatrix(const std::vector<Json*>& chain);
Quat worldRotation(const std::vector<Json*>& chain);

// The component of a type on an object; null when it has none.
Json* componentOf(Json& object, std::string_view type);

}  // namespace hs::level_edit
