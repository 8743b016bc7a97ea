#include "engine/device/link_opener.h"

#include "engine/log/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace hs::device {

namespace {

constexpr std::size_t kMaxLinkLength = 4096;
constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http", "https", kStoreScheme};

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Unescaped address characters, less the single quote: a link never needs one, and a shell
// wrapper somewhere down the line would trip on it.
bool addressCharacters(std::string_view text) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&()*+,;=";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
    } else if (!isAsciiAlnum(text[i]) && kMarks.find(text[i]) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool openableScheme(std::string_view scheme) {
  return std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(), [scheme](std::string_view allowed) {
    return scheme.size() == allowed.size() &&
           std::equal(scheme.begin(), scheme.end(), allowed.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

// "example.com", "example.com:8080", or a store link's "details".
bool hostAndPort(std::string_view authority) {
  const auto colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  const auto hostCharacter = [](char c) { return isAsciiAlnum(c) || c == '.' || c == '-'; };
  if (host.empty() || !std::all_of(host.begin(), host.end(), hostCharacter)) return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = authority.substr(colon + 1);
  return !port.empty() && port.size() <= 5 &&
         std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What of a link the log may show: scheme and host, never the path or query, and nothing
// that could break the log line.
std::string logged(std::string_view link) {
  const auto separator = link.find("://");
  std::string shown(link.substr(0, separator == std::string_view::npos ? 0 : link.find_first_of("/?#", separator + 3)));
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }, '?');
  return shown.empty() ? "(not a link)" : shown;
}

}  // namespace

bool isOpenableLink(std::string_view link) {
  if (link.empty() || link.size() > kMaxLinkLength || !addressCharacters(link)) return false;
  const auto separator = link.find("://");
  if (separator == std::string_view::npos || !openableScheme(link.substr(0, separator))) return false;
  const std::string_view rest = link.substr(separator + 3);
  return hostAndPort(rest.substr(0, rest.find_first_of("/?#")));
}

bool launchDesktopOpener(const std::string& link) {
  std::string program = "xdg-open";
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    log::warn("cannot start {} for {}: {}", program, logged(link), std::strerror(error));
    return false;
  }
  // Reaped on a thread of its own, so the game neither waits for the opener nor leaves it a
  // zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool LinkOpener::openLink(std::string_view link) const {
  if (!isOpenableLink(link)) {
    log::warn("link refused: {}", logged(link));
    return false;
  }
  return launch_(std::string(link));
}

}  // namespace hs::device
