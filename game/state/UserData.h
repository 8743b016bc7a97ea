#pragma once
// The coin file's record: the balance and the car the player drives.

#include "engine/content/reflect.h"

namespace vantor::currency {

struct UserData {
  int currency = 0;            // coin balance; may go below 0 (callers check before spending)
  int SelectedCarID = 1001;    // the catalogue's first car, so a fresh install has one to drive

  void reflect(hs::Reflector& r) {
    r.field("currency", currency);
    r.field("SelectedCarID", SelectedCarID);
  }
};

}  // namespace vantor::currency
