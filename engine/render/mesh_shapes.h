#pragma once
// Procedural shapes for level geometry. Each is centred on the origin inside a box of the
// given size (x width, y height, z depth) unless said otherwise; texture coordinates run
// 0..1 across each face.

#include "engine/render/mesh.h"

#include <span>

namespace hs {

// With a texture scale, each face's texture coordinates are metres from its lower left corner
// over textureScale instead, so boxes of any size show their texture at one size.
Mesh makeBox(Vec3 size, float textureScale);
Mesh makeBox(Vec3 size);
// A ramp inside the box: the slope climbs from the bottom front edge (-z) to the top back
// edge (+z), with a vertical back face.
Mesh makeWedge(Vec3 size);
// Upright (axis y) with caps; size.x and size.z are the diameters. At least 3 segments.
Mesh makeCylinder(Vec3 size, int segments);
// An ellipsoid with `segments` around and half as many from pole to pole. At least 3.
Mesh makeSphere(Vec3 size, int segments);
// A single quad in the xz plane facing up.
Mesh makePlane(Vec2 size);

// A cross-section swept along a path, as for a track: profile points are (x right, y up) in
// the frame of each path point, whose forward follows the path and whose up is the given up
// (world up when `ups` is empty). A profile drawn left to right faces up; each profile
// segment is shaded flat across and smooth along the path. u runs along the profile and v
// along the path, both in metres. Throws std::invalid_argument for fewer than two profile or
// path points, or when `ups` is neither empty nor one per path point.
Mesh makeStrip(std::span<const Vec2> profile, std::span<const Vec3> path, std::span<const Vec3> ups = {});

}  // namespace hs
