#include "game/driving/Autopilot.h"

#include "engine/core/game_object.h"
#include "engine/input/input_injector.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "game/race/EnemyBoost.h"
#include "game/race/EnemyController.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hs {
namespace {

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

// Slower than this (speed units) on the ground, the car counts as held up.
constexpr float kStuckSpeed = 12.0f;
// Held up this long (game seconds), the car backs away, for kBackOffSeconds, turning towards
// its aim: pushing on into a wall or a jammed opponent gets nowhere.
constexpr float kStuckSeconds = 1.0f;
constexpr float kBackOffSeconds = 1.2f;
// Backing away no faster than this (speed units): the strong cars would reverse off the track.
constexpr float kBackOffSpeed = 20.0f;
// An opponent this close (metres) when a take-off is this near ahead, and off to one side
// rather than in line (braking would have one behind run into the car): side by side up a
// ramp, a knock at the lip throws the car off the track.
constexpr float kCrowdedMetres = 8.0f;
constexpr float kInLineMetres = 1.5f;
// Not on the ramp itself, and not below kYieldSpeed (speed units): braking there leaves the
// car too slow to clear what lies beyond the lip.
constexpr float kRampAheadMinMetres = 45.0f;
constexpr float kRampAheadMetres = 150.0f;
constexpr float kRampLaneMetres = 30.0f;
constexpr float kYieldSpeed = 100.0f;
// A boost pad's kick ends with the drive weak until a nitro ends, so the car keeps off the
// pads (they lie across the middle of the road, where the opponents drive): this near before
// one it drives this far right of the path.
constexpr float kBoostAheadMetres = 120.0f;
constexpr float kBoostDodgeMetres = 6.5f;

// The node path from the node before the car's target on, ending at the end wall. The free
// map's path is a loop road with no end: it goes round again.
void pathAhead(const GameManager& gm, const PathController& path, std::vector<Vec3>& points) {
  points.clear();
  const auto& nodes = gm.positionmanager->Nodes;
  for (int i = std::max(0, path.CurrentNodeIndex - 1); i < int(nodes.size()); ++i)
    points.push_back(nodes[i]->transform().position());
  if (gm.ra.RaceType == RaceTypes::FreeMode) {
    for (const auto& node : nodes) points.push_back(node->transform().position());
  } else if (gm.Race && gm.Race->EndWall) {
    points.push_back(gm.Race->EndWall->transform().position());
  }
}

// Where on the path, flat, `at` is nearest: a segment and how far along it.
struct PathPlace {
  std::size_t segment = 0;
  float t = 0.0f;
};

PathPlace nearestPlace(const std::vector<Vec3>& points, Vec3 at) {
  PathPlace place;
  float best = kInfinity;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = flat(points[i]), b = flat(points[i + 1]);
    float t = std::clamp(glm::dot(flat(at) - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
    float d = glm::length(flat(at) - (a + (b - a) * t));
    if (d < best) best = d, place = {i, t};
  }
  return place;
}

// The point `distance` metres along the path beyond `from`, flat.
Vec3 pointAlong(const std::vector<Vec3>& points, PathPlace from, float distance) {
  float t = from.t;
  for (std::size_t i = from.segment; i + 1 < points.size(); ++i) {
    Vec3 a = flat(points[i]), b = flat(points[i + 1]);
    float length = glm::length(b - a);
    float left = length * (1.0f - t);
    if (distance <= left) return a + (b - a) * (t + distance / std::max(length, 1e-6f));
    distance -= left;
    t = 0.0f;
  }
  return flat(points.back());
}

}  // namespace

Autopilot& Autopilot::engage(World& world) {
  if (Autopilot* running = world.findSystem<Autopilot>()) return *running;
  return world.install<Autopilot>({Phase::Update});
}

void Autopilot::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) releaseAll();
}

void Autopilot::run(World& world, Phase) {
  if (!enabled_) return;
  GameManager* gm = GameManager::Instance(world);
  CarController_ZR* car = gm ? gm->PlayerCar.get() : nullptr;
  // Nothing before the start: a nitro lit during the countdown would launch the car into the
  // opponents on the grid.
  if (!car || !car->isActiveAndEnabled() || !gm->positionmanager || gm->positionmanager->Nodes.empty() ||
      gm->IsGamePlayHalted) {
    releaseAll();
    return;
  }
  drive(*gm, *car);
}

void Autopilot::drive(const GameManager& gm, const CarController_ZR& car) {
  const PathController* path = car.getComponent<PathController>();
  const PlayerInput* input = car.getComponent<PlayerInput>();
  if (!path || !input) return;

  noteRace(gm);
  pathAhead(gm, *path, points_);
  const std::vector<Vec3>& points = points_;
  const Vec3 at = car.transform().position();
  const Vec3 heading = flat(car.transform().forward());
  const float metresPerSecond = std::abs(car.speed) * 0.5f;
  const PathPlace here = nearestPlace(points, at);
  Vec3 aim = pointAlong(points, here, std::max(25.0f, metresPerSecond * 0.8f));
  if (boostAhead(at, heading)) {
    const Vec3 along = glm::normalize(aim - flat(at));
    aim += glm::cross(kUp, along) * kBoostDodgeMetres;
  }
  const float error = signedAngle(heading, aim - flat(at), kUp);  // degrees, positive to the right

  const float dt = world_.time().deltaTime;
  if (backingOff_ > 0.0f) {
    backingOff_ -= dt;
  } else if (car.isOnGround && std::abs(car.speed) < kStuckSpeed) {
    stuckFor_ += dt;
    if (stuckFor_ > kStuckSeconds) {
      backingOff_ = kBackOffSeconds;
      stuckFor_ = 0.0f;
    }
  } else {
    stuckFor_ = 0.0f;
  }
  // Opponents are faster: braking lets one go by before the ramp rather than up it beside
  // (lifting off is not enough while the nitro burns).
  const bool yielding = backingOff_ <= 0.0f && car.speed > kYieldSpeed && rampAhead(at, heading) &&
                        opponentBeside(at, heading);
  // The steering turns the car the same way going backwards, so it aims the same.
  hold(Key::Down, yielding || (backingOff_ > 0.0f && car.speed > -kBackOffSpeed));
  hold(Key::Up, backingOff_ <= 0.0f && !yielding);

  // Keys only build the steering up or let it return, so aim the steering value by pulsing.
  const float wanted = std::clamp(error / 20.0f, -1.0f, 1.0f);
  const float current = input->_turn;
  hold(Key::Right, wanted > current + 0.04f);
  hold(Key::Left, wanted < current - 0.04f);

  const Vec3 farAhead = pointAlong(points, here, 150.0f);
  const bool straightAhead = std::abs(error) < 4.0f && std::abs(signedAngle(heading, farAhead - flat(at), kUp)) < 6.0f;
  // Knocked onto a pad all the same, it taps nitro twice once the kick is over: the stacked
  // burn drains the tank at twice the rate, and its end gets the drive back. No nitro is lit
  // during a kick, whose end would take the nitro's drive with it.
  const bool weakened = car.driveForce < car.realAcceleration - car.PlusAcclerationOnNos * float(car.NosMultiply);
  const bool kicked = !car.isNosEnabled && car.driveForce > car.realAcceleration;
  const bool nitroWanted = !car.isNosEnabled && gm.Nitrous > 0.9f && straightAhead && !kicked;
  if (car.isOnGround && (nitroWanted || (weakened && car.NosMultiply < 2)))
    InputInjector(world_.system<Input>()).tap(Key::N);
}

void Autopilot::noteRace(const GameManager& gm) {
  if (race_ && race_.get() == gm.Race.get()) return;  // a race that has gone reads as none
  race_ = gm.Race;
  ramps_.clear();
  for (GameObject* ramp : world_.findObjectsWithTag("JumpStunt")) ramps_.push_back(ramp->transform().position());
  boostPads_.clear();
  for (EnemyBoost* pad : world_.findObjectsOfType<EnemyBoost>()) boostPads_.push_back(pad->transform().position());
  opponents_.clear();
  for (EnemyController* opponent : world_.findObjectsOfType<EnemyController>()) opponents_.emplace_back(opponent);
}

// Whether one of the places lies on the car's lane between the two distances ahead.
bool Autopilot::onLaneAhead(const std::vector<Vec3>& places, Vec3 at, Vec3 heading, float nearest, float farthest) {
  if (glm::length(heading) < 1e-3f) return false;  // nose straight up or down: no heading
  const Vec3 along = glm::normalize(heading);
  return std::any_of(places.begin(), places.end(), [&](Vec3 place) {
    const Vec3 to = flat(place - at);
    const float ahead = glm::dot(to, along);
    return ahead > nearest && ahead < farthest && glm::length(to - along * ahead) < kRampLaneMetres;
  });
}

bool Autopilot::rampAhead(Vec3 at, Vec3 heading) const {
  return onLaneAhead(ramps_, at, heading, kRampAheadMinMetres, kRampAheadMetres);
}

bool Autopilot::boostAhead(Vec3 at, Vec3 heading) const {
  return onLaneAhead(boostPads_, at, heading, 0.0f, kBoostAheadMetres);
}

bool Autopilot::opponentBeside(Vec3 at, Vec3 heading) const {
  if (glm::length(heading) < 1e-3f) return false;
  const Vec3 along = glm::normalize(heading);
  return std::any_of(opponents_.begin(), opponents_.end(), [&](const Ref<EnemyController>& opponent) {
    if (!opponent) return false;
    const Vec3 to = flat(opponent->transform().position() - at);
    const float ahead = glm::dot(to, along);
    return glm::length(to) < kCrowdedMetres && glm::length(to - along * ahead) > kInLineMetres;
  });
}

void Autopilot::hold(Key key, bool down) {
  const std::size_t slot = key == Key::Up ? 0 : key == Key::Left ? 1 : key == Key::Right ? 2 : 3;
  if (held_[slot] == down) return;
  held_[slot] = down;
  InputInjector inject(world_.system<Input>());
  if (down) inject.keyDown(key);
  else inject.keyUp(key);
}

void Autopilot::releaseAll() {
  for (Key key : {Key::Up, Key::Left, Key::Right, Key::Down}) hold(key, false);
  stuckFor_ = backingOff_ = 0.0f;
}

}  // namespace hs
