#pragma once
// One way to reach a customisation list by its kind, in a car asset or in its saved record
// (both name the fields alike): the list's choice and its entries. Texture shares paint's
// choice and entries; its own entries start at kPaintColours.

#include "game/garage/modType.h"

namespace vantor::garage {

// Calls fn(choice, entries) for the list of kind `m` of `record`.
template <class Record, class Fn> decltype(auto) withList(Record& record, modType m, Fn&& fn) {
  switch (m) {
    case modType::spoiler: return fn(record.selectedSpoiler, record.spoilersData);
    case modType::wheels: return fn(record.selectedWheel, record.wheelsData);
    case modType::neon: return fn(record.selectedNeon, record.neonData);
    case modType::camber: return fn(record.selectedCamber, record.camberData);
    case modType::roofscope: return fn(record.selectedRoofScope, record.roofScopeData);
    case modType::windowstint: return fn(record.selectedwindowsTint, record.windowsTintData);
    case modType::suspension: return fn(record.selectedSuspension, record.suspensionData);
    case modType::noplate: return fn(record.selectedNoPlate, record.noPlatesData);
    case modType::decals: return fn(record.selectedDecals, record.decalsData);
    case modType::paint:
    case modType::texture: break;
  }
  return fn(record.selectedPaint, record.paintData);
}

// Where item `i` of a list's screen sits among the list's entries.
inline int entryOfItem(modType m, int i) { return m == modType::texture ? i + kPaintColours : i; }

}  // namespace vantor::garage
