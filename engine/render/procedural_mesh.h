#pragma once
// A mesh described by a shape and its parameters, as content writes it on a MeshRenderer:
// {"shape": "Cylinder", "size": [2, 4, 2]} or, for a track piece, {"shape": "Strip",
// "profile": [[x, y], ...], "path": [[x, y, z], ...], "ups": [...]}.

#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace hs {

class Reflector;

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Plane, Strip };

inline std::span<const std::string_view> enumNames(MeshShape) {
  static constexpr std::array<std::string_view, 6> names{"Box", "Wedge", "Cylinder", "Sphere", "Plane", "Strip"};
  return names;
}

struct ProceduralMesh {
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};     // the shape's box; a plane uses x and z
  int segments = 0;    // around cylinders and spheres; 0 follows the quality level
  float textureScale = 0.0f;  // Box: metres one texture repeat covers; 0: once per face
  std::vector<Vec2> profile;  // Strip: the cross-section (see makeStrip)
  std::vector<Vec3> path;     // Strip: the centre line
  std::vector<Vec3> ups;      // Strip: up at each path point; empty for world up

  void reflect(Reflector& r);
  // Segments actually used: the explicit count, or the quality level's.
  int segmentsAt(QualityLevel quality) const;
  // Throws std::invalid_argument for a strip that cannot be built.
  Mesh build(QualityLevel quality) const;
};

}  // namespace hs
