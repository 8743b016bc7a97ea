#pragma once
// One level's entry in a mode's level file.

#include "engine/content/reflect.h"

namespace vantor::levelmanager {

struct LevelData {
  int levelNo = 0;              // 1-based once the level selection has numbered the entries
  bool levelCompleted = false;
  int stars = 0;                // the Angle mode keeps the best jump distance here, in metres

  void reflect(hs::Reflector& r) {
    r.field("levelNo", levelNo);
    r.field("levelCompleted", levelCompleted);
    r.field("stars", stars);
  }
};

}  // namespace vantor::levelmanager
