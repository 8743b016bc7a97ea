/*
 * Turns a shape description into a mesh: reflect() binds its fields to content, and build() passes
 * them to the matching maker, asking segmentsAt() for round shapes only, so quality changes
 * nothing but cylinders and spheres.
 */
#include "engine/render/procedural_mesh.h"

#include "engine/content/reflect.h"
#include "engine/render/mesh_shapes.h"

namespace hs {

void ProceduralMesh::reflect(Reflector& r) {
  r.field("shape", shape);
  r.field("size", size);
  r.field("segments", segments);
  r.field("textureScale", textureScale);
  r.field("profile", profile);
  r.field("path", path);
  r.field("ups", ups);
}

int ProceduralMesh::segmentsAt(QualityLevel quality) const {
  // An explicit count wins at every quality level; the makers raise 1 or 2 to 3.
  if (segments > 0) return segments;
  // Round shapes are where triangles go; the software renderer pays for each one.
  switch (quality) {
    case QualityLevel::Low: return 10;
    case QualityLevel::Medium: return 16;
    case QualityLevel::High: return 24;
  }
  return 16;
}

Mesh ProceduralMesh::build(QualityLevel quality) const {
  switch (shape) {
    case MeshShape::Box: return makeBox(size, textureScale);
    case MeshShape::Wedge: return makeWedge(size);
    case MeshShape::Cylinder: return makeCylinder(size, segmentsAt(quality));
    case MeshShape::Sphere: return makeSphere(size, segmentsAt(quality));
    case MeshShape::Plane: return makePlane(Vec2(size.x, size.z));
    case MeshShape::Strip: return makeStrip(profile, path, ups);
  }
  // Reached only by a shape value outside the enum.
  return makeBox(size);
}

}  // namespace hs
