/*
 * Holds one car's customisation state as plain values, with a reflect method that pairs each
 * member with its field name. Three groups make it up: the lists of options and upgrade steps, the
 * choice made in each category, and the level reached on each upgrade track. A default record has
 * empty lists, zero choices and levels, and nothing unlocked.
 */
#pragma once
// A car's customisation file: the car asset's lists, choices and upgrade levels.

#include "engine/content/reflect.h"
#include "game/state/CustomisationItems.h"

#include <vector>

namespace hs {

struct DataToSave {
  int PR_value = 0;
  int bluePrints_Collected = 0;
  int collectedfromRace = 0;
  bool isUnlocked = false;
  std::vector<spilerInfo> spoilersData;
  // This list and most of the option lists below share one element type, PricedOption, under
  // different aliases. The compiler therefore accepts a mix-up between, say, wheels and neons;
  // only spoilers and paints have types of their own.
  std::vector<Wheel> wheelsData;
  std::vector<Neon> neonData;
  std::vector<Camber> camberData;
  std::vector<Paint> paintData;
  std::vector<Roof_Scope> roofScopeData;
  std::vector<WindowsTint> windowsTintData;
  std::vector<Suspension> suspensionData;
  std::vector<NoPlates> noPlatesData;
  std::vector<Decals> decalsData;
  // The four step lists also share a type, UpgradeStep, so they too can be swapped without a
  // compile error.
  std::vector<Speed> speedData;
  std::vector<Acceleration> accelerationData;
  std::vector<Braking> brakingData;
  std::vector<Handling> handlingData;
  int selectedSpoiler = 0;
  int selectedWheel = 0;
  int selectedNeon = 0;
  int selectedCamber = 0;
  int selectedPaint = 0;
  int selectedRoofScope = 0;
  int selectedwindowsTint = 0;
  int selectedSuspension = 0;
  int selectedCarInterior = 0;  // no car asset has one: stays as read
  int selectedNoPlate = 0;
  int selectedDecals = 0;
  int selectedBodyKit = 0;      // no car asset has one: stays as read
  // Handling comes before braking here, while the step lists above have braking first; match these
  // by name, not by position.
  int SpeedUpgrade = 0;
  int AccelerationUpgrade = 0;
  int HandlingUpgrade = 0;
  int BrakingUpgrade = 0;

  // A member added to the struct also needs a line here, or the reflector does not see it. The
  // names are spelled as the members are, including the lower-case w in "selectedwindowsTint".
  void reflect(Reflector& r) {
    r.field("PR_value", PR_value);
    r.field("bluePrints_Collected", bluePrints_Collected);
    r.field("collectedfromRace", collectedfromRace);
    r.field("isUnlocked", isUnlocked);
    r.field("spoilersData", spoilersData);
    r.field("wheelsData", wheelsData);
    r.field("neonData", neonData);
    r.field("camberData", camberData);
    r.field("paintData", paintData);
    r.field("roofScopeData", roofScopeData);
    r.field("windowsTintData", windowsTintData);
    r.field("suspensionData", suspensionData);
    r.field("noPlatesData", noPlatesData);
    r.field("decalsData", decalsData);
    r.field("speedData", speedData);
    r.field("accelerationData", accelerationData);
    r.field("brakingData", brakingData);
    r.field("handlingData", handlingData);
    r.field("selectedSpoiler", selectedSpoiler);
    r.field("selectedWheel", selectedWheel);
    r.field("selectedNeon", selectedNeon);
    r.field("selectedCamber", selectedCamber);
    r.field("selectedPaint", selectedPaint);
    r.field("selectedRoofScope", selectedRoofScope);
    r.field("selectedwindowsTint", selectedwindowsTint);
    r.field("selectedSuspension", selectedSuspension);
    r.field("selectedCarInterior", selectedCarInterior);
    r.field("selectedNoPlate", selectedNoPlate);
    r.field("selectedDecals", selectedDecals);
    r.field("selectedBodyKit", selectedBodyKit);
    r.field("SpeedUpgrade", SpeedUpgrade);
    r.field("AccelerationUpgrade", AccelerationUpgrade);
    r.field("HandlingUpgrade", HandlingUpgrade);
    r.field("BrakingUpgrade", BrakingUpgrade);
  }
};

}  // namespace hs
