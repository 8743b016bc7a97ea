/*
 * Times the splash pictures in one sequence: three seconds of title art, then two of the loading
 * view, so a menu load from here starts no earlier than about five seconds in. Missing pictures
 * are skipped without changing the timing.
 */
#include "game/frontend/SplashManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/device/app_info.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/text.h"
#include "game/state/GameStateEnums.h"
#include "game/state/PreferenceKeys.h"

namespace hs {

HS_REGISTER_COMPONENT(SplashManager);

namespace {
constexpr double kSplashSeconds = 3.0;   // game time the title art stays up
constexpr double kLoadingSeconds = 2.0;  // then the loading view, before its own load
}  // namespace

void SplashManager::reflect(Reflector& r) {
  r.field("splash_Img", splash_Img);
  r.field("loading_Img", loading_Img);
  r.field("Version", Version);
}

void SplashManager::start() {
  if (Version) Version->text = std::string(device::appVersion());
  startSequence(ImageSequence());
}

Sequence SplashManager::ImageSequence() {
  co_await wait::seconds(kSplashSeconds);
  if (splash_Img) splash_Img->setActive(false);
  if (loading_Img) loading_Img->setActive(true);
  co_await wait::seconds(kLoadingSeconds);
  // With any other stored value the sequence ends here and starts no load.
  if (prefs::SecondSessionAD.read(storage::preferences(world())) == 1)
    world().loadSceneAsync(int(ActiveScene::MainMenu));
}

}  // namespace hs
