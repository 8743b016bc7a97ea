/*
 * Lists the members of the race records under the names content uses for them.
 */
#include "game/race/RaceRecords.h"

#include "game/race/RaceManager_ZR.h"

namespace hs {

void Paths::reflect(Reflector& r) { r.field("nodes", nodes); }

void Race::reflect(Reflector& r) {
  r.field("race", race);
  r.field("RaceType", RaceType);
}

}  // namespace hs
