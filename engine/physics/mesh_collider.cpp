/*
 * Turns vertices and index triples into the Bullet shape a collider simulates with: a convex hull,
 * a triangle mesh, or an empty shape when there is nothing usable. Setters end in shapeChanged(),
 * and buildShape() bakes the given scale into the coordinates, so a new scale needs a new shape.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(MeshCollider);

namespace {

std::vector<btScalar> scaledCoordinates(const std::vector<Vec3>& vertices, Vec3 scale) {
  std::vector<btScalar> out;
  out.reserve(vertices.size() * 3);
  for (Vec3 v : vertices)
    for (int i = 0; i < 3; ++i) out.push_back(v[i] * scale[i]);
  return out;
}

// The arrays Bullet reads the triangles from; they must outlive the shape, so the shape owns
// them (as its first base, built before the shape reads them).
struct TriangleStorage {
  // Members initialise in declaration order, so mesh must stay declared last: it keeps data()
  // pointers into the two arrays, which must not be resized afterwards. Six indices make 6 / 3 = 2
  // triangles.
  TriangleStorage(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices, Vec3 scale)
      : coordinates(scaledCoordinates(vertices, scale)),
        triangles(indices.begin(), indices.end()),
        mesh(int(triangles.size() / 3), triangles.data(), 3 * sizeof(int), int(vertices.size()),
             coordinates.data(), 3 * sizeof(btScalar)) {}
  std::vector<btScalar> coordinates;
  std::vector<int> triangles;
  btTriangleIndexVertexArray mesh;
};

class TriangleMeshShape final : private TriangleStorage, public btBvhTriangleMeshShape {
 public:
  TriangleMeshShape(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices, Vec3 scale)
      : TriangleStorage(vertices, indices, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

}  // namespace

// Both arrays are replaced before shapeChanged(), so a shape built from then on never pairs new
// indices with old vertices.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

void MeshCollider::setConvex(bool on) {
  convex_ = on;
  shapeChanged();
}

void MeshCollider::reflect(Reflector& r) {
  Collider::reflect(r);
  r.field("vertices", vertices_, Range::within(kMaxContentDistance));
  r.field("indices", indices_);
  r.field("convex", convex_);
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(Vec3 scale) {
  // Empty until given a mesh, as when added from code and filled after.
  if (vertices_.empty() && indices_.empty()) return std::make_unique<btEmptyShape>();
  if (convex_) {
    std::vector<btScalar> points = scaledCoordinates(vertices_, scale);
    // Bullet copies the points into the hull, so the local array may go when this returns, unlike
    // the arrays under a triangle mesh.
    auto hull = std::make_unique<btConvexHullShape>(points.data(), int(vertices_.size()), 3 * sizeof(btScalar));
    hull->optimizeConvexHull();
    return hull;
  }
  // With 4 vertices, indices 0 to 3 pass; a 4 would read past the coordinates. An empty list
  // passes too, hence its own test below.
  bool inRange = std::all_of(indices_.begin(), indices_.end(), [&](std::uint32_t i) { return i < vertices_.size(); });
  if (indices_.empty() || indices_.size() % 3 != 0 || !inRange) {
    log::error("{}: MeshCollider: indices must be whole triangles of existing vertices ({} indices, {} vertices)",
               gameObject().path(), indices_.size(), vertices_.size());
    return std::make_unique<btEmptyShape>();
  }
  return std::make_unique<TriangleMeshShape>(vertices_, indices_, scale);
}

}  // namespace hs
