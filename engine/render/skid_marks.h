#pragma once
// Tyre marks on the ground: a ring buffer of marks, each joined to the one before it in its
// strip by a quad lying on the ground. When the buffer is full the oldest mark makes way,
// and the quad that led to it goes with it.
//
// A wheel keeps the index addSkidMark returned and hands it back as `previous` for its next
// mark; -1 starts a new strip (the wheel left the ground or stopped sliding).

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstdint>
#include <vector>

namespace hs {

class SkidMarks : public Component {
  HS_COMPONENT(SkidMarks)
 public:
  SkidMarks();

  int maxMarks = 2048;  // read when the first mark is added
  float width = 0.3f;
  float groundOffset = 0.02f;   // along the normal, so marks never fight the ground for depth
  MaterialProperties material;  // dark and transparent unless set

  // Returns the new mark's index. Intensity 0..1 scales the mark's opacity.
  int addSkidMark(Vec3 position, Vec3 normal, float intensity, int previous);
  void clear();
  // Quads for every joined pair of marks still in the buffer, rebuilt when marks changed.
  const Mesh& mesh();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Mark {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 left{0.0f}, right{0.0f};  // edges across the strip, once it has a direction
    bool hasEdges = false;
    float intensity = 0.0f;
    int previous = -1;
    std::uint64_t serial = 0;          // 0 for a slot never written
    std::uint64_t previousSerial = 0;  // the mark `previous` held when this one joined it
  };
  bool joined(const Mark& m) const;

  std::vector<Mark> marks_;
  int next_ = 0;
  std::uint64_t serial_ = 0;
  Mesh mesh_;
  bool dirty_ = false;
};

}  // namespace hs
