#include "tools/level_builder/launch_ramp.h"

#include "tools/level_builder/track_plan.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hs::levels {
namespace {

using Json = nlohmann::ordered_json;

Json vec(float x, float y, float z) { return Json::array({x, y, z}); }

Json& child(Json& parent, const std::string& name) {
  for (Json& c : parent["children"])
    if (c.value("name", "") == name) return c;
  throw PlanError("the built race has no " + name);
}

void erase(Json& parent, const std::string& name) {
  Json& children = parent["children"];
  for (auto it = children.begin(); it != children.end(); ++it)
    if (it->value("name", "") == name) {
      children.erase(it);
      return;
    }
}

float number(const nlohmann::json& object, const char* key, float fallback) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_number()) throw PlanError(std::string("launch: ") + key + " must be a number");
  return object[key].get<float>();
}

Json box(float x, float y, float z, bool trigger = false) {
  Json c{{"type", "BoxCollider"}};
  if (trigger) c["isTrigger"] = true;
  c["size"] = vec(x, y, z);
  return c;
}

Json mesh(float x, float y, float z, const std::string& colour) {
  return Json{{"type", "MeshRenderer"}, {"mesh", {{"shape", "Box"}, {"size", vec(x, y, z)}}},
              {"material", {{"color", colour}}}};
}

// The ramp stands on the road's end facing +z. The opening pitches AngularRamp about its own
// x axis by a positive angle, which tips its forward axis down: so the pivot faces backwards
// (its parent turned half round) and the deck runs along its -z, rising away from the road.
Json ramp(float baseZ, float width, float length, float kickerLength, float kickerAngle, const std::string& colour) {
  Json deck{{"name", "Deck"}, {"position", vec(0, -0.5f, -length * 0.5f)}, {"tag", "Ground"},
            {"components", Json::array({box(width, 1, length), mesh(width, 1, length, colour)})}};
  // At the lip, so the measurement starts where the car leaves the deck.
  Json takeOff{{"name", "TakeOff"}, {"position", vec(0, 4, -length + 2.0f)}, {"tag", "JumpStunt"},
               {"components", Json::array({box(width + 4.0f, 8, 4, true),
                                           Json{{"type", "StuntTrigger"}, {"isJumpAngleLevel", true}}})}};
  // A short fixed kicker eases the car off the road: straight from the flat, the steepest
  // decks stop it like a wall. In LaunchRamp's turned frame, forward along the road is -z.
  const float radians = kickerAngle * 3.14159265f / 180.0f;
  const float rise = kickerLength * std::sin(radians), run = kickerLength * std::cos(radians);
  Json kicker{{"name", "Kicker"},
              {"position", vec(0, rise * 0.5f - 0.5f * std::cos(radians), -run * 0.5f - 0.5f * std::sin(radians))},
              {"rotation", vec(kickerAngle, 0, 0)}, {"tag", "Ground"},
              {"components", Json::array({box(width, 1, kickerLength + 0.3f), mesh(width, 1, kickerLength + 0.3f, colour)})}};
  Json pivot{{"name", "AngularRamp"}, {"position", vec(0, rise, -run)}, {"children", Json::array({deck, takeOff})}};
  return Json{{"name", "LaunchRamp"}, {"position", vec(0, 0, baseZ)}, {"rotation", vec(0, 180, 0)},
              {"children", Json::array({kicker, pivot})}};
}

// One slab at road height from the ramp's foot on, so a jump of any length comes down on it.
Json landing(float baseZ, float width, float length, const std::string& colour) {
  return Json{{"name", "JumpEnd"}, {"position", vec(0, -0.5f, baseZ + length * 0.5f)}, {"tag", "JumpEnd"},
              {"components", Json::array({box(width, 1, length), mesh(width, 1, length, colour)})}};
}

// A board beside the ramp's foot showing its angle to the cameras and the driver coming up.
Json sign(float baseZ, float rampWidth) {
  const float x = -(rampWidth * 0.5f + 8.0f);
  Json post{{"name", "Post"}, {"position", vec(0, 3, 0)}, {"components", Json::array({mesh(0.4f, 6, 0.4f, "#3a4658")})}};
  auto label = [](const char* name, const char* text, Json position, Json size, const char* align, const char* colour) {
    return Json{{"name", name},
                {"components", Json::array({{{"type", "UiRect"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}},
                                             {"anchoredPosition", position}, {"sizeDelta", size}},
                                            {{"type", "Text"}, {"text", text}, {"fontSize", 120}, {"alignment", align},
                                             {"color", colour}, {"fontStyle", "Bold"}}})}};
  };
  Json back{{"name", "Back"},
            {"components", Json::array({{{"type", "UiRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                         {"anchoredPosition", {0, 0}}, {"sizeDelta", {0, 0}}},
                                        {{"type", "Image"}, {"color", "#13203a"}, {"raycastTarget", false}}})}};
  Json board{{"name", "Board"}, {"position", vec(0, 8, 0)},
             {"components", Json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}, {"worldSize", {8, 4}},
                                          {"referenceResolution", {400, 200}}, {"faceCamera", true}}})},
             {"children", Json::array({back, label("Angle", "", {-20, 0}, {240, 180}, "MiddleRight", "#ffc83d"),
                                       label("Degree", "°", {130, 0}, {60, 180}, "MiddleLeft", "#ffc83d")})}};
  return Json{{"name", "AngleSign"}, {"position", vec(x, 0, baseZ - 12.0f)}, {"children", Json::array({post, board})}};
}

// A shot: its mount glides from `from` to `to` while looking the way `rotation` says; its
// timer calls the opening when the move is over.
Json shot(const std::string& root, const std::string& name, const nlohmann::json& s) {
  const float seconds = number(s, "seconds", 3.0f);
  if (!s.contains("from") || !s.contains("to")) throw PlanError("launch: shot " + name + " needs from and to");
  Json keys = Json::array({{{"time", 0}, {"value", s["from"]}, {"ease", "InOutSine"}}, {{"time", seconds}, {"value", s["to"]}}});
  Json animator{{"type", "Animator"},
                {"states", Json::array({{{"name", "Move"},
                                         {"tracks", Json::array({{{"path", "Mount"}, {"property", "Transform.position"},
                                                                  {"keys", keys}}})}}})}};
  Json timer{{"type", "Timer"}, {"Duration", seconds},
             {"OnTimerReach", Json::array({{{"target", root + "/Opening"}, {"call", "StartCinematics.PathReached"}}})}};
  Json mount{{"name", "Mount"}, {"position", s["from"]}};
  if (s.contains("rotation")) mount["rotation"] = s["rotation"];
  return Json{{"name", name}, {"active", false}, {"components", Json::array({animator, timer})},
              {"children", Json::array({mount})}};
}

Json opening(const std::string& root, const nlohmann::json& launch) {
  Json shots = Json::array(), first = Json::array(), later = Json::array();
  auto add = [&](const char* list, Json& into, const std::string& prefix) {
    if (!launch.contains(list)) return;
    int i = 0;
    for (const auto& s : launch[list]) {
      const std::string name = prefix + std::to_string(++i);
      shots.push_back(shot(root, name, s));
      into.push_back({{"Scene", root + "/Opening/Shots/" + name},
                      {"CamParent", root + "/Opening/Shots/" + name + "/Mount"},
                      {"FOV", number(s, "fov", 50.0f)}});
    }
  };
  add("firstShots", first, "First ");
  add("laterShots", later, "Later ");
  Json camera{{"name", "ShotCamera"},
              {"components", Json::array({{{"type", "Camera"}, {"enabled", false}, {"fieldOfView", 50}, {"farClip", 2000},
                                           {"clearColor", "#a9bccb"}}})}};
  Json cine{{"type", "StartCinematics"}, {"Cam", root + "/Opening/ShotCamera#Camera"}, {"Scenes", first},
            {"After1LevelScene", later}, {"AngularRamp", root + "/LaunchRamp/AngularRamp"},
            {"AngleText", root + "/AngleSign/Board/Angle#Text"}};
  return Json{{"name", "Opening"}, {"components", Json::array({cine})},
              {"children", Json::array({camera, Json{{"name", "Shots"}, {"children", shots}}})}};
}

}  // namespace

void addLaunchRamp(Json& race, const nlohmann::json& launch) {
  if (!launch.is_object()) throw PlanError("launch must be an object");
  Json& root = race["objects"][0];
  const std::string name = root["name"];
  // The jump ends on the landing area, not at a finish line (first: it moves the others).
  erase(root, "Finish");
  Json& endWall = child(root, "EndWall");
  const float baseZ = endWall["position"][2].get<float>();
  const float width = number(launch, "landingWidth", 400.0f);
  const float length = number(launch, "landingLength", 1200.0f);
  const float rampWidth = number(launch, "rampWidth", 30.0f);
  const float rampLength = number(launch, "rampLength", 30.0f);
  const std::string rampColour = launch.value("rampColor", "#e0b020");
  const std::string landingColour = launch.value("landingColor", "#3d7a4a");

  endWall["position"] = vec(0, 3, baseZ + length);
  endWall["rotation"] = vec(0, 0, 0);
  // Nothing of the scenery may stand in the landing area's way.
  for (auto& group : root["children"])
    if (group.value("name", "") == "Scenery") {
      Json kept = Json::array();
      for (auto& piece : group["children"]) {
        const auto& at = piece["position"];
        const bool inside = std::abs(at[0].get<float>()) < width * 0.5f + 20.0f && at[2].get<float>() > baseZ - 20.0f;
        if (!inside) kept.push_back(piece);
      }
      group["children"] = kept;
    }
  // The revive volume reaches under the whole landing area.
  Json& revive = child(root, "Revive");
  auto& size = revive["components"][0]["size"];
  const float reviveFar = std::max(revive["position"][2].get<float>() + size[2].get<float>() * 0.5f, baseZ + length + 200.0f);
  const float reviveNear = revive["position"][2].get<float>() - size[2].get<float>() * 0.5f;
  revive["position"][2] = (reviveNear + reviveFar) * 0.5f;
  size[2] = reviveFar - reviveNear;
  size[0] = std::max(size[0].get<float>(), width + 400.0f);

  Json& children = root["children"];
  children.push_back(ramp(baseZ, rampWidth, rampLength, number(launch, "kickerLength", 8.0f),
                          number(launch, "kickerAngle", 12.0f), rampColour));
  children.push_back(landing(baseZ, width, length, landingColour));
  children.push_back(sign(baseZ, rampWidth));
  children.push_back(opening(name, launch));
}

}  // namespace hs::levels
