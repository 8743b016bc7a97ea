#pragma once
// One fog preset a FogChanger steps through: the fog's colour (the sun takes it too), and how
// the fog thickens with distance.

#include "engine/content/reflect.h"
#include "engine/math/math.h"
#include "game/props/FogType.h"

namespace hs {

struct FogSetting {
  Color _color{0.7f, 0.75f, 0.8f, 1.0f};  // of the fog and of the directional light
  int Start = 30;                         // metres: linear fog begins
  int End = 300;                          // metres: linear fog is whole
  float Density = 0.01f;                  // per metre: the exponential modes
  FogType _fogType = FogType::linear;

  void reflect(Reflector& r) {
    r.field("_color", _color);
    r.field("Start", Start, Range{0, 100000});
    r.field("End", End, Range{0, 100000});
    r.field("Density", Density, Range{0, 10});
    r.field("_fogType", _fogType);
  }
};

}  // namespace hs
