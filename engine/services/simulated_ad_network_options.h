#pragma once
// How the simulated ad network behaves: how often and how fast it fills requests, how often
// it fails, and how its full-screen ads run. Read from the game's ad settings file; every
// member left out keeps the default below (documented in content/README.md).

#include <cstdint>

namespace hs {
class Reflector;
}

namespace hs::services {

// The longest any simulated delay may be: settings beyond it are refused when read, and the
// network holds every delay to it.
inline constexpr float kMaxSimulatedDelaySeconds = 600.0f;

struct SimulatedAdNetworkOptions {
  float initializeSeconds = 0.2f;   // from initialize() to its completion
  float loadSeconds = 0.3f;         // shortest time a load takes
  float loadJitterSeconds = 0.4f;   // up to this much longer, at random
  float fillRate = 1.0f;            // share of loads that get an ad (0..1); the rest report no fill
  float loadFailureRate = 0.0f;     // share of loads that fail with a network error (0..1)
  float showFailureRate = 0.0f;     // share of shows that fail (0..1)
  float presentSeconds = 0.2f;      // from show() until the ad is on the screen
  float countdownSeconds = 5.0f;    // a full-screen ad's countdown; a rewarded ad earns its reward at its end
  // The simulated viewer closes the ad this long after its countdown is over; negative: only
  // the player's click closes it.
  float autoCloseSeconds = -1.0f;
  // The simulated viewer skips a rewarded ad (closes it before its countdown is over, earning
  // nothing) this long after it comes on the screen; negative: never.
  float skipSeconds = -1.0f;
  // From the end of a rewarded ad's countdown until its reward is reported. Longer than
  // autoCloseSeconds, the reward arrives after the ad has closed, as it may on a real network.
  float rewardSeconds = 0.0f;
  std::uint32_t seed = 0;           // 0: a different run each time

  void reflect(Reflector& r);
};

}  // namespace hs::services
