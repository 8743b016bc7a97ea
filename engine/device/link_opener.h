#pragma once
// Opening a link in the system's browser or store: the desktop opener (xdg-open) is started
// with the link as its only argument, never through a shell, and is not waited for.
//
// Only web links and store links are opened, and only when every character is one a web
// address may hold unescaped: no spaces, control characters, quotes, backticks or angle
// brackets anywhere, and nothing but a host name (and port) between "://" and the path. The
// query of a store link ("market://details?id=com.example.game&referrer=utm_source=...")
// keeps its '&' and '='.
//
// Tests replace the launch with a recorder.

#include <functional>
#include <string>
#include <string_view>

namespace hs::device {

// The store app's own link scheme, as in "market://details?id=com.example.game".
inline constexpr std::string_view kStoreScheme = "market";

// http, https or the store scheme, in the form described above.
bool isOpenableLink(std::string_view link);

// Starts the desktop opener on a link (posix_spawnp, one argument) and returns at once; false
// when it could not be started. The link is not checked here: LinkOpener does that.
bool launchDesktopOpener(const std::string& link);

class LinkOpener {
 public:
  using Launch = std::function<bool(const std::string& link)>;  // true when the opener started

  explicit LinkOpener(Launch launch = launchDesktopOpener) : launch_(std::move(launch)) {}

  // False when the link is refused (logged, without its query) or the opener cannot start.
  bool openLink(std::string_view link) const;

 private:
  Launch launch_;
};

}  // namespace hs::device
