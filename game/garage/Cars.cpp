/*
 * Ties each member of a car's data asset to a content name and gives the plain numbers a permitted
 * range. There is no behaviour beyond that: other code works on the values, and the names and
 * ranges here are the contract with stored content.
 */
#include "game/garage/Cars.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"

namespace vantor::garage {

HS_REGISTER_ASSET(Cars);

void Cars::reflect(hs::Reflector& r) {
  // For counters, chosen options and upgrade levels: zero is valid, a negative is not. No range
  // here is tied to the length of an option list, so code that uses a choice as an index has to
  // check it against that list.
  const hs::Range count = hs::Range::nonNegative();
  // One ceiling serves every stat bar end and factor, not only the speeds.
  const hs::Range stat = hs::Range::nonNegative(hs::kMaxContentSpeed);
  r.field("car_Name", car_Name);
  r.field("PR_value", PR_value, count);
  r.field("bluePrints_Collected", bluePrints_Collected, count);
  r.field("collectedfromRace", collectedfromRace, count);
  r.field("bluePrintToUnlock", bluePrintToUnlock, count);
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
  r.field("yPos_Value", yPos_Value, hs::Range::within(10));
  r.field("xRot_Values", xRot_Values, hs::Range::within(90));
  r.field("speedData", speedData);
  r.field("accelerationData", accelerationData);
  r.field("brakingData", brakingData);
  r.field("handlingData", handlingData);
  r.field("selectedSpoiler", selectedSpoiler, count);
  r.field("selectedWheel", selectedWheel, count);
  r.field("selectedNeon", selectedNeon, count);
  r.field("selectedCamber", selectedCamber, count);
  r.field("selectedPaint", selectedPaint, count);
  r.field("selectedRoofScope", selectedRoofScope, count);
  // The lower-case w is part of the stored name; changing it would part the field from content
  // written with it.
  r.field("selectedwindowsTint", selectedwindowsTint, count);
  r.field("selectedSuspension", selectedSuspension, count);
  r.field("selectedNoPlate", selectedNoPlate, count);
  r.field("selectedDecals", selectedDecals, count);
  r.field("SpeedUpgrade", SpeedUpgrade, count);
  r.field("AccelerationUpgrade", AccelerationUpgrade, count);
  r.field("HandlingUpgrade", HandlingUpgrade, count);
  r.field("BrakingUpgrade", BrakingUpgrade, count);
  r.field("start_Speed", start_Speed, stat);
  r.field("max_Speed", max_Speed, stat);
  r.field("start_Acceleration", start_Acceleration, stat);
  r.field("max_Acceleration", max_Acceleration, stat);
  r.field("start_Handling", start_Handling, stat);
  r.field("max_Handling", max_Handling, stat);
  r.field("start_Braking", start_Braking, stat);
  r.field("max_Braking", max_Braking, stat);
  r.field("speed_Factor", speed_Factor, stat);
  r.field("acceleration_Factor", acceleration_Factor, stat);
  r.field("handling_Factor", handling_Factor, stat);
  r.field("braking_Factor", braking_Factor, stat);
}

}  // namespace vantor::garage
