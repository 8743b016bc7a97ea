#pragma once
// Web addresses the HTTP client will fetch: only http and https, with a plain host name or
// address, an optional port and the path and query sent to the server. Anything else (other
// schemes, user names in the address, spaces or control characters) is refused before a
// connection is made. Also where redirect targets are resolved and addresses made fit to log.

#include <optional>
#include <string>
#include <string_view>

namespace hs::net {

struct HttpUrl {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // lower case; an IPv6 address without its brackets
  int port = 0;        // the scheme's default when the address names none
  std::string target;  // path and query, "/" at least; never the fragment

  // "https://example.com:8443", as the connection is made to it.
  std::string origin() const;
  std::string text() const { return origin() + target; }
  bool sameOrigin(const HttpUrl& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};

// Nullopt for anything that is not an absolute http or https address.
std::optional<HttpUrl> parseHttpUrl(std::string_view text);

// Where a redirect's Location header leads from `base`: an absolute address, one without a
// scheme ("//host/path"), an absolute path or a path relative to base's. Nullopt when the
// result is not a fetchable address (a redirect to file: or to nothing).
std::optional<HttpUrl> resolveLocation(const HttpUrl& base, std::string_view location);

// The address without its query and fragment: queries carry keys and user ids, so logs and
// error messages show only this much. Control characters and spaces in what is left (an
// address that was refused may hold them) show as '?', so they cannot break a log line.
std::string withoutQuery(std::string_view url);

}  // namespace hs::net
