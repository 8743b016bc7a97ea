/*
 * Holds the one journal shared by the Recorder components, kept for the whole process, and
 * registers their type.
 */
#include "support/recorder.h"

namespace hs::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

HS_REGISTER_COMPONENT(Recorder);

}  // namespace hs::test
