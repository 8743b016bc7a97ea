/*
 * Splits http and https addresses into scheme, host, port and target, resolves redirect targets
 * against the address that sent them, and trims addresses for logs. Resolving mostly builds a full
 * address as text and passes it back through parseHttpUrl, so a redirect meets the same limits as
 * an address from the caller. Input that does not fit gives nullopt rather than a repaired
 * address.
 */
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hs::net {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The characters an address may hold unescaped: letters, digits and "-._~:/?#[]@!$&'()*+,;=".
// Spaces, quotes, angle brackets, backslashes and everything outside ASCII must be
// percent-escaped; a '%' must start a two-digit escape.
bool wellFormedCharacters(std::string_view text) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // An escape cut off by the end fails here: in "a%2" the '%' is at 1, and 1 + 2 reaches the
      // size of 3. The digits of a good escape are then passed as ordinary characters.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      continue;
    }
    // isalnum depends on the locale, so the second test keeps letters outside ASCII out.
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) continue;
    if (kMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

int defaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

bool validHostName(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
  });
}

bool validIpv6(std::string_view host) {
  // Checks the characters only, not how the groups are arranged.
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isxdigit(c) || c == ':' || c == '.';
  });
}

// "host", "host:8080", "[::1]:8080" into the url's host and port.
bool parseAuthority(std::string_view authority, HttpUrl& url) {
  // The scheme must already be set in url, as it decides the default port. On failure url may be
  // half filled, and parseHttpUrl discards it.
  if (authority.find('@') != std::string_view::npos) return false;  // no user names or passwords
  std::string_view host = authority, port;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // The brackets are not stored. "[::1]:8080" gives host "::1" and port "8080", and origin()
    // puts the brackets back.
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return false;
    if (!after.empty()) port = after.substr(1);
    if (!validIpv6(host) || (after.starts_with(':') && port.empty())) return false;
  } else {
    // An IPv6 address without brackets is split at its first colon and then fails as a host or as
    // a port.
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (!validHostName(host)) return false;
  }
  // Host names ignore case, so one spelling is kept for comparing.
  url.host = lowered(host);
  url.port = defaultPort(url.scheme);
  if (!port.empty()) {
    // The whole text must be a number: "80x" stops early and fails on end, "-1" parses but is
    // below 1, and a number too big for int sets ec.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), url.port);
    if (ec != std::errc() || end != port.data() + port.size() || url.port < 1 || url.port > 65535) return false;
  }
  return true;
}

// The scheme of an address that has one ("https:" in "https://..."): letters, digits, '+',
// '-' or '.' before a ':' that comes before any '/', '?' or '#'.
bool hasScheme(std::string_view text) {
  // In "a/b:c" the colon comes after the slash, so it belongs to a path. Without any of "/?#" the
  // search gives npos, which is larger than any colon position.
  const auto colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon > text.find_first_of("/?#")) return false;
  return std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::all_of(text.begin(), text.begin() + colon, [](unsigned char c) {
           return std::isalnum(c) || c == '+' || c == '-' || c == '.';
         });
}

}  // namespace

std::string HttpUrl::origin() const {
  std::string text = scheme + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host);
  // A default port is left out, so https on 443 gives no suffix while http on 8080 gives ":8080".
  if (port != defaultPort(scheme)) text += ":" + std::to_string(port);
  return text;
}

std::optional<HttpUrl> parseHttpUrl(std::string_view text) {
  if (text.size() > kMaxUrlLength || !wellFormedCharacters(text)) return std::nullopt;
  const auto separator = text.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  HttpUrl url;
  url.scheme = lowered(text.substr(0, separator));
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;

  std::string_view rest = text.substr(separator + 3);
  // The fragment is cut off first, as it is not sent to a server; without a '#' the text stays
  // whole.
  rest = rest.substr(0, rest.find('#'));
  // The min turns "not found" into the end of the text, since substr throws for a start beyond it.
  const auto authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
  if (!parseAuthority(rest.substr(0, authorityEnd), url)) return std::nullopt;
  url.target = std::string(rest.substr(authorityEnd));
  // An address may go straight from host to query: a rest of "host?x=1" gives the target "/?x=1",
  // and a bare host gives "/".
  if (!url.target.starts_with('/')) url.target.insert(0, "/");
  return url;
}

std::optional<HttpUrl> resolveLocation(const HttpUrl& base, std::string_view location) {
  if (location.empty()) return std::nullopt;
  // A fragment alone names a place within the same address, so the base is returned as it is.
  if (location.starts_with('#')) return base;
  if (hasScheme(location)) return parseHttpUrl(location);
  // Has to be tested before the single slash, which would take the new host for a path.
  if (location.starts_with("//")) return parseHttpUrl(base.scheme + ":" + std::string(location));
  if (location.starts_with('/')) return parseHttpUrl(base.origin() + std::string(location));
  // The query is cut off before the folder is sought because it may hold slashes itself. With the
  // target "/a/b?x=/1" the path is "/a/b", the folder "/a/", and the location "c" leads to "/a/c".
  const std::string_view path = std::string_view(base.target).substr(0, base.target.find('?'));
  if (location.starts_with('?'))
    return parseHttpUrl(base.origin() + std::string(path) + std::string(location));
  // Relative to the base's folder; the server resolves any "." or ".." left in it.
  const std::string_view folder = path.substr(0, path.rfind('/') + 1);
  return parseHttpUrl(base.origin() + std::string(folder) + std::string(location));
}

std::string withoutQuery(std::string_view url) {
  // Works on raw text, so it also serves addresses that failed to parse. Spaces and control
  // characters become '?', which keeps a line break from splitting a log line.
  std::string shown(url.substr(0, url.find_first_of("?#")));
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }, '?');
  return shown;
}

}  // namespace hs::net
