#include "engine/physics/static_ray_grid.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <cmath>

namespace hs {

namespace {
// Pieces set aside before the grid is laid out again; a level loading sets all of them aside.
constexpr std::size_t kMostAside = 16;
// Cells along the longer side of the track, and the smallest cell: a ground ray of a few
// metres then meets one or two cells.
constexpr int kMostCellsAlong = 128;
constexpr float kSmallestCell = 4;

bool overlap(Vec3 lowA, Vec3 highA, Vec3 lowB, Vec3 highB) {
  for (int i = 0; i < 3; ++i)
    if (lowA[i] > highB[i] || lowB[i] > highA[i]) return false;
  return true;
}

// The cell a coordinate falls in, clamped to the grid; anything not a number goes to the first.
int cellOf(float at, float origin, float size, int count) {
  const float cell = std::floor((at - origin) / size);
  if (!(cell >= 0)) return 0;
  return cell >= float(count - 1) ? count - 1 : int(cell);
}
}  // namespace

int StaticRayGrid::add(const btCollisionObject& object) {
  int slot = int(entries_.size());
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    entries_.emplace_back();
  }
  Entry& entry = entries_[std::size_t(slot)];
  entry = Entry{};
  entry.object = &object;
  bound(entry);
  setAside(slot);
  return slot;
}

// The cells may still list the slot; they skip it while it is free or set aside.
void StaticRayGrid::remove(int slot) {
  Entry& entry = entries_[std::size_t(slot)];
  if (entry.aside) std::erase(aside_, slot);
  entry = Entry{};
  free_.push_back(slot);
}

void StaticRayGrid::moved(int slot) {
  bound(entries_[std::size_t(slot)]);
  setAside(slot);
}

void StaticRayGrid::bound(Entry& entry) {
  btVector3 low, high;
  entry.object->getCollisionShape()->getAabb(entry.object->getWorldTransform(), low, high);
  entry.low = Vec3(low.x(), low.y(), low.z());
  entry.high = Vec3(high.x(), high.y(), high.z());
}

void StaticRayGrid::setAside(int slot) {
  Entry& entry = entries_[std::size_t(slot)];
  if (entry.aside) return;
  entry.aside = true;
  aside_.push_back(slot);
}

void StaticRayGrid::layOut() {
  for (int slot : aside_) entries_[std::size_t(slot)].aside = false;
  aside_.clear();
  columns_ = rows_ = 0;
  float lowX = kInfinity, lowZ = kInfinity, highX = -kInfinity, highZ = -kInfinity;
  for (const Entry& e : entries_) {
    if (!e.object) continue;
    lowX = std::min(lowX, e.low.x);
    lowZ = std::min(lowZ, e.low.z);
    highX = std::max(highX, e.high.x);
    highZ = std::max(highZ, e.high.z);
  }
  if (!(lowX <= highX && lowZ <= highZ)) return;  // nothing here, or bounds that are not numbers
  originX_ = lowX;
  originZ_ = lowZ;
  cellSize_ = std::max(kSmallestCell, std::max(highX - lowX, highZ - lowZ) / float(kMostCellsAlong));
  columns_ = int((highX - lowX) / cellSize_) + 1;
  rows_ = int((highZ - lowZ) / cellSize_) + 1;

  // Counted, then filled: every slot in each cell its bounds cover, in slot order.
  cellStart_.assign(std::size_t(columns_ * rows_ + 1), 0);
  auto eachCell = [&](const Entry& e, auto visit) {
    const int x0 = cellOf(e.low.x, originX_, cellSize_, columns_), x1 = cellOf(e.high.x, originX_, cellSize_, columns_);
    const int z0 = cellOf(e.low.z, originZ_, cellSize_, rows_), z1 = cellOf(e.high.z, originZ_, cellSize_, rows_);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) visit(z * columns_ + x);
  };
  for (const Entry& e : entries_)
    if (e.object) eachCell(e, [&](int cell) { ++cellStart_[std::size_t(cell + 1)]; });
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellSlots_.resize(std::size_t(cellStart_.back()));
  std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].object)
      eachCell(entries_[slot], [&](int cell) { cellSlots_[std::size_t(next[std::size_t(cell)]++)] = int(slot); });
}

void StaticRayGrid::offer(Entry& entry, Vec3 low, Vec3 high, std::vector<const btCollisionObject*>& crossed) {
  if (entry.seen == query_) return;
  entry.seen = query_;
  if (overlap(entry.low, entry.high, low, high)) crossed.push_back(entry.object);
}

void StaticRayGrid::cross(Vec3 from, Vec3 to, std::vector<const btCollisionObject*>& crossed) {
  if (aside_.size() > kMostAside) layOut();
  ++query_;
  const Vec3 rayLow = glm::min(from, to), rayHigh = glm::max(from, to);
  for (int slot : aside_) offer(entries_[std::size_t(slot)], rayLow, rayHigh, crossed);
  if (columns_ == 0) return;
  const int x0 = cellOf(rayLow.x, originX_, cellSize_, columns_), x1 = cellOf(rayHigh.x, originX_, cellSize_, columns_);
  const int z0 = cellOf(rayLow.z, originZ_, cellSize_, rows_), z1 = cellOf(rayHigh.z, originZ_, cellSize_, rows_);
  auto inCells = [](const Entry& e) { return e.object && !e.aside; };
  // A long ray over much of the grid is cheaper tested against every piece.
  if (std::size_t(x1 - x0 + 1) * std::size_t(z1 - z0 + 1) > entries_.size()) {
    for (Entry& e : entries_)
      if (inCells(e)) offer(e, rayLow, rayHigh, crossed);
    return;
  }
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int cell = z * columns_ + x;
      for (int i = cellStart_[std::size_t(cell)]; i < cellStart_[std::size_t(cell + 1)]; ++i)
        if (Entry& e = entries_[std::size_t(cellSlots_[std::size_t(i)])]; inCells(e)) offer(e, rayLow, rayHigh, crossed);
    }
}

}  // namespace hs
