/*
 * Walks the interface folders and stops at the first one that is up and not loopback.
 */
#include "engine/device/network_reachability.h"

#include "engine/log/log.h"

#include <fstream>
#include <string>
#include <system_error>

namespace hs::device {

namespace {

constexpr unsigned long kLoopbackFlag = 0x8;  // IFF_LOOPBACK

std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

bool isLoopback(const std::filesystem::path& interface) {
  const std::string flags = firstLine(interface / "flags");  // "0x1003"
  // For "0x1003" the 0x8 bit is clear, so it is not loopback; "0x9" would be. Empty flags also
  // count as not loopback, while stoul throws on other text and reachable() catches it.
  return !flags.empty() && (std::stoul(flags, nullptr, 16) & kLoopbackFlag) != 0;
}

}  // namespace

bool NetworkReachability::reachable() const {
  std::error_code ec;
  std::filesystem::directory_iterator it(interfaces_, ec);
  if (ec) {
    log::warn("network interfaces '{}' cannot be read ({}): taking the network as reachable",
              interfaces_.string(), ec.message());
    return true;
  }
  for (const auto& entry : it) {
    try {
      // An operstate that cannot be read gives an empty line, which is not "up".
      if (!isLoopback(entry.path()) && firstLine(entry.path() / "operstate") == "up") return true;
    } catch (const std::exception&) {
      // flags that are not a number: not an interface this can judge
    }
  }
  return false;
}

}  // namespace hs::device
