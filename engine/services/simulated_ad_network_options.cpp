#include "engine/services/simulated_ad_network_options.h"

#include "engine/content/reflect.h"

namespace hs::services {

void SimulatedAdNetworkOptions::reflect(Reflector& r) {
  r.field("initializeSeconds", initializeSeconds);
  r.field("loadSeconds", loadSeconds);
  r.field("loadJitterSeconds", loadJitterSeconds);
  r.field("fillRate", fillRate);
  r.field("loadFailureRate", loadFailureRate);
  r.field("showFailureRate", showFailureRate);
  r.field("presentSeconds", presentSeconds);
  r.field("countdownSeconds", countdownSeconds);
  r.field("autoCloseSeconds", autoCloseSeconds);
  r.field("seed", seed);
}

}  // namespace hs::services
