#pragma once
// Where the cross-promotion asks for its creatives and how long it may take: a content file
// (by convention "settings/promo.json"; fields in content/README.md). The environment
// overrides the server's address (HOVERSTUNT_PROMO_SERVER), so a test or a developer can point
// the game at a server of their own without touching content.
//
// The publisher accounts' access tokens are not content: the game never ships them. They come
// from the environment (HOVERSTUNT_PROMO_TOKEN_BRENNIK, ..._LUMQAR, ..._FENWYX) or from
// "promo-accounts.json" in the user data folder ({"Brennik": "...", ...}), the environment
// first, and they are never logged.

#include "engine/core/data_asset.h"
#include "game/monetisation/UTM_Types.h"

#include <filesystem>
#include <optional>
#include <string>

namespace hs::UTM {

class UTM_Settings : public DataAsset {
  HS_DATA_ASSET(UTM_Settings)
 public:
  std::string serverUrl = "http://127.0.0.1:8765";  // origin of the promotion server
  std::string packageName = "com.example.hoverstunt";  // this app's package id, sent with the request
  // The store's web details page, followed by a package id.
  std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";
  float connectTimeoutSeconds = 3.0f;  // to open a connection
  float readTimeoutSeconds = 5.0f;     // longest silence while an answer comes
  float requestSeconds = 10.0f;        // longest a whole request may take, however it trickles in
  int maxAnswerBytes = 256 * 1024;     // a longer list is refused
  int maxImageBytes = 2 * 1024 * 1024; // a larger image is refused

  std::string adsUrl() const { return serverUrl + "/api/getAds"; }

  void reflect(Reflector& r) override;
  void onLoaded() override;
};

// The account's access token, when one is configured and has the form of one: a digit, a
// vertical bar and 40 letters and digits. A token of any other form is not used (and so can
// never forge a header); that is logged, without the token.
std::optional<std::string> accountToken(User_Account account, const std::filesystem::path& dataFolder);

}  // namespace hs::UTM
