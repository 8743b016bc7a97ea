#pragma once
// The visible part of a filled image (a progress bar, a radial timer) as a triangle fan in the
// unit square, (0,0) bottom-left, so the clipped geometry maps straight onto the image's
// rectangle and texture.

#include "engine/math/math.h"

#include <span>
#include <string_view>
#include <vector>

namespace hs::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
std::span<const std::string_view> enumNames(FillMethod);

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left, sweeping about the centre.
// Empty for amount <= 0; the whole square for amount >= 1.
std::vector<Vec2> fillFan(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace hs::ui
