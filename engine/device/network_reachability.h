#pragma once
// Whether the machine has some network: a network interface other than the loopback one that
// reports itself up, read from the Linux interface list ("/sys/class/net"). When the list
// cannot be read at all the answer is unknown, which is logged and counts as reachable: the
// services that need the network then find out for themselves.

#include <filesystem>
#include <string_view>

namespace hs::device {

class NetworkReachability {
 public:
  static constexpr std::string_view kSystemInterfaces = "/sys/class/net";

  explicit NetworkReachability(std::filesystem::path interfaces = std::filesystem::path(kSystemInterfaces))
      : interfaces_(std::move(interfaces)) {}

  bool reachable() const;

 private:
  std::filesystem::path interfaces_;
};

}  // namespace hs::device
