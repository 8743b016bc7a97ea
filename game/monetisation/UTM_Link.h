#pragma once
// What a promotion slot may open. A link the promotion server sends is opened only when it is
// an https link to the store's site, or a bare package id ("com.example.game", any case),
// which becomes the store's details page for it. Anything else is refused and logged without
// its query. The campaign tag appended says where the tap came from:
//   <link>&referrer=utm_source=<product>_<slot type>_<screen>_<creative title>
// with every space taken out. Characters of the tag that an address may not hold bare are
// percent-encoded, so a creative's title can never add parameters or break the address.

#include <optional>
#include <string>
#include <string_view>

namespace hs::UTM {

// The store link for `url`, or nullopt (logged) when it is none: `storeDetailsUrl` is the
// details page's address up to the package id ("https://<store>/details?id=").
std::optional<std::string> storeLink(std::string_view url, std::string_view storeDetailsUrl);

// The tagged link for a tap, or nullopt when `url` is not a store link.
std::optional<std::string> taggedStoreLink(std::string_view url, std::string_view storeDetailsUrl,
                                           std::string_view product, std::string_view slotType,
                                           std::string_view screen, std::string_view title);

}  // namespace hs::UTM
