/*
 * Turns an operation name into an address built from the asset's fields. A fixed name has its own
 * address; any other is split into sibling and placement and gives that sibling's store page,
 * tagged with the placement. knows also accepts the two names for which linkFor returns nothing,
 * which lets a caller tell them from a misspelt one.
 */
#include "game/monetisation/GameURL_SO.h"

#include "engine/content/reflect.h"

#include <algorithm>
#include <array>

namespace hs {

HS_REGISTER_ASSET(GameURL_SO);

namespace {

constexpr std::array<std::string_view, 3> kSiblings = {"QuarnEmber", "VelmoParr", "QDN"};
constexpr std::array<std::string_view, 7> kPlacements = {"MainMenu", "Garage", "LevelSelection", "Pause",
                                                         "Complete", "Fail",   "Quit"};
constexpr std::array<std::string_view, 2> kOpensNothing = {"OpenGooglePlusLink", "shareGameLinkFtn"};
// A name added here needs its own line in linkFor too; without it, knows accepts the name but
// linkFor returns nullopt.
constexpr std::array<std::string_view, 6> kFixed = {"OpenFaceBookLink", "OpenYoutubeLink", "OpenTwitterLink",
                                                    "OpenRateUS",       "PrivacyPolicy",   "MoreGamesFtn"};

struct SiblingPlacement {
  std::string_view sibling;
  std::string_view placement;
};

// Cuts at the first underscore: "QDN_Pause" gives "QDN" and "Pause", while "QDN_Pause_2" leaves
// "Pause_2", which is no placement, and is refused. The returned views point into operation and
// must not outlive its text.
std::optional<SiblingPlacement> splitPlacement(std::string_view operation) {
  const std::size_t cut = operation.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  const SiblingPlacement parts{operation.substr(0, cut), operation.substr(cut + 1)};
  const auto has = [](const auto& names, std::string_view n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  if (!has(kSiblings, parts.sibling) || !has(kPlacements, parts.placement)) return std::nullopt;
  return parts;
}

}  // namespace

void GameURL_SO::reflect(Reflector& r) {
  r.field("storeDetailsUrl", storeDetailsUrl);
  r.field("storeDeveloperUrl", storeDeveloperUrl);
  r.field("developerId", developerId);
  r.field("gamePackage", gamePackage);
  r.field("QuarnEmberPackage", QuarnEmberPackage);
  r.field("VelmoParrPackage", VelmoParrPackage);
  r.field("QDNPackage", QDNPackage);
  r.field("facebookUrl", facebookUrl);
  r.field("youtubeUrl", youtubeUrl);
  r.field("twitterUrl", twitterUrl);
  r.field("privacyPolicyUrl", privacyPolicyUrl);
}

bool GameURL_SO::knows(std::string_view operation) {
  return std::find(kFixed.begin(), kFixed.end(), operation) != kFixed.end() ||
         std::find(kOpensNothing.begin(), kOpensNothing.end(), operation) != kOpensNothing.end() ||
         splitPlacement(operation).has_value();
}

std::optional<std::string> GameURL_SO::linkFor(std::string_view operation) const {
  if (operation == "OpenFaceBookLink") return facebookUrl;
  if (operation == "OpenYoutubeLink") return youtubeUrl;
  if (operation == "OpenTwitterLink") return twitterUrl;
  if (operation == "OpenRateUS") return storeDetailsUrl + gamePackage;
  if (operation == "PrivacyPolicy") return privacyPolicyUrl;
  if (operation == "MoreGamesFtn") return storeDeveloperUrl + developerId + "&hl=en_US&gl=US";
  const std::optional<SiblingPlacement> parts = splitPlacement(operation);
  if (!parts) return std::nullopt;
  // The last branch can stand for QDN because splitPlacement admits only the three siblings; a
  // fourth added to kSiblings would get QDN's package until it has a branch here.
  const std::string& package = parts->sibling == "QuarnEmber" ? QuarnEmberPackage
                               : parts->sibling == "VelmoParr" ? VelmoParrPackage
                                                               : QDNPackage;
  return storeDetailsUrl + package + "&referrer=utm_source=KOV_" + std::string(parts->placement);
}

}  // namespace hs
