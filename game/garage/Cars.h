#pragma once
// A car's customisation and upgrade data: the option lists with their prices and unlock
// flags, the choices made, the upgrade levels and the ranges the garage's stat bars span. One
// asset per car; the customisation file "Cars<i>Data.json" keeps the fields it shares by name
// with it (JSON_Manager copies them).

#include "engine/core/data_asset.h"
#include "game/state/CustomisationItems.h"

#include <string>
#include <vector>

namespace vantor::garage {

class Cars : public hs::DataAsset {
  HS_DATA_ASSET(Cars)
 public:
  std::string car_Name;
  int PR_value = 0;              // rating
  int bluePrints_Collected = 0;  // blueprint counters: carried and stored, never turned into ownership
  int collectedfromRace = 0;
  int bluePrintToUnlock = 0;
  bool isUnlocked = false;

  std::vector<hs::spilerInfo> spoilersData;
  std::vector<hs::Wheel> wheelsData;
  std::vector<hs::Neon> neonData;
  std::vector<hs::Camber> camberData;
  std::vector<hs::Paint> paintData;
  std::vector<hs::Roof_Scope> roofScopeData;
  std::vector<hs::WindowsTint> windowsTintData;
  std::vector<hs::Suspension> suspensionData;
  std::vector<hs::NoPlates> noPlatesData;
  std::vector<hs::Decals> decalsData;
  std::vector<float> yPos_Value;   // ride height of each suspension option, metres
  std::vector<float> xRot_Values;  // tilt of each camber option, degrees

  std::vector<hs::Speed> speedData;
  std::vector<hs::Acceleration> accelerationData;
  std::vector<hs::Braking> brakingData;
  std::vector<hs::Handling> handlingData;

  int selectedSpoiler = 0;
  int selectedWheel = 0;
  int selectedNeon = 0;
  int selectedCamber = 0;
  int selectedPaint = 0;
  int selectedRoofScope = 0;
  int selectedwindowsTint = 0;
  int selectedSuspension = 0;
  int selectedNoPlate = 0;
  int selectedDecals = 0;

  int SpeedUpgrade = 0;  // upgrade steps reached
  int AccelerationUpgrade = 0;
  int HandlingUpgrade = 0;
  int BrakingUpgrade = 0;

  // The stat bars run from the car as bought (start) to the car fully upgraded (max).
  float start_Speed = 0.0f;  // speed units
  float max_Speed = 0.0f;
  float start_Acceleration = 0.0f;
  float max_Acceleration = 0.0f;
  float start_Handling = 0.0f;
  float max_Handling = 0.0f;
  float start_Braking = 0.0f;
  float max_Braking = 0.0f;
  // What one upgrade level gains, in the bars' units (see CarUpgrades.h for the tuning each
  // raises). Not stored: the levels reached are.
  float speed_Factor = 0.0f;         // speed units
  float acceleration_Factor = 0.0f;  // seconds off the 0-to-100 time
  float handling_Factor = 0.0f;      // steering multiplier
  float braking_Factor = 0.0f;

  void reflect(hs::Reflector& r) override;
};

}  // namespace vantor::garage
