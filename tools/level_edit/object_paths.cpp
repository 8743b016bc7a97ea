/*
 * Finds objects in a content file by name path and reads or writes their poses in the JSON itself.
 * A lookup returns the pointers from root to target, and the world functions multiply the local
 * poses along that chain. Writes go through rounding and then one key-setting helper, so a default
 * that was never spelled out stays absent, and reading it back gives the same pose. The pointers
 * lead into the caller's document, so they last only while the arrays holding those objects are
 * left unchanged.
 */
#include "tools/level_edit/object_paths.h"

#include <glm/gtc/matrix_transform.hpp>

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace hs::level_edit {
namespace {

// A missing key, a non-array or a length other than 3 gives the fallback; three elements that are
// not numbers make get throw instead.
Vec3 vec3Of(const Json& object, const char* key, Vec3 fallback) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

float rounded(float value, float step) {
  float r = std::round(value / step) * step;
  return r == 0.0f ? 0.0f : r;  // no "-0"
}

// Through text at the step's decimals, so 0.3 is written 0.3 and not 0.30000001192092896.
Json numbers(Vec3 v, float step, int decimals) {
  Json out = Json::array();
  for (int i = 0; i < 3; ++i) {
    const double r = std::stod(fmt::format("{:.{}f}", rounded(v[i], step), decimals));
    // Whole numbers stay integers in the file, as they were typed.
    if (r == std::floor(r) && std::abs(r) < 1e9) out.push_back(std::int64_t(r));
    else out.push_back(r);
  }
  return out;
}

// Angles within (-180, 180]: a ramp tilted -14 degrees reads as -14, not 346.
float signedAngle(float degrees) {
  // fmod keeps the sign and lands within (-360, 360), so one turn either way is enough: 346
  // becomes -14, and -180 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Sets a pose key, leaving out a default the object did not spell out, and putting a new key
// beside the object's other pose keys, ahead of its components and children.
void setPoseKey(Json& object, const char* key, Json value, const Json& fallback) {
  if (object.contains(key)) {
    object[key] = std::move(value);
    return;
  }
  if (value == fallback) return;
  // ordered_json appends new keys at the end, so placing one earlier means rebuilding the object.
  // References to its direct members, such as the list from childrenOf, do not survive this.
  Json reordered = Json::object();
  bool placed = false;
  for (auto& [k, v] : object.items()) {
    if (!placed && (k == "components" || k == "children" || k == "set")) {
      reordered[key] = value;
      placed = true;
    }
    reordered[k] = std::move(v);
  }
  if (!placed) reordered[key] = std::move(value);
  object = std::move(reordered);
}

}  // namespace

// "Track/Ramps" gives {Track, Ramps}. Among siblings of one name the first wins; an empty path or
// a trailing slash finds nothing.
std::vector<Json*> findObject(Json& file, std::string_view path) {
  std::vector<Json*> chain;
  Json* level = file.contains("objects") ? &file["objects"] : nullptr;
  while (level && level->is_array() && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Json* next = nullptr;
    for (Json& object : *level)
      if (object.is_object() && object.value("name", "") == name) {
        next = &object;
        break;
      }
    if (!next) return {};
    chain.push_back(next);
    if (slash == std::string_view::npos) return chain;
    path.remove_prefix(slash + 1);
    level = next->contains("children") ? &(*next)["children"] : nullptr;
  }
  return {};
}

// Adds the empty list to the document when there is none, so use childCount just to look.
Json& childrenOf(Json& object) {
  if (!object.contains("children")) object["children"] = Json::array();
  return object["children"];
}

std::size_t childCount(const Json& object) {
  auto it = object.find("children");
  return it != object.end() && it->is_array() ? it->size() : 0;
}

LocalPose localPose(const Json& object) {
  LocalPose pose;
  pose.position = vec3Of(object, "position", Vec3(0.0f));
  pose.rotation = eulerToQuat(vec3Of(object, "rotation", Vec3(0.0f)));
  pose.scale = vec3Of(object, "scale", Vec3(1.0f));
  return pose;
}

void setPosition(Json& object, Vec3 position) {
  setPoseKey(object, "position", numbers(position, 1e-4f, 4), Json::array({0, 0, 0}));
}

void setRotation(Json& object, Quat rotation) {
  Vec3 euler = quatToEuler(rotation);
  euler = {signedAngle(euler.x), signedAngle(euler.y), signedAngle(euler.z)};
  setPoseKey(object, "rotation", numbers(euler, 1e-3f, 3), Json::array({0, 0, 0}));
}

void setScale(Json& object, Vec3 scale) { setPoseKey(object, "scale", numbers(scale, 1e-4f, 4), Json::array({1, 1, 1})); }

// The root's matrix stands leftmost, so a point takes the object's own scale, rotation and
// translation first. A child at x = 1 under a parent at x = 10 with scale 2 ends at x = 12.
Mat4 worldMatrix(const std::vector<Json*>& chain) {
  Mat4 m(1.0f);
  for (const Json* object : chain) {
    const LocalPose p = localPose(*object);
    m = m * glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1.0f), p.scale);
  }
  return m;
}

// Multiplies the rotations alone rather than extracting them from worldMatrix, so scales, negative
// ones included, cannot distort the result.
Quat worldRotation(const std::vector<Json*>& chain) {
  Quat q(1.0f, 0.0f, 0.0f, 0.0f);
  for (const Json* object : chain) q = q * localPose(*object).rotation;
  return q;
}

Json* componentOf(Json& object, std::string_view type) {
  auto it = object.find("components");
  if (it == object.end() || !it->is_array()) return nullptr;
  for (Json& c : *it)
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

}  // namespace hs::level_edit
