/*
 * Flies its own object by keyboard and mouse and adjusts a camera's field of view. onEnable()
 * clears the velocity and copies the main camera's pose; update() then eases the velocity towards
 * the held keys, moves, turns, sets the pointer lock and zooms; onDisable() releases the pointer.
 */
#include "game/props/FreeCamera.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(FreeCamera);

namespace {

float axis(const Input& in, Key positive, Key positiveAlt, Key negative, Key negativeAlt) {
  // Two keys for one direction count once, and opposite directions held together cancel to 0.
  return float(in.held(positive) || in.held(positiveAlt)) - float(in.held(negative) || in.held(negativeAlt));
}

}  // namespace

void FreeCamera::reflect(Reflector& r) {
  r.field("MoveSpeed", MoveSpeed, Range{0, 1000});
  r.field("MoveAccelerationSpeed", MoveAccelerationSpeed, Range{0, 10000});
  r.field("RotateSpeed", RotateSpeed, Range{0, 100});
  r.action("Toggle", &FreeCamera::Toggle);
}

void FreeCamera::onEnable() {
  Velocity = Vec3(0.0f);
  Camera* own = getComponent<Camera>();
  Camera* player = world().system<Renderer>().mainCamera();
  // With no main camera, or when it is this object's own, there is no other view to copy and the
  // pose stays.
  if (!player || player == own) return;
  transform().setPositionAndRotation(player->transform().position(), player->transform().rotation());
  if (own) own->fieldOfView = player->fieldOfView;
}

void FreeCamera::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

void FreeCamera::update() {
  const Input& in = world().system<Input>();
  // At the default 2 and a 0.02 s frame the step is 0.04, so reaching 0.5 from rest takes 13
  // frames.
  const float step = MoveAccelerationSpeed * world().time().deltaTime;
  const float vertical = axis(in, Key::W, Key::Up, Key::S, Key::Down);
  const float horizontal = axis(in, Key::D, Key::Right, Key::A, Key::Left);
  // E wins when both keys are held.
  const float lift = in.held(Key::E) ? 1.0f : in.held(Key::Q) ? -1.0f : 0.0f;
  Velocity.z = moveTowards(Velocity.z, vertical * MoveSpeed, step);
  Velocity.x = moveTowards(Velocity.x, horizontal * MoveSpeed, step);
  Velocity.y = moveTowards(Velocity.y, lift * MoveSpeed * 0.3f, step);

  Transform& t = transform();
  // Per frame, not per second: the speed is tuned in metres a frame.
  t.setPosition(t.position() + t.transformDirection(Velocity));
  const Vec2 pointer = in.pointerPosition();
  MousePos = Vec3(pointer, 0.0f);

  // The pointer's y grows downwards: moving it up turns the view up, about the camera's left.
  const Vec2 moved = in.pointerMovement();
  t.rotate(Vec3(-1, 0, 0), -moved.y * RotateSpeed);
  t.rotate(Vec3(0, 1, 0), moved.x * RotateSpeed);
  // Pitch and yaw turns combined can build up roll; zeroing z keeps the horizon level.
  Vec3 euler = t.eulerAngles();
  t.setEulerAngles({euler.x, euler.y, 0.0f});

  Renderer& renderer = world().system<Renderer>();
  if (platform::Window* window = renderer.window()) {
    const bool locked = !in.held(Key::LeftAlt);
    if (window->cursorLocked() != locked) window->setCursorLocked(locked);
  }
  // The overlay's fly camera zooms itself; one put on the player's camera zooms that.
  Camera* camera = getComponent<Camera>();
  if (!camera) camera = renderer.mainCamera();
  if (camera)
    camera->fieldOfView = std::clamp(camera->fieldOfView + in.wheel().y, kMinFieldOfView, kMaxFieldOfView);
}

void FreeCamera::onDisable() {
  // update() no longer runs once this is disabled, so a lock left on here would not be lifted by
  // it.
  if (platform::Window* window = world().system<Renderer>().window(); window && window->cursorLocked())
    window->setCursorLocked(false);
}

}  // namespace hs
