/*
 * Turns a planned and laid-out track into the JSON scene of a race, and turns JSON into stable,
 * readable text. raceTemplate runs a Writer, whose builders translate parts of the layout into
 * named objects that race gathers under one root. The parts refer to one another by path text made
 * of the root's, groups' and children's names, so a name changed in one builder has to change
 * wherever its path is spelled. Free maps and races share most builders but differ in ground, race
 * manager settings and what closes them off. contentText works on finished JSON, so the tree can
 * be amended in between, as addLaunchRamp does to a race.
 */
#include "tools/level_builder/level_content.h"

#include "tools/level_builder/scenery_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace hs::levels {
namespace {

using Json = nlohmann::ordered_json;

// Three decimals are millimetres and thousandths of a degree: enough, and stable text.
Json number(float v) {
  // The rounding is done in double so that the result is the double nearest the decimal: 0.1f
  // widens to 0.10000000149, rounds to 100 thousandths and prints as 0.1, where the bare float
  // would print its long tail.
  double r = std::round(double(v) * 1000.0) / 1000.0;
  // A tiny negative such as -0.0003 rounds to negative zero, which compares equal to 0.0 but keeps
  // its sign until it is overwritten.
  if (r == 0.0) r = 0.0;  // no "-0"
  // Whole values are stored as integers, so 12.0 prints as 12. The bound keeps the cast to 64 bits
  // in range; it also turns away infinity, which equals its own floor.
  if (r == std::floor(r) && std::abs(r) < 1e9) return std::int64_t(r);
  return r;
}
constexpr float kRoadTile = 16.0f;   // metres of road one repeat of its texture covers
constexpr float kGrassTile = 12.0f;
// boundary() adds this on each side of the layout's bounds. It has to stay below the 1500 m by
// which environment() extends the ground on each side, or the walls would stand past the ground's
// edge.
constexpr float kFreeRoam = 250.0f;  // metres of open ground beyond the free map's road and kickers

Json vec(Vec3 v) { return Json::array({number(v.x), number(v.y), number(v.z)}); }
Json colour(float r, float g, float b) { return Json::array({number(r), number(g), number(b), 1}); }

// Pads to at least two digits: 7 gives 07, while 100 stays 100.
std::string twoDigits(std::size_t i) { return fmt::format("{:02}", i); }

// Keys keep the order in which they are set, because Json is the ordered variety, so what callers
// add afterwards follows name, position and rotation in the text. The position is written even
// when it is zero; addLaunchRamp depends on that when it reads the positions of scenery pieces.
Json object(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
  Json o;
  o["name"] = name;
  o["position"] = vec(position);
  if (euler != Vec3(0.0f)) o["rotation"] = vec(euler);
  return o;
}

// A null emission, the default, leaves the key out altogether.
Json material(const std::string& hex, Json emission = nullptr) {
  Json m;
  m["color"] = hex;
  if (!emission.is_null()) m["emission"] = std::move(emission);
  return m;
}
// Repeats of the texture across the face's u and v.
Json textured(const std::string& hex, const std::string& texture, Vec2 tiling = Vec2(1.0f), float roughness = 0.7f) {
  // Tiling and roughness equal to the defaults are left out, which leaves them to the reader's own
  // value for a missing key. The exact float comparison works because an omitted argument is the
  // very same literal.
  Json m = material(hex);
  m["texture"] = texture;
  if (tiling != Vec2(1.0f)) m["tiling"] = Json::array({number(tiling.x), number(tiling.y)});
  if (roughness != 0.7f) m["roughness"] = number(roughness);
  return m;
}

// Callers amend the returned object, adding keys such as castShadows and lods or reaching into
// mesh for segments, so the nesting here is something they rely on.
Json meshRenderer(const std::string& shape, Vec3 size, Json mat) {
  return Json{{"type", "MeshRenderer"}, {"mesh", {{"shape", shape}, {"size", vec(size)}}}, {"material", std::move(mat)}};
}
// Coarser cylinders for far away, as (distance, segments) pairs: each is chosen so that the
// outline moves by under half a pixel at 1280 x 720 where it takes over, so nothing pops.
Json cylinderLods(Vec3 size, std::initializer_list<std::pair<int, int>> levels) {
  // A level carries its own full mesh, so a caller has to pass the same size as for its main mesh,
  // or the object would change shape at the switch. The pairs are written in the order given;
  // callers list them from near to far.
  Json lods = Json::array();
  for (auto [from, segments] : levels)
    lods.push_back({{"from", from}, {"mesh", {{"shape", "Cylinder"}, {"size", vec(size)}, {"segments", segments}}}});
  return lods;
}
Json box(Vec3 size, bool trigger = false, Vec3 center = Vec3(0.0f)) {
  // The doubled braces matter: a list whose elements are all pairs led by a string becomes a JSON
  // object, and other lists become arrays. Json::array is spelled out wherever a list is meant, so
  // that its contents cannot tip the choice.
  Json c{{"type", "BoxCollider"}};
  if (trigger) c["isTrigger"] = true;
  if (center != Vec3(0.0f)) c["center"] = vec(center);
  c["size"] = vec(size);
  return c;
}

// A group gets no position of its own, so its children keep the layout's coordinates unchanged. It
// is written even without children, which keeps the race manager's paths to Props and Dynamics
// valid on a bare track.
Json group(const std::string& name, Json children) {
  Json g;
  g["name"] = name;
  g["children"] = std::move(children);
  return g;
}

// The builders read the plan and the layout and change no member, so they can run in any order.
// What ties them together is the names they give to objects and the paths that spell those names.
class Writer {
 public:
  Writer(const TrackPlan& plan, const TrackLayout& layout) : plan_(plan), layout_(layout), root_(plan.name) {}

  Json race() {
    Json r;
    r["name"] = root_;
    r["components"] = Json::array({raceManager()});
    r["children"] = Json::array({environment(), road(), walls(), ramps(), pillars(), scenery(), lips(),
                                 nodes(), spawns(), opponents(), coins(), nitroZones(), boostPads(), props(),
                                 setPieces("Dynamics", {"moving-obstacle"}),
                                 setPieces("SlowMotionCameras", {"slowmo-camera"}),
                                 setPieces("Flybys", {"heli-flyby"}), respawnPoints()});
    // The respawn path names Spawn 0, so a free map needs at least one spawn in its layout.
    if (plan_.free) {
      // Nobody finishes: the clock counts the time roamed, and the respawn is the free one.
      r["components"].push_back({{"type", "FreeModeRespawning"}, {"PointForRespawn", path("Spawns/Spawn 0")}});
      r["children"].push_back(lapStart());
      r["children"].push_back(boundary());
      // A roam has no end to wait for, so its ads come as a break in play; a race is never
      // interrupted (the clock would run on, or an unanswered ad would hold it for good).
      r["children"].push_back({{"name", "CommercialBreak"}, {"template", "templates/gameplay/commercial-break.json"}});
    } else {
      // addLaunchRamp looks up Revive, Finish and EndWall by name among the root's direct
      // children, so they must not move into a group. A free map lacks them, and that call throws
      // PlanError for it when it asks for EndWall. The list's elements are const, so a part is
      // copied once before it is moved in.
      for (Json part : {revive(), finish(), endWall()}) r["children"].push_back(std::move(part));
    }
    // The root is the first entry of objects, where addLaunchRamp takes it by index.
    return Json{{"objects", Json::array({r})}};
  }

 private:
  // With a plan named Bay, "Spawns/Spawn 0" becomes "Bay/Spawns/Spawn 0". Nothing here checks that
  // the object exists; a mistyped path is written as it is.
  std::string path(const std::string& below) const { return root_ + "/" + below; }

  Json raceManager() {
    // The paths go in layout order, so a node's place in this list equals the index that nodes()
    // writes on it.
    Json nodePaths = Json::array();
    for (std::size_t i = 0; i < layout_.nodes.size(); ++i) nodePaths.push_back(path("Nodes/" + nodeName(i)));
    Json spawnPaths = Json::array();
    for (std::size_t i = 0; i < layout_.spawns.size(); ++i) spawnPaths.push_back(path("Spawns/Spawn " + std::to_string(i)));
    // A free map has neither a countdown nor an end wall, so the timer keys are absent and EndWall
    // points at LapStart, the object written in its place.
    if (plan_.free)
      return Json{{"type", "RaceManager_ZR"},
                  {"winFactor", "FinishingFirst"},
                  {"RacePaths", Json::array({{{"nodes", nodePaths}}})},
                  {"SpawnPoints", spawnPaths},
                  {"EndWall", path("LapStart")},
                  {"PhysicalPropsParent", path("Props")},
                  {"DynamicsParent", path("Dynamics")}};
    return Json{{"type", "RaceManager_ZR"},
                {"winFactor", "Timer"},
                {"RacePaths", Json::array({{{"nodes", nodePaths}}})},
                {"SpawnPoints", spawnPaths},
                {"isReverseTimer", true},
                {"TimeRequired", plan_.countdown},
                {"EndWall", path("EndWall")},
                {"PhysicalPropsParent", path("Props")},
                {"DynamicsParent", path("Dynamics")}};
  }

  Json environment() {
    const Look& look = plan_.look;
    Json sun = object("Sun", Vec3(0.0f), Vec3(look.sunPitch, look.sunYaw, 0.0f));
    sun["components"] = Json::array({{{"type", "DirectionalLight"}, {"intensity", 1.1}}});
    Json sky = object("Sky", Vec3(0.0f));
    sky["components"] = Json::array({{{"type", "RenderSettings"},
                                      {"fog", {{"mode", "Linear"}, {"color", look.fog}, {"start", number(look.fogStart)},
                                               {"end", number(look.fogEnd)}}},
                                      {"sky", {{"mode", "Procedural"}, {"zenith", look.skyZenith},
                                               {"horizon", look.skyHorizon}, {"clouds", number(look.clouds)}}}}});
    // Land and water without colliders: a car that leaves the road meets the revive volume there.
    Vec3 middle = (layout_.low + layout_.high) * 0.5f;
    // The bounds grow by 3000 m in total, half of it on each side: a layout of 800 m by 2000 m
    // lies on a plane of 3800 m by 5000 m. The height of this extent is not used.
    Vec3 extent = layout_.high - layout_.low + Vec3(3000.0f);
    Json children = Json::array({sun, sky});
    if (plan_.sea) {
      children.push_back(water("Sea", {Vec3(middle.x, layout_.seaY, middle.z), Vec3(0.0f), Vec3(extent.x, 1.0f, extent.z)}));
      children.push_back(islands());
    } else {
      // The free map's ground is solid, just below its road, so the car can leave the road.
      const float below = plan_.free ? 0.05f : 0.0f;
      Json valley = object("Valley", Vec3(middle.x, layout_.groundY - below, middle.z));
      if (plan_.free) valley["tag"] = "Ground";
      valley["components"] = Json::array({meshRenderer("Plane", Vec3(extent.x, 1.0f, extent.z),
                                                       textured(look.valley, "textures/grass.png",
                                                                Vec2(extent.x, extent.z) / kGrassTile, 0.95f))});
      // The collider is 2 m thick and centred 1 m down, so its top lies on the visible plane: with
      // groundY at 10, plane and top are at 9.95 and the bottom is at 7.95. Centred on the object,
      // it would hold cars a metre above the grass.
      if (plan_.free) valley["components"].push_back(box(Vec3(extent.x, 2.0f, extent.z), false, Vec3(0.0f, -1.0f, 0.0f)));
      children.push_back(std::move(valley));
    }
    // The layout's own waters are written for land and sea plans alike, separately from the sea
    // plane.
    Json ponds = Json::array();
    for (std::size_t i = 0; i < layout_.water.size(); ++i) ponds.push_back(water("Water " + std::to_string(i), layout_.water[i]));
    children.push_back(group("Water", std::move(ponds)));
    return group("Environment", std::move(children));
  }

  // The water template is a unit plane at its origin; the instance's scale sizes it.
  static Json water(const std::string& name, const Block& surface) {
    Json o = object(name, surface.center, surface.euler);
    o["template"] = "templates/environment/water.json";
    // The height scale stays 1, since a plane has no thickness to stretch; surface.size.y is
    // dropped.
    o["scale"] = vec(Vec3(surface.size.x, 1.0f, surface.size.z));
    return o;
  }

  // Each island slab is grass on a sandy shore that reaches a little further into the sea.
  Json islands() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.islands.size(); ++i) {
      const Block& land = layout_.islands[i];
      Json o = object("Island " + twoDigits(i), land.center, land.euler);
      Json mesh = meshRenderer("Box", land.size, textured(plan_.look.valley, "textures/grass.png",
                                                          Vec2(land.size.x, land.size.z) / kGrassTile, 0.95f));
      mesh["castShadows"] = false;
      Json shore = object("Shore", Vec3(0.0f, -0.6f, 0.0f));
      // The sand is 12 m wider along the island's own x axis, so 6 m show on each side, and no
      // longer along z. The shore is a child and turns with its island; sitting 0.6 m lower, its
      // top stays under the grass instead of flickering through it.
      const Vec3 sand = land.size + Vec3(12.0f, 0.0f, 0.0f);
      shore["components"] = Json::array({meshRenderer("Box", sand, material("#d8c48e"))});
      o["components"] = Json::array({std::move(mesh)});
      o["children"] = Json::array({std::move(shore)});
      children.push_back(std::move(o));
    }
    return group("Islands", std::move(children));
  }

  // Opponents crossing a pad drive harder for the rest of the race; the player's car gets a kick.
  Json boostPads() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.boostPads.size(); ++i) {
      const Block& b = layout_.boostPads[i];
      Json o = object("Boost " + std::to_string(i), b.center, b.euler);
      o["components"] = Json::array({box(b.size, true), {{"type", "EnemyBoost"}}});
      // The object's origin is the middle of the trigger, so the strip is moved down to the
      // trigger's floor. For a trigger 3 m high the offset is -1.47, and the strip, 0.05 m thick,
      // spans 0.005 to 0.055 m above the floor, clear of a surface lying there. It is 2 m narrower
      // than the trigger.
      Json glow = object("Glow", Vec3(0.0f, 0.03f - b.size.y * 0.5f, 0.0f));
      glow["components"] = Json::array({meshRenderer("Box", Vec3(b.size.x - 2.0f, 0.05f, b.size.z),
                                                     material("#ff8a1f", colour(0.9f, 0.35f, 0.05f)))});
      o["children"] = Json::array({glow});
      children.push_back(std::move(o));
    }
    return group("BoostPads", std::move(children));
  }

  Json setPieceInstances(std::initializer_list<const char*> kinds) {
    Json children = Json::array();
    // Counts the pieces written, not their places in the layout, so the numbers run without gaps
    // from 0 and are shared by the kinds of one call.
    int i = 0;
    for (const SetPiece& piece : layout_.setPieces) {
      // piece.kind is a string, so the search compares text and not pointers. A piece whose kind
      // no caller lists is silently left out, so a new kind has to be added to one of the calls as
      // well as given a template file of that name.
      if (std::find(kinds.begin(), kinds.end(), piece.kind) == kinds.end()) continue;
      Json o = object(piece.kind + " " + std::to_string(i++), piece.position, Vec3(0.0f, piece.yaw, 0.0f));
      o["template"] = "templates/props/" + piece.kind + ".json";
      children.push_back(std::move(o));
    }
    return children;
  }

  Json setPieces(const std::string& name, std::initializer_list<const char*> kinds) {
    return group(name, setPieceInstances(kinds));
  }

  // Road blocks run the texture once across their width, so its kerbs and lines sit at the edges.
  Json road() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.road.size(); ++i) {
      const Block& b = layout_.road[i];
      Json o = object("Road " + twoDigits(i), b.center, b.euler);
      o["tag"] = "Ground";
      // The tiling follows the length: a block 40 m long gets 2.5 repeats along z. Collider and
      // mesh share b.size, so the car drives on the surface that is seen.
      Json mesh = meshRenderer("Box", b.size, textured(plan_.look.track, "textures/road.png",
                                                       Vec2(1.0f, b.size.z / kRoadTile), 0.85f));
      // The road only takes shadows: all it could throw falls far below, and it would fill the map.
      mesh["castShadows"] = false;
      o["components"] = Json::array({box(b.size), std::move(mesh)});
      children.push_back(std::move(o));
    }
    return group("Road", std::move(children));
  }

  // One unit-high cylinder scaled to each height: the pillars share a mesh and draw together.
  Json pillars() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.pillarTops.size(); ++i) {
      const Vec3 top = layout_.pillarTops[i];
      // The cylinder is centred on its origin, so the pillar stands at half its height: a top 12 m
      // above the ground gives a centre at 6 m and a y scale of 12, which reaches from the ground
      // to the top.
      const float height = top.y - layout_.groundY;
      // Drops pillars too short to show and those whose top lies below the ground, which would get
      // a negative scale. The names keep the layout's index, so their numbers can have gaps.
      if (height <= 0.5f) continue;
      Json o = object("Pillar " + twoDigits(i), Vec3(top.x, layout_.groundY + height * 0.5f, top.z));
      o["scale"] = vec(Vec3(1.0f, height, 1.0f));
      // Height belongs in the object's scale and not in this size; a height here would give
      // pillars different meshes. The size is repeated in the lods below and has to match there.
      Json mesh = meshRenderer("Cylinder", Vec3(2.4f, 1.0f, 2.4f), material("#b9b4aa"));
      mesh["mesh"]["segments"] = 10;
      // Distances count at the object's largest scale, its height here, while the outline's
      // detail is its width: for the shortest pillars (5 m) these are 60 and 120 m away.
      mesh["lods"] = cylinderLods(Vec3(2.4f, 1.0f, 2.4f), {{12, 8}, {24, 6}});
      o["components"] = Json::array({std::move(mesh)});
      children.push_back(std::move(o));
    }
    return group("Pillars", std::move(children));
  }

  Json scenery() {
    Json children = Json::array();
    int i = 0;
    // One counter runs across the kinds, so it makes names unique but does not count a kind. The
    // pieces must stay direct children of this group with plain positions: addLaunchRamp reads x
    // and z from them to clear its landing area.
    for (const SceneryPiece& piece : placeScenery(plan_, layout_)) {
      Json o = object(piece.kind + " " + std::to_string(i++), piece.position, Vec3(0.0f, piece.yaw, 0.0f));
      o["template"] = "templates/scenery/" + piece.kind + ".json";
      if (piece.scale != Vec3(1.0f)) o["scale"] = vec(piece.scale);
      children.push_back(std::move(o));
    }
    return group("Scenery", std::move(children));
  }

  Json walls() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.walls.size(); ++i) {
      // The colour rule expects the layout to list walls in pairs, the two sides of a block
      // together: walls 0 and 1 take the plan's colour, 2 and 3 the pale one, 4 and 5 the plan's
      // again. The choice yields a temporary string, which the reference keeps alive to the end of
      // the loop body.
      const Block& b = layout_.walls[i];
      Json o = object("Wall " + twoDigits(i), b.center, b.euler);
      o["tag"] = "Wall";
      // Neighbouring blocks alternate colour like kerbs; the two sides of a block share one.
      const std::string& hex = (i / 2) % 2 == 0 ? plan_.look.wall : std::string("#e8e8e8");
      Json mesh = meshRenderer("Box", b.size, textured(hex, "textures/wall.png"));
      mesh["mesh"]["textureScale"] = number(kWallHeight);
      o["components"] = Json::array({box(b.size), std::move(mesh)});
      children.push_back(std::move(o));
    }
    return group("Walls", std::move(children));
  }

  Json ramps() {
    // Built once and copied into the ramps, so a change to it here reaches them all.
    Json rampMaterial = textured(plan_.look.ramp, "textures/ramp.png");
    rampMaterial["emission"] = colour(0.12f, 0.09f, 0.0f);
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.ramps.size(); ++i) {
      const Block& b = layout_.ramps[i];
      Json o = object("Ramp " + std::to_string(i), b.center, b.euler);
      o["tag"] = "Ground";
      o["components"] = Json::array(
          {box(b.size), meshRenderer("Box", b.size, rampMaterial)});
      children.push_back(std::move(o));
    }
    return group("Ramps", std::move(children));
  }

  Json lips() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.stuntLips.size(); ++i) {
      // A lip is a bare trigger volume with no mesh, so it is not drawn. The tag and the trigger
      // component go together, as they do on the launch ramp's TakeOff.
      const StuntLip& lip = layout_.stuntLips[i];
      Json o = object("Lip " + std::to_string(i), lip.volume.center, lip.volume.euler);
      o["tag"] = "JumpStunt";
      o["components"] = Json::array({box(lip.volume.size, true),
                                     {{"type", "StuntTrigger"},
                                      {"SpeedThreshold", lip.stunt.speedThreshold},
                                      {"Max_StuntTime", number(lip.stunt.maxTime)},
                                      {"Min_StuntTime", number(lip.stunt.minTime)},
                                      {"StuntSpeed", lip.stunt.turns}}});
      children.push_back(std::move(o));
    }
    return group("StuntLips", std::move(children));
  }

  // The one source of node names, shared by the race manager's path list, the nodes themselves and
  // their gate paths, so these cannot drift apart.
  static std::string nodeName(std::size_t i) { return "N" + twoDigits(i); }

  // The trigger reaches from below the road to high above it, so no jump passes over a node.
  Json crossingVolume(bool trigger = true) {
    // The box is 40 m high and centred 10 m up, so it spans 10 m below the object to 30 m above
    // it. It reaches 1 m past the road on each side and is 4 m deep along the direction of travel.
    return box(Vec3(plan_.width + 2.0f, 40.0f, 4.0f), trigger, Vec3(0.0f, 10.0f, 0.0f));
  }

  Json nodes() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.nodes.size(); ++i) {
      const NodeSpot& n = layout_.nodes[i];
      Json o = object(nodeName(i), n.spot.position, Vec3(0.0f, n.spot.yaw, 0.0f));
      o["tag"] = "Node";
      Json node{{"type", n.checkpoint ? "CheckPointNode" : "Node"}, {"index", int(i)}};
      if (n.notForRespawn) node["NotForRespawn"] = true;
      if (n.checkpoint) {
        // Has to spell the place of the object that checkpointGate() returns: a direct child of
        // this node, named Gate.
        node["Check_P_Indicator"] = path("Nodes/" + nodeName(i) + "/Gate");
        o["children"] = Json::array({checkpointGate()});
      }
      o["components"] = Json::array({crossingVolume(), node});
      children.push_back(std::move(o));
    }
    return group("Nodes", std::move(children));
  }

  Json checkpointGate() {
    // The posts stand 1.5 m outside the road's edges. On a road 20 m wide half is 11.5 and the
    // beam is 23.8 m long, which ends it flush with the posts' outer faces at 11.9 m. No part has
    // a collider, so a car clipping the gate passes through.
    const float half = plan_.width * 0.5f + 1.5f;
    Json glow = material("#3ad16b", colour(0.1f, 0.5f, 0.2f));
    Json left = object("Left", Vec3(-half, 2.5f, 0.0f));
    left["components"] = Json::array({meshRenderer("Box", Vec3(0.8f, 8.0f, 0.8f), glow)});
    Json right = object("Right", Vec3(half, 2.5f, 0.0f));
    right["components"] = Json::array({meshRenderer("Box", Vec3(0.8f, 8.0f, 0.8f), glow)});
    Json beam = object("Beam", Vec3(0.0f, 6.5f, 0.0f));
    beam["components"] = Json::array({meshRenderer("Box", Vec3(2.0f * half + 0.8f, 0.8f, 0.8f), glow)});
    Json gate = object("Gate", Vec3(0.0f));
    gate["children"] = Json::array({left, right, beam});
    return gate;
  }

  Json opponents() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.opponents.size(); ++i) {
      const Spot& s = layout_.opponents[i];
      // Opponents are numbered from 1, unlike the other objects, which start at 0.
      Json o = object("Opponent " + std::to_string(i + 1), s.position, Vec3(0.0f, s.yaw, 0.0f));
      o["template"] = "templates/cars/opponent-car.json";
      children.push_back(std::move(o));
    }
    return group("Opponents", std::move(children));
  }

  Json spawns() {
    Json children = Json::array();
    // Spawns are bare points with a heading. Their numbers are not padded, and the race manager
    // and the free map's respawn spell the names the same way.
    for (std::size_t i = 0; i < layout_.spawns.size(); ++i)
      children.push_back(object("Spawn " + std::to_string(i), layout_.spawns[i].position,
                                Vec3(0.0f, layout_.spawns[i].yaw, 0.0f)));
    return group("Spawns", std::move(children));
  }

  Json coins() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.coins.size(); ++i) {
      Json o = object("Coin " + twoDigits(i), layout_.coins[i].position, Vec3(0.0f, layout_.coins[i].yaw, 0.0f));
      o["tag"] = "Pickup";
      // A cylinder's axis is vertical, so the disc would lie flat; a quarter turn about x stands
      // it on edge, facing the way the coin is turned. The turn is on a child, which leaves the
      // coin's own rotation free for its yaw.
      Json face = object("Face", Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f));
      Json mesh = meshRenderer("Cylinder", Vec3(1.6f, 0.25f, 1.6f), material("#ffc83a", colour(0.6f, 0.45f, 0.05f)));
      mesh["lods"] = cylinderLods(Vec3(1.6f, 0.25f, 1.6f), {{30, 12}, {70, 8}, {90, 6}});
      face["components"] = Json::array({std::move(mesh)});
      // The trigger's radius of 1.5 m is nearly twice the disc's 0.8 m, so a near miss still
      // touches the coin.
      o["components"] = Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.5}},
                                     {{"type", "HitObject"}}});
      o["children"] = Json::array({face});
      children.push_back(std::move(o));
    }
    return group("Coins", std::move(children));
  }

  Json nitroZones() {
    Json children = Json::array();
    // The strip sits on the trigger's floor as a boost pad's does. Its texture repeats a whole
    // number of times, about one per 8 m, so that no mark is cut at the end: 20 m gives 2.5,
    // rounded to 3, and 3 m gives 0.375, rounded to 0 and raised to 1.
    for (std::size_t i = 0; i < layout_.nitroZones.size(); ++i) {
      const Block& b = layout_.nitroZones[i];
      Json o = object("Nitro " + std::to_string(i), b.center, b.euler);
      o["components"] = Json::array({box(b.size, true), {{"type", "NitroScript"}}});
      Json glow = object("Glow", Vec3(0.0f, 0.03f - b.size.y * 0.5f, 0.0f));
      // Added over the asphalt rather than painted on it, so the lanes and the road's grain show
      // between glowing chevrons instead of under a flat slab of colour that reads as water.
      // Nothing added between the marks, so the band's own box never shows as an edge.
      Json band = textured("#36b4f0", "textures/nitro-strip.png", Vec2(1.0f, std::max(1.0f, std::round(b.size.z / 8.0f))));
      band["blend"] = "Additive";
      glow["components"] = Json::array({meshRenderer("Box", Vec3(b.size.x - 2.0f, 0.05f, b.size.z), band)});
      o["children"] = Json::array({glow});
      children.push_back(std::move(o));
    }
    return group("NitroZones", std::move(children));
  }

  // The crates, stacks and boards: the race switches them off together at Low quality.
  Json props() {
    // These two kinds go under Props rather than a group of their own, so the race manager's
    // PhysicalPropsParent covers them together with the crates added below.
    Json children = setPieceInstances({"prop-stack", "target-board"});
    for (std::size_t i = 0; i < layout_.props.size(); ++i) {
      const Spot& p = layout_.props[i];
      Json o = object("Crate " + std::to_string(i), p.position, Vec3(0.0f, p.yaw, 0.0f));
      o["tag"] = "Props";
      // Collider and mesh are both cubes of 1.5 m and have to be changed together, or crates would
      // float or sink when they come to rest.
      o["components"] = Json::array({{{"type", "RigidBody"}, {"mass", 40}},
                                     box(Vec3(1.5f)),
                                     {{"type", "HitObject"}},
                                     meshRenderer("Box", Vec3(1.5f), textured("#c08a4c", "textures/crate.png"))});
      children.push_back(std::move(o));
    }
    return group("Props", std::move(children));
  }

  Json respawnPoints() {
    Json children = Json::array();
    for (std::size_t i = 0; i < layout_.respawnPoints.size(); ++i) {
      const Spot& p = layout_.respawnPoints[i];
      Json o = object("Respawn " + std::to_string(i), p.position, Vec3(0.0f, p.yaw, 0.0f));
      o["tag"] = "Respawn";
      // The same volume as a node's, so a car in the air crosses it too; the tag alone tells the
      // two apart here, as no component goes with it.
      o["components"] = Json::array({crossingVolume()});
      children.push_back(std::move(o));
    }
    return group("RespawnPoints", std::move(children));
  }

  Json revive() {
    Vec3 middle = (layout_.low + layout_.high) * 0.5f;
    // Reaches 200 m past the bounds on each side in x and z; the height is set separately below.
    Vec3 extent = layout_.high - layout_.low + Vec3(400.0f, 0.0f, 400.0f);
    // Its top is the land (or the sea), so a car that falls is caught as it reaches it.
    const float floor = plan_.sea ? layout_.seaY : layout_.groundY;
    Json o = object("Revive", Vec3(middle.x, floor - 10.0f, middle.z));
    o["tag"] = "Revive";
    // The box is 20 m deep and hangs from the floor level: with the floor at 0 it is centred at
    // -10 and spans -20 to 0. addLaunchRamp enlarges it through the first component's size and the
    // object's position, so the collider has to stay first and have no centre offset.
    o["components"] = Json::array({box(Vec3(extent.x, 20.0f, extent.z), true)});
    return o;
  }

  // Child order is part of the finish's contract: 1 and 2 are effects skipped at Low quality,
  // 4 the finish shot; 0 and 3 are always shown.
  Json finish() {
    const float half = plan_.width * 0.5f + 1.5f;
    Json o = object("Finish", layout_.finish.position, Vec3(0.0f, layout_.finish.yaw, 0.0f));
    o["tag"] = "Finish";
    o["components"] = Json::array({crossingVolume()});

    Json white = material("#f2f2f2", colour(0.3f, 0.3f, 0.3f));
    Json gate = object("Gate", Vec3(0.0f));
    Json left = object("Left", Vec3(-half, 4.0f, 0.0f));
    left["components"] = Json::array({meshRenderer("Box", Vec3(1.2f, 8.0f, 1.2f), white)});
    Json right = object("Right", Vec3(half, 4.0f, 0.0f));
    right["components"] = Json::array({meshRenderer("Box", Vec3(1.2f, 8.0f, 1.2f), white)});
    Json beam = object("Beam", Vec3(0.0f, 8.5f, 0.0f));
    beam["components"] = Json::array({meshRenderer("Box", Vec3(2.0f * half + 1.2f, 1.6f, 1.2f),
                                                   material("#d02a2a", colour(0.35f, 0.05f, 0.05f)))});
    gate["children"] = Json::array({left, right, beam});

    // A turn of -90 degrees about x points the object's forward axis straight up; the fireworks'
    // -80 leaves them leaning 10 degrees forward.
    Json confetti = effect("Confetti", Vec3(0.0f, 9.0f, 0.0f), Vec3(-90.0f, 0.0f, 0.0f), 160, "#ffd24a", "#ff4fa3");
    Json fireworks = effect("Fireworks", Vec3(0.0f, 2.0f, 12.0f), Vec3(-80.0f, 0.0f, 0.0f), 90, "#9df2ff", "#3a6dff");

    Json line = object("Line", Vec3(0.0f, 0.02f, 0.0f));
    // Squares of three quarters of a metre: the chequer texture is eight squares a repeat.
    line["components"] = Json::array({meshRenderer(
        "Box", Vec3(plan_.width, 0.04f, 1.5f), textured("#ffffff", "textures/chequer.png", Vec2(plan_.width, 1.5f) / 6.0f))});

    Json shot = object("FinishShot", Vec3(0.0f));
    shot["active"] = false;
    // Both paths name children of this same object, created just below, so renaming Sparkle or
    // Camera there means changing them here.
    shot["components"] = Json::array({{{"type", "FinishLine"},
                                       {"Particles", path("Finish/FinishShot/Sparkle")},
                                       {"Cam", path("Finish/FinishShot/Camera")}}});
    Json sparkle = effect("Sparkle", Vec3(0.0f, 1.0f, 0.0f), Vec3(-90.0f, 0.0f, 0.0f), 60, "#ffffff", "#ffe08a");
    Json camera = object("Camera", Vec3(half + 10.0f, 7.0f, 30.0f));
    camera["components"] = Json::array({{{"type", "Camera"}, {"fieldOfView", 50}, {"depth", 5}, {"farClip", 900}, {"clearColor", plan_.look.fog}}});
    shot["children"] = Json::array({sparkle, camera});

    o["children"] = Json::array({gate, confetti, fireworks, line, shot});
    return o;
  }

  // With a rate of 0 and a single burst at time 0, the whole count is thrown out at once, and
  // without looping it happens once per activation. A particle sent straight up at 14 m/s against
  // this gravity tops out near 10 m after 1.4 s, so it is falling again before its 2.5 s are over.
  // The object starts inactive.
  Json effect(const std::string& name, Vec3 at, Vec3 euler, int count, const std::string& from, const std::string& to) {
    Json o = object(name, at, euler);
    o["active"] = false;
    o["components"] = Json::array({{{"type", "ParticleSystem"},
                                    {"looping", false},
                                    {"duration", 3},
                                    {"rate", 0},
                                    {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
                                    {"startColor", from},
                                    {"endColor", to},
                                    {"startSize", 0.6},
                                    {"endSize", 0.2},
                                    {"startSpeed", 14},
                                    {"startLifetime", 2.5},
                                    {"spreadAngle", 35},
                                    {"gravity", vec(Vec3(0.0f, -9.81f, 0.0f))}}});
    return o;
  }

  // The free map's path leads back to its start: cars that have run its nodes head there.
  Json lapStart() { return object("LapStart", layout_.nodes.empty() ? Vec3(0.0f) : layout_.nodes.front().spot.position); }

  // Walls round the open ground, well beyond the road, so nobody roams off the map.
  Json boundary() {
    const Vec3 middle = (layout_.low + layout_.high) * 0.5f;
    // Half the bounds plus the roaming margin: with x from -100 to 300 the middle is 100 and half
    // is 200 + 250 = 450, so the west and east walls stand at -350 and 550.
    const Vec3 half = (layout_.high - layout_.low) * 0.5f + Vec3(kFreeRoam, 0.0f, kFreeRoam);
    Json children = Json::array();
    // The walls are 2 m thick and centred on the edge lines. Each runs the full length of its
    // side, so neighbours overlap at the corners and leave no gap.
    const struct { const char* name; Vec3 offset, size; } sides[] = {
        {"North", Vec3(0.0f, 0.0f, half.z), Vec3(2.0f * half.x, 6.0f, 2.0f)},
        {"South", Vec3(0.0f, 0.0f, -half.z), Vec3(2.0f * half.x, 6.0f, 2.0f)},
        {"East", Vec3(half.x, 0.0f, 0.0f), Vec3(2.0f, 6.0f, 2.0f * half.z)},
        {"West", Vec3(-half.x, 0.0f, 0.0f), Vec3(2.0f, 6.0f, 2.0f * half.z)}};
    for (const auto& side : sides) {
      // Half the wall's height is added to groundY, so its foot is at ground level. The height in
      // the bounds plays no part, since the offsets have a y of 0.
      Json o = object(side.name, Vec3(middle.x, layout_.groundY + 3.0f, middle.z) + side.offset);
      o["tag"] = "Wall";
      o["components"] = Json::array({box(side.size), meshRenderer("Box", side.size, textured(plan_.look.wall, "textures/wall.png"))});
      children.push_back(std::move(o));
    }
    return group("Boundary", std::move(children));
  }

  Json endWall() {
    const Block& b = layout_.endWall;
    // The race manager's path and addLaunchRamp both look for this name. The latter takes the
    // wall's z as the end of the road, places the ramp there and then moves the wall past the
    // landing area.
    Json o = object("EndWall", b.center, b.euler);
    o["tag"] = "Wall";
    o["components"] = Json::array({box(b.size), meshRenderer("Box", b.size, material(plan_.look.wall))});
    return o;
  }

  // Plan and layout are borrowed, not copied, so both have to outlive the Writer.
  const TrackPlan& plan_;
  const TrackLayout& layout_;
  std::string root_;
};

// Writes a value on one line by recursion, with a space after commas and colons, which dump()
// alone would leave out: [1, 2.5] and not [1,2.5]. Empty containers come out as [] and {}.
std::string inlineText(const Json& j) {
  if (j.is_array()) {
    std::string s = "[";
    for (std::size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + inlineText(j[i]);
    return s + "]";
  }
  if (j.is_object()) {
    std::string s = "{";
    bool first = true;
    // Keys go through dump() as well, which adds the quotes and escapes special characters.
    for (auto it = j.begin(); it != j.end(); ++it, first = false)
      s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + inlineText(it.value());
    return s + "}";
  }
  return j.dump();
}

void pretty(const Json& j, int indent, std::string& out) {
  // The flat form is built again at each level that has to be broken up, so deep trees cost
  // repeated work; in return the width test uses the exact text.
  std::string flat = inlineText(j);
  // A container stays on one line if its text plus indent is at most 110: 100 characters fit at
  // indent 4 (104) but are broken up at indent 12 (112). A key before it and a comma after it are
  // not counted, so such a line can run a little longer. Plain values cannot be broken up and go
  // out at whatever length.
  if (!j.is_structured() || int(flat.size()) + indent <= 110) {
    out += flat;
    return;
  }
  // Callers have already written the indent and any key before the opening bracket, so the padding
  // here is for the children, two spaces deeper; the closing bracket goes back to indent.
  const std::string pad(indent + 2, ' ');
  bool first = true;
  out += j.is_array() ? "[\n" : "{\n";
  for (auto it = j.begin(); it != j.end(); ++it, first = false) {
    out += (first ? "" : ",\n") + pad;
    if (j.is_object()) out += Json(it.key()).dump() + ": ";
    pretty(it.value(), indent + 2, out);
  }
  out += "\n" + std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

// The Writer is a temporary that lives until the call returns, and the JSON holds its own copies,
// so plan and layout are not needed afterwards.
Json raceTemplate(const TrackPlan& plan, const TrackLayout& layout) { return Writer(plan, layout).race(); }

// Key order and rounding are already fixed in the JSON, so the same content gives the same bytes.
// The text ends with a newline.
std::string contentText(const Json& content) {
  std::string out;
  pretty(content, 0, out);
  return out + "\n";
}

}  // namespace hs::levels
