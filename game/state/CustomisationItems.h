#pragma once
// The entries of a car's customisation lists and upgrade tracks, as the car assets hold them
// and its customisation file stores them.

#include "engine/content/reflect.h"

namespace hs {

// An option bought once with coins.
struct PricedOption {
  bool isUnlocked = false;
  int Price = 0;

  void reflect(Reflector& r) {
    r.field("isUnlocked", isUnlocked);
    r.field("Price", Price);
  }
};

struct spilerInfo {
  int spoilerIndex = 0;
  bool isUnlocked = false;
  int Price = 0;

  void reflect(Reflector& r) {
    r.field("spoilerIndex", spoilerIndex);
    r.field("isUnlocked", isUnlocked);
    r.field("Price", Price);
  }
};

struct Paint {
  bool isUnlocked = false;
  int Price = 0;
  bool isTexture = false;  // a texture rather than a plain colour

  void reflect(Reflector& r) {
    r.field("isUnlocked", isUnlocked);
    r.field("Price", Price);
    r.field("isTexture", isTexture);
  }
};

// One step of an upgrade track.
struct UpgradeStep {
  bool isUnlocked = false;

  void reflect(Reflector& r) { r.field("isUnlocked", isUnlocked); }
};

using Wheel = PricedOption;
using Neon = PricedOption;
using Camber = PricedOption;
using Roof_Scope = PricedOption;
using WindowsTint = PricedOption;
using Suspension = PricedOption;
using NoPlates = PricedOption;
using Decals = PricedOption;

using Speed = UpgradeStep;
using Acceleration = UpgradeStep;
using Braking = UpgradeStep;
using Handling = UpgradeStep;

}  // namespace hs
