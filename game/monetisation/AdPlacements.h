#pragma once
// The ads the gameplay scene asks for, at its fixed moments, for the HUD and the gameplay
// manager to call. The ad manager keeps no pacing of its own: when a level shows what is
// written here. Each call finds the ad manager and does nothing without one, so a level plays
// the same with no ads at all.

#include "game/monetisation/AdsManager.h"
#include "game/state/GameStateEnums.h"

namespace hs {
class World;
}

namespace hs::ad_placements {

// The gameplay scene came up; play resumed from the pause panel.
void ShowSmallBanner(World& world);
// The pause panel; the completion and failure panels; the double-coins result or its cancel.
void ShowLargeBanner(World& world);
// The HUD's start: a rewarded interstitial on its way for the double-coins pop-up and the
// revive offer.
void PrepareRewardedInterstitial(World& world);

// The completion panel's double-coins button (and the menu's video buttons): the rewarded ad
// paying `reward`, when one is loaded. False, with nothing shown, otherwise (a load starts).
bool WatchRewardedAd(World& world, RewardType reward);
// The double-coins pop-up and the revive offer: the rewarded interstitial paying `reward`,
// when one is loaded. False otherwise (a load starts): the caller shows its no-ad notice.
bool WatchRewardedInterstitial(World& world, RewardType reward);

// Whether leaving a level by `button` from the panel `flow` shows an interstitial: a restart
// always; next after a real completion, not a skip; home from the pause panel.
bool LevelExitShowsInterstitial(ButtonFlow button, PanelFlow flow, bool levelSkipped);
// The loading screen on leaving a level: the interstitial, when the rule above holds and one
// is loaded. True when it is on its way.
bool ShowLevelExitInterstitial(World& world, ButtonFlow button, PanelFlow flow, bool levelSkipped);

}  // namespace hs::ad_placements
