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
}

void Tutorial::awake() {
  if (prefs::Tutorial.read(storage::preferences(world())) <= 0) return;
  for (GameObject* o : {MainMenuTutorialPanel.get(), ModeSelectionTutorialPanel.get(), LevelSelectionTutorialPanel.get(),
                        CarSelectionTutorialPanel.get(), MainMenuPlayButtonArrow.get(), ModeSelectionPlayButtonArrow.get(),
                        LevelSelectionPlayButtonArrow.get(), CarSelectionPlayButtonArrow.get()})
    if (o) o->setActive(false);
  if (AdsManager* ads = AdsManager::Instance(world())) {
    ads->RequestInterstitial_Static();
    ads->RequestInterstitial();
  }
}

}  // namespace hs
