#pragma once
// Where a world-space canvas shows on the screen: the projective map from its canvas units to
// screen pixels through a camera, for the layout pass to place its tree with.

#include "engine/ui/ui_geometry.h"

#include <optional>

namespace hs {
class Camera;
}

namespace hs::ui {

class Canvas;

// None when any corner of the canvas is not in front of the camera's near plane: such a
// canvas is not drawn, rather than drawn folded through the eye.
std::optional<Mat3> worldCanvasToScreen(const Canvas& canvas, const Camera& camera, Vec2 screenSize);
// Distance from the camera's eye to the canvas's centre, for drawing the far ones first.
float worldCanvasDistance(const Canvas& canvas, const Camera& camera);

}  // namespace hs::ui
