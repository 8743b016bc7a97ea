#pragma once
// Where a thing is drawn this frame: its Transform's pose, carried along by the physics body
// it rides on when that body is drawn between steps. Everything that shows the world (meshes,
// cameras, particles' emitters, labels in the scene) reads poses through here, so that a car,
// its parts and what follows it move together.

#include "engine/math/math.h"
#include "engine/physics/pose.h"

namespace hs {

class Transform;

Pose drawnPose(const Transform& t);
Mat4 drawnMatrix(const Transform& t);  // the world matrix, scale included

}  // namespace hs
