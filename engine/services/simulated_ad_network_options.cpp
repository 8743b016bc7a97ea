/*
 * Ties each option to its key in the settings and to the range accepted for it. Renaming a key
 * here breaks settings that use the old one.
 */
#include "engine/services/simulated_ad_network_options.h"

#include "engine/content/reflect.h"

namespace hs::services {

namespace {
// The same ceiling that the network clamps to, so an accepted delay is never shortened later.
constexpr Range kDelay = Range::nonNegative(kMaxSimulatedDelaySeconds);
constexpr Range kShare{0, 1};
}  // namespace

void SimulatedAdNetworkOptions::reflect(Reflector& r) {
  r.field("initializeSeconds", initializeSeconds, kDelay);
  r.field("loadSeconds", loadSeconds, kDelay);
  r.field("loadJitterSeconds", loadJitterSeconds, kDelay);
  r.field("fillRate", fillRate, kShare);
  r.field("loadFailureRate", loadFailureRate, kShare);
  r.field("showFailureRate", showFailureRate, kShare);
  r.field("presentSeconds", presentSeconds, kDelay);
  r.field("countdownSeconds", countdownSeconds, kDelay);
  // The range starts at -1 to let in the negative value that means never.
  r.field("autoCloseSeconds", autoCloseSeconds, Range{-1, kMaxSimulatedDelaySeconds});
  r.field("skipSeconds", skipSeconds, Range{-1, kMaxSimulatedDelaySeconds});
  r.field("rewardSeconds", rewardSeconds, kDelay);
  // No range, since 0 is meaningful too: it asks for a random seed.
  r.field("seed", seed);
}

}  // namespace hs::services
