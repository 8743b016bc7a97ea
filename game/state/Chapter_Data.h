#pragma once
// The chapter file. Nothing in the game drives these counters yet; they are created, read and
// written so that the file keeps its shape.

#include "engine/content/reflect.h"

namespace hs {

struct Chapter_Data {
  int CL_Unlocked = 0;
  int CS1_Unlocked = 0;
  int CS2_Unlocked = 0;
  int CS3_Unlocked = 0;
  int SL_Unlocked = 0;
  int GL_Unlocked = 0;
  int ST_Unlocked = 0;
  int SL_Repetion = 0;
  int GL_Repetion = 0;

  void reflect(Reflector& r) {
    r.field("CL_Unlocked", CL_Unlocked);
    r.field("CS1_Unlocked", CS1_Unlocked);
    r.field("CS2_Unlocked", CS2_Unlocked);
    r.field("CS3_Unlocked", CS3_Unlocked);
    r.field("SL_Unlocked", SL_Unlocked);
    r.field("GL_Unlocked", GL_Unlocked);
    r.field("ST_Unlocked", ST_Unlocked);
    r.field("SL_Repetion", SL_Repetion);
    r.field("GL_Repetion", GL_Repetion);
  }
};

}  // namespace hs
