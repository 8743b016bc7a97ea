#pragma once
// The fixed promotion links, which need no server: the publisher's social pages, this game's
// rate page, the privacy policy, the publisher's page on the store and the store pages of
// three sibling games, each tagged with the screen it was opened from
// ("&referrer=utm_source=KOV_<placement>"). A content file (by convention
// "promo/game-urls.json") holds every address; buttons open them through a GameURL_SOLink.
//
// Operations by name: OpenFaceBookLink, OpenYoutubeLink, OpenTwitterLink, OpenGooglePlusLink
// and shareGameLinkFtn (both open nothing), OpenRateUS, PrivacyPolicy, MoreGamesFtn, and
// <sibling>_<placement> for the siblings QuarnEmber, VelmoParr and QDN and the placements
// MainMenu, Garage, LevelSelection, Pause, Complete, Fail and Quit.

#include "engine/core/data_asset.h"

#include <optional>
#include <string>
#include <string_view>

namespace hs {

class GameURL_SO : public DataAsset {
  HS_DATA_ASSET(GameURL_SO)
 public:
  std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";  // + package id
  std::string storeDeveloperUrl = "https://play.google.com/store/apps/dev?id=";    // + developer id
  std::string developerId;
  std::string gamePackage;         // this game's package id
  std::string QuarnEmberPackage;   // the sibling games'
  std::string VelmoParrPackage;
  std::string QDNPackage;
  std::string facebookUrl;
  std::string youtubeUrl;
  std::string twitterUrl;
  std::string privacyPolicyUrl;

  // Whether `operation` is one of the names above.
  static bool knows(std::string_view operation);
  // The address an operation opens; nullopt for the two that open nothing, and for a name
  // that is no operation.
  std::optional<std::string> linkFor(std::string_view operation) const;

  void reflect(Reflector& r) override;
};

}  // namespace hs
