#pragma once
// The static solid colliders on a grid over the ground plane, for rays. Each car casts its
// ground ray every step, a few metres down onto a track of a few hundred pieces; a bounding-
// volume tree (the broad phase's, or one of their own) walked some sixty nodes for the four
// pieces such a ray meets, where a grid cell lists them directly. Rays never hit triggers, so
// triggers are not kept here.
//
// Pieces added or moved since the grid was laid out are kept aside and tested one by one, and
// the grid is laid out again once there are many of them (a level has just loaded), so a
// piece the game keeps moving costs a ray one test, not a new grid.

#include "engine/math/math.h"

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace hs {

class StaticRayGrid {
 public:
  // A slot that stays the object's until it is removed. The object stays where it is until it
  // is moved() or removed.
  int add(const btCollisionObject& object);
  void remove(int slot);
  void moved(int slot);

  // Appends to `crossed`, once each, every object whose bounds may meet the segment from..to.
  void cross(Vec3 from, Vec3 to, std::vector<const btCollisionObject*>& crossed);

 private:
  struct Entry {
    const btCollisionObject* object = nullptr;  // null in a free slot
    Vec3 low{0.0f}, high{0.0f};
    bool aside = false;       // added or moved since the grid was laid out: not in its cells
    std::uint32_t seen = 0;   // the last query that offered it
  };

  void bound(Entry& entry);
  void setAside(int slot);
  void layOut();
  void offer(Entry& entry, Vec3 low, Vec3 high, std::vector<const btCollisionObject*>& crossed);

  std::vector<Entry> entries_;
  std::vector<int> free_;     // slots to reuse
  std::vector<int> aside_;    // slots not in the cells
  // The cells, row by row along z: cell c lists slots cellSlots_[cellStart_[c] .. cellStart_[c + 1]).
  std::vector<int> cellStart_;
  std::vector<int> cellSlots_;
  float originX_ = 0, originZ_ = 0, cellSize_ = 1;
  int columns_ = 0, rows_ = 0;
  std::uint32_t query_ = 0;
};

}  // namespace hs
