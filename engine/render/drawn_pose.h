#pragma once
// Where a thing is drawn this frame: its Transform's pose, carried along by the physics body
// it rides on when that body is drawn between steps. Everything that shows the world (meshes,
// cameras, particles' emitters, labels in the scene) reads poses through here, so that a car,
// its parts and what follows it move together.

#include "engine/math/math.h"
#include "engine/physics/drawn_shifts.h"
#include "engine/physics/pose.h"

namespace hs {

class Transform;
class World;

// For many look-ups in one go (a frame's meshes); good until something moves.
DrawnShifts drawnShifts(World& world);
// One look-up.
Pose drawnPose(const Transform& t);

}  // namespace hs
