/*
 * Cycles a button's image through GamesData and opens the store pages of the games. In
 * single-button use onEnable shows the entry at counter and starts Cycle, which moves counter on;
 * OpenLink reads the same counter at the tap, so it opens the game on show. Opening by index or by
 * package name meets in the string overload of OpenGame, which builds the links.
 */
#include "game/monetisation/InHouseAds.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/device/link_opener.h"
#include "engine/runtime/application.h"
#include "engine/ui/image.h"
#include "game/monetisation/GameURL_SO.h"

#include <algorithm>
#include <array>

namespace hs {

HS_REGISTER_COMPONENT(InHouseAds);

namespace {
// In the order of the GamesName enumerators, so that entry i names value i.
constexpr std::array<std::string_view, 5> kGamesNames = {"Torvik_Lane", "Quarn_Ember", "Velmo_Parr", "Sablo_Yard",
                                                         "WMXE"};
}  // namespace

std::span<const std::string_view> enumNames(GamesName) { return kGamesNames; }

void Info::reflect(Reflector& r) {
  r.field("Name", Name);
  r.field("Game_Link", Game_Link);
  r.field("Game_sprite", Game_sprite);
}

void InHouseAds::reflect(Reflector& r) {
  r.field("counter", counter, Range::nonNegative(1000));
  r.field("utm", utm);
  r.field("GamesData", GamesData);
  r.field("Btn_Img", Btn_Img);
  r.field("IsSIngleButtonForGames", IsSIngleButtonForGames);
  r.field("urls", urls);
  r.action("OpenLink", &InHouseAds::OpenLink);
  // The casts choose between the two OpenGame overloads, since the bare name would be ambiguous.
  r.action("OpenGame", static_cast<void (InHouseAds::*)(int)>(&InHouseAds::OpenGame));
  r.action("OpenGamePackage", static_cast<void (InHouseAds::*)(std::string)>(&InHouseAds::OpenGame));
}

void InHouseAds::onEnable() {
  if (!IsSIngleButtonForGames || GamesData.empty()) return;
  // ShowCounter indexes without a check, and content may set counter up to 1000: with three games,
  // 7 becomes 2. The empty list has already returned, as it would leave no valid index and make
  // Cycle divide by zero.
  counter = std::clamp(counter, 0, int(GamesData.size()) - 1);
  ShowCounter();
  startSequence(Cycle());
}

Sequence InHouseAds::Cycle() {
  for (;;) {
    co_await wait::realSeconds(kShowSeconds);
    counter = (counter + 1) % int(GamesData.size());
    ShowCounter();
  }
}

void InHouseAds::ShowCounter() {
  if (Btn_Img) Btn_Img->sprite = GamesData[std::size_t(counter)].Game_sprite;
}

void InHouseAds::OpenLink() { OpenGame(counter); }

void InHouseAds::OpenGame(int game) {
  if (game >= 0 && std::size_t(game) < GamesData.size()) OpenGame(GamesData[std::size_t(game)].Game_Link);
}

void InHouseAds::OpenGame(std::string pkgName) {
  const std::string details = "details?id=" + pkgName + "&referrer=utm_source=WMXE_" + utm;
  const Application& app = world().system<Application>();
  if (app.openLink(std::string(device::kStoreScheme) + "://" + details)) return;
  const std::string web = urls ? urls->storeDetailsUrl : std::string("https://play.google.com/store/apps/details?id=");
  app.openLink(web + pkgName + "&referrer=utm_source=WMXE_" + utm);
}

}  // namespace hs
