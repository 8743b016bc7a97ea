#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hs {

namespace {

// Which way is right and which is up on a face that looks along an axis, so that its image
// shows upright and unmirrored from outside: up is world up on the sides and forward on the
// top and bottom; right follows from the viewer's forward, -n.
struct FaceFrame {
  Vec3 right, up;
};
FaceFrame faceFrame(Vec3 n) {
  Vec3 up = n.y != 0.0f ? kForward : kUp;
  return {glm::cross(up, -n), up};
}
// Where a point of that face of the box of half size h falls in the image.
Vec2 faceUv(Vec3 p, Vec3 n, Vec3 h) {
  FaceFrame f = faceFrame(n);
  return {(glm::dot(p, f.right) / glm::dot(glm::abs(f.right), h) + 1.0f) * 0.5f,
          (glm::dot(p, f.up) / glm::dot(f.up, h) + 1.0f) * 0.5f};
}

// Collects vertices and faces; faces are wound from the side they face, so no shape has
// to get its index order right by hand.
class MeshBuilder {
 public:
  std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.vertices.push_back({position, normal, uv, {255, 255, 255, 255}});
    return std::uint32_t(mesh_.vertices.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const auto& v = mesh_.vertices;
    Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // Corners in order around the quad.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
  }
  // Smooth faces face the way their corners' normals do on average.
  void smoothTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_.vertices;
    triangle(a, b, c, v[a].normal + v[b].normal + v[c].normal);
  }
  void smoothQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    const auto& v = mesh_.vertices;
    quad(a, b, c, d, v[a].normal + v[b].normal + v[c].normal + v[d].normal);
  }
  // A face of the box of half size h, facing along an axis.
  void boxFace(Vec3 n, Vec3 h, float textureScale = 0.0f) {
    FaceFrame f = faceFrame(n);
    Vec3 c = n * glm::dot(glm::abs(n), h);
    const float halfRight = glm::dot(glm::abs(f.right), h), halfUp = glm::dot(f.up, h);
    Vec3 r = f.right * halfRight, u = f.up * halfUp;
    Vec2 uv = textureScale > 0.0f ? Vec2(halfRight, halfUp) * (2.0f / textureScale) : Vec2(1.0f);
    quad(vertex(c - r - u, n, {0, 0}), vertex(c + r - u, n, {uv.x, 0}), vertex(c + r + u, n, uv),
         vertex(c - r + u, n, {0, uv.y}), n);
  }
  // A flat quad from four corner positions, with uvs (0,0) (1,0) (1,1) (0,1).
  void flatQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    quad(vertex(p0, normal, {0, 0}), vertex(p1, normal, {1, 0}), vertex(p2, normal, {1, 1}),
         vertex(p3, normal, {0, 1}), normal);
  }
  Mesh finish() {
    mesh_.commit();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

}  // namespace

Mesh makeBox(Vec3 size, float textureScale) {
  MeshBuilder b;
  for (Vec3 n : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) b.boxFace(n, size * 0.5f, textureScale);
  return b.finish();
}

Mesh makeBox(Vec3 size) { return makeBox(size, 0.0f); }

Mesh makeWedge(Vec3 size) {
  MeshBuilder b;
  Vec3 h = size * 0.5f;
  b.boxFace(-kUp, h);
  b.boxFace(kForward, h);
  Vec3 slope = glm::normalize(Vec3(0.0f, size.z, -size.y));
  b.flatQuad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, slope);
  for (Vec3 n : {kRight, -kRight}) {
    float x = h.x * n.x;
    auto corner = [&](Vec3 p) { return b.vertex(p, n, faceUv(p, n, h)); };
    b.triangle(corner({x, -h.y, -h.z}), corner({x, -h.y, h.z}), corner({x, h.y, h.z}), n);
  }
  return b.finish();
}

Mesh makeCylinder(Vec3 size, int segments) {
  segments = std::max(segments, 3);
  MeshBuilder b;
  Vec3 h = size * 0.5f;
  auto rim = [&](int i) {
    float a = 2.0f * kPi * float(i) / float(segments);
    return Vec2(std::cos(a), std::sin(a));
  };
  // The side repeats its first column at the seam so that u can run 0..1.
  for (int i = 0; i <= segments; ++i) {
    Vec2 c = rim(i);
    Vec3 n = glm::normalize(Vec3(c.x / h.x, 0.0f, c.y / h.z));
    float u = float(i) / float(segments);
    std::uint32_t lo = b.vertex({c.x * h.x, -h.y, c.y * h.z}, n, {u, 0});
    b.vertex({c.x * h.x, h.y, c.y * h.z}, n, {u, 1});
    if (i > 0) b.smoothQuad(lo - 2, lo, lo + 1, lo - 1);
  }
  // Each cap is a fan from its first rim corner: texture coordinates and the normal are the same
  // across a flat cap whichever way it is cut, and this way takes the fewest corners and
  // triangles, which is what a software rasteriser pays for.
  for (float side : {-1.0f, 1.0f}) {
    Vec3 n = kUp * side;
    std::uint32_t first = 0;
    for (int i = 0; i < segments; ++i) {
      Vec2 c = rim(i);
      // Unmirrored from outside: the bottom's image runs the other way along z.
      std::uint32_t v = b.vertex({c.x * h.x, h.y * side, c.y * h.z}, n, Vec2(c.x, c.y * side) * 0.5f + 0.5f);
      if (i == 0) first = v;
      if (i >= 2) b.triangle(first, v - 1, v, n);
    }
  }
  return b.finish();
}

Mesh makeSphere(Vec3 size, int segments) {
  segments = std::max(segments, 3);
  const int rings = std::max(segments / 2, 2);
  MeshBuilder b;
  Vec3 r = size * 0.5f;
  const int columns = segments + 1;  // the seam column repeats the first
  for (int ring = 0; ring <= rings; ++ring) {
    float theta = kPi * float(ring) / float(rings);
    for (int i = 0; i < columns; ++i) {
      float phi = 2.0f * kPi * float(i) / float(segments);
      Vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      b.vertex(unit * r, glm::normalize(unit / r), {float(i) / float(segments), 1.0f - float(ring) / float(rings)});
    }
  }
  auto at = [columns](int ring, int i) { return std::uint32_t(ring * columns + i); };
  for (int ring = 0; ring < rings; ++ring) {
    for (int i = 0; i < segments; ++i) {
      std::uint32_t a = at(ring, i), bb = at(ring, i + 1), c = at(ring + 1, i + 1), d = at(ring + 1, i);
      // At the poles a quad has two corners in one place: keep its one real triangle.
      if (ring == 0) b.smoothTriangle(a, c, d);
      else if (ring == rings - 1) b.smoothTriangle(a, bb, c);
      else b.smoothQuad(a, bb, c, d);
    }
  }
  return b.finish();
}

Mesh makePlane(Vec2 size) {
  MeshBuilder b;
  Vec2 h = size * 0.5f;
  b.flatQuad({-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, kUp);
  return b.finish();
}

Mesh makeStrip(std::span<const Vec2> profile, std::span<const Vec3> path, std::span<const Vec3> ups) {
  if (profile.size() < 2) throw std::invalid_argument("strip mesh: the profile needs at least two points");
  if (path.size() < 2) throw std::invalid_argument("strip mesh: the path needs at least two points");
  if (!ups.empty() && ups.size() != path.size())
    throw std::invalid_argument("strip mesh: " + std::to_string(ups.size()) + " up vectors for " +
                                std::to_string(path.size()) + " path points");

  struct Frame {
    Vec3 origin, right, up;
    float distance;  // along the path so far
  };
  std::vector<Frame> frames(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    Vec3 ahead = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    Vec3 forward = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : kForward;
    Vec3 up = projectOnPlane(ups.empty() ? kUp : ups[i], forward);
    up = glm::length(up) > 1e-6f ? glm::normalize(up) : upOf(lookRotation(forward));
    float distance = i == 0 ? 0.0f : frames[i - 1].distance + glm::length(path[i] - path[i - 1]);
    frames[i] = {path[i], glm::cross(up, forward), up, distance};
  }

  MeshBuilder b;
  float across = 0.0f;  // profile length so far
  for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
    Vec2 p0 = profile[j], p1 = profile[j + 1];
    Vec2 d = p1 - p0;
    float length = glm::length(d);
    if (length <= 0.0f) continue;
    Vec2 n2(-d.y / length, d.x / length);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      Vec3 n = f.right * n2.x + f.up * n2.y;
      std::uint32_t v0 = b.vertex(f.origin + f.right * p0.x + f.up * p0.y, n, {across, f.distance});
      b.vertex(f.origin + f.right * p1.x + f.up * p1.y, n, {across + length, f.distance});
      if (i > 0) b.smoothQuad(previous, previous + 1, v0 + 1, v0);
      previous = v0;
    }
    across += length;
  }
  return b.finish();
}

}  // namespace hs
