#pragma once
// A car's ownership file.

#include "engine/content/reflect.h"

#include <string>
#include <vector>

namespace vantor::garage {

struct CarData {
  int ID = 0;               // the car's unique ID, which also names the file
  std::string Name;         // the car's display name
  bool owned = false;
  std::vector<int> Paints;  // always empty; kept so the files keep their shape

  void reflect(hs::Reflector& r) {
    r.field("ID", ID);
    r.field("Name", Name);
    r.field("owned", owned);
    r.field("Paints", Paints);
  }
};

}  // namespace vantor::garage
