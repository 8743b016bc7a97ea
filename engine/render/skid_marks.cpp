/*
 * Builds one mesh of ground quads from a ring of marks. Adding a mark fills the next slot, works
 * out its edges from its predecessor and sets a dirty flag; the mesh is rebuilt from the whole
 * ring when it is next asked for. Serial numbers tell whether the slot a mark points back to still
 * holds the mark it joined.
 */
#include "engine/render/skid_marks.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(SkidMarks);

SkidMarks::SkidMarks() {
  material.color = Color{0.08f, 0.08f, 0.08f, 0.8f};
  material.blend = BlendMode::Transparent;
}

void SkidMarks::reflect(Reflector& r) {
  r.field("maxMarks", maxMarks);
  r.field("width", width);
  r.field("groundOffset", groundOffset);
  r.field("material", material);
}

void SkidMarks::onEnable() { world().system<Renderer>().add(*this); }
void SkidMarks::onDisable() { world().system<Renderer>().remove(*this); }

int SkidMarks::addSkidMark(Vec3 position, Vec3 normal, float intensity, int previous) {
  if (marks_.empty()) marks_.resize(std::size_t(std::max(maxMarks, 1)));
  const int index = next_;
  // With 3 slots the indices run 0, 1, 2, 0: a full ring overwrites its oldest mark.
  next_ = (next_ + 1) % int(marks_.size());

  Mark m;
  // A zero normal cannot be normalised without giving NaN, so it counts as straight up.
  m.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : kUp;
  m.position = position + m.normal * groundOffset;
  m.intensity = std::clamp(intensity, 0.0f, 1.0f);
  m.serial = ++serial_;
  // An index from before a clear may be out of range or name an unwritten slot, and in a ring of
  // one slot `previous` is the very slot being replaced; such a mark starts a new strip.
  const bool joins = previous >= 0 && previous < int(marks_.size()) && previous != index && marks_[previous].serial != 0;
  if (joins) {
    Mark& p = marks_[previous];
    m.previous = previous;
    m.previousSerial = p.serial;
    Vec3 along = m.position - p.position;
    // A normal of (0, 1, 0) and a step along (0, 0, 1) give (1, 0, 0), so at width 0.3 the edges
    // lie 0.15 to each side in x.
    Vec3 side = glm::cross(m.normal, along);  // right of the way the wheel went
    if (glm::length(side) > 1e-5f) side = glm::normalize(side) * (width * 0.5f);
    else if (p.hasEdges) side = (p.right - p.left) * 0.5f;  // no way to tell: carry on as before
    else side = glm::normalize(glm::cross(m.normal, std::abs(m.normal.z) < 0.9f ? kForward : kRight)) * (width * 0.5f);
    m.left = m.position - side;
    m.right = m.position + side;
    m.hasEdges = true;
    if (!p.hasEdges) {  // the strip's first mark learns its direction from the second
      p.left = p.position - side;
      p.right = p.position + side;
      p.hasEdges = true;
    }
  }
  marks_[index] = m;
  dirty_ = true;
  return index;
}

// Emptying the ring makes the next mark size it from maxMarks again.
void SkidMarks::clear() {
  marks_.clear();
  next_ = 0;
  dirty_ = true;
}

bool SkidMarks::joined(const Mark& m) const {
  // In a ring of 3, the fourth mark puts serial 4 over serial 1; the second mark still remembers
  // 1, so its quad is dropped.
  return m.serial != 0 && m.previous >= 0 && marks_[m.previous].serial == m.previousSerial;
}

const Mesh& SkidMarks::mesh() {
  if (!dirty_) return mesh_;
  dirty_ = false;
  mesh_.vertices.clear();
  mesh_.indices.clear();
  for (const Mark& m : marks_) {
    if (!joined(m)) continue;
    const Mark& p = marks_[m.previous];
    // Each end keeps its own opacity, so a quad fades from one mark to the next; intensity 0.5
    // gives 128.
    auto alpha = [](float intensity) { return std::uint8_t(std::lround(intensity * 255.0f)); };
    std::array<std::uint8_t, 4> from{255, 255, 255, alpha(p.intensity)}, to{255, 255, 255, alpha(m.intensity)};
    auto base = std::uint32_t(mesh_.vertices.size());
    mesh_.vertices.push_back({p.left, p.normal, {0, 0}, from});
    mesh_.vertices.push_back({p.right, p.normal, {1, 0}, from});
    mesh_.vertices.push_back({m.right, m.normal, {1, 1}, to});
    mesh_.vertices.push_back({m.left, m.normal, {0, 1}, to});
    // Clockwise seen from above the ground.
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  mesh_.commit();
  return mesh_;
}

}  // namespace hs
