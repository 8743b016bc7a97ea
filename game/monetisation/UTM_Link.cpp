/*
 * Turns a creative's link into an address that may be opened, or refuses it. taggedStoreLink first
 * passes the link through storeLink, which either builds a details address from a bare package id
 * or accepts an address on the store's own origin, and only then appends the tag. Nothing is kept
 * between calls.
 */
#include "game/monetisation/UTM_Link.h"

#include "engine/device/link_opener.h"
#include "engine/log/log.h"
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>

namespace hs::UTM {

namespace {

std::string withoutSpaces(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Package ids are dotted names of letters, digits and underscores.
bool isPackageId(std::string_view id) {
  // Only lower-case letters pass, so the caller hands in the lowered text; empty parts, as in
  // "com..game" or "com.game.", fail here.
  if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != std::string_view::npos) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
           c == '_';
  });
}

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned bytes so that both halves index within the 16 digits: '&' is 0x26 and
  // becomes %26, and a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool onStoreSite(std::string_view link, std::string_view storeDetailsUrl) {
  const std::optional<net::HttpUrl> url = net::parseHttpUrl(link);
  const std::optional<net::HttpUrl> store = net::parseHttpUrl(storeDetailsUrl);
  return url && store && url->scheme == "https" && url->sameOrigin(*store) && device::isOpenableLink(link);
}

}  // namespace

std::optional<std::string> storeLink(std::string_view url, std::string_view storeDetailsUrl) {
  const std::string link = withoutSpaces(url);
  const std::string lower = lowerCase(link);
  // Text that starts like a package id is never tried as an address: "com..game" goes straight to
  // the refusal.
  if (lower.starts_with("com.")) {
    if (isPackageId(lower)) return std::string(storeDetailsUrl) + lower;
  } else if (onStoreSite(link, storeDetailsUrl)) {
    // The address keeps its own letter case; only a package id is lowered.
    return link;
  }
  log::warn("UTM Msg : link '{}' is not a store link; it is not opened", net::withoutQuery(link));
  return std::nullopt;
}

std::optional<std::string> taggedStoreLink(std::string_view url, std::string_view storeDetailsUrl,
                                           std::string_view product, std::string_view slotType,
                                           std::string_view screen, std::string_view title) {
  std::optional<std::string> link = storeLink(url, storeDetailsUrl);
  if (!link) return std::nullopt;
  // Spaces go before the encoding, so "Car Race" ends the tag as "CarRace" and not "Car%20Race".
  const std::string source = withoutSpaces(std::string(product) + "_" + std::string(slotType) + "_" +
                                           std::string(screen) + "_" + std::string(title));
  return *link + "&referrer=utm_source=" + percentEncoded(source);
}

}  // namespace hs::UTM
