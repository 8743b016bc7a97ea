/*
 * Shows or hides the first-run hints according to one saved preference, which done() reads afresh
 * on each call. awake() acts only for a player who has finished the tutorial, while ShowStep(),
 * also bound as an action, lights at most one panel at a time. What has been shown is kept in
 * stepShown_, in memory only, so a newly made component starts with every step unseen.
 */
#include "game/gameplay/Tutorial.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/PreferenceKeys.h"
#include "game/monetisation/AdsManager.h"

namespace hs {

HS_REGISTER_COMPONENT(Tutorial);

void Tutorial::reflect(Reflector& r) {
  r.field("MainMenuTutorialPanel", MainMenuTutorialPanel);
  r.field("ModeSelectionTutorialPanel", ModeSelectionTutorialPanel);
  r.field("LevelSelectionTutorialPanel", LevelSelectionTutorialPanel);
  r.field("CarSelectionTutorialPanel", CarSelectionTutorialPanel);
  r.field("MainMenuPlayButtonArrow", MainMenuPlayButtonArrow);
  r.field("ModeSelectionPlayButtonArrow", ModeSelectionPlayButtonArrow);
  r.field("LevelSelectionPlayButtonArrow", LevelSelectionPlayButtonArrow);
  r.field("CarSelectionPlayButtonArrow", CarSelectionPlayButtonArrow);
  r.action("ShowStep", &Tutorial::ShowStep);
}

bool Tutorial::done() const { return prefs::Tutorial.read(storage::preferences(world())) > 0; }

void Tutorial::awake() {
  // On a first run the objects keep the active state they were made with, and no interstitial is
  // requested.
  if (!done()) return;
  for (GameObject* o : {MainMenuTutorialPanel.get(), ModeSelectionTutorialPanel.get(), LevelSelectionTutorialPanel.get(),
                        CarSelectionTutorialPanel.get(), MainMenuPlayButtonArrow.get(), ModeSelectionPlayButtonArrow.get(),
                        LevelSelectionPlayButtonArrow.get(), CarSelectionPlayButtonArrow.get()})
    if (o) o->setActive(false);
  if (AdsManager* ads = AdsManager::Instance(world())) {
    ads->RequestInterstitial_Static();
    ads->RequestInterstitial();
  }
}

void Tutorial::ShowStep(int step) {
  const std::array<GameObject*, 4> panels{MainMenuTutorialPanel.get(), ModeSelectionTutorialPanel.get(),
                                          LevelSelectionTutorialPanel.get(), CarSelectionTutorialPanel.get()};
  // The range tests must come before stepShown_ is indexed. The first ShowStep(1) lights panel 1
  // and turns the others off; a second ShowStep(1) finds the step marked and turns all four off,
  // as does a step of -1 or 4.
  const bool show = !done() && step >= 0 && step < int(panels.size()) && !stepShown_[std::size_t(step)];
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i]) panels[i]->setActive(show && int(i) == step);
  if (show) stepShown_[std::size_t(step)] = true;
}

}  // namespace hs
