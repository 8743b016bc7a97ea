#pragma once
// The layout pass: places every active element of a root canvas's tree, from the canvas down,
// and lists the tree's graphics in drawing order (depth first, children over parents), each
// told what the canvas groups above it impose.

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/ui_geometry.h"

#include <vector>

namespace hs::ui {

class Canvas;
class Graphic;

// `toScreen` maps the canvas's units to screen pixels: its own map, or a world canvas's.
void layoutCanvas(Canvas& canvas, const Mat3& toScreen, Vec2 screenSize, std::vector<Ref<Graphic>>& drawOrder);

}  // namespace hs::ui
