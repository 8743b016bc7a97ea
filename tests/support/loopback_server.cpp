#include "support/loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace hs::test {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
  routes(server_);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server cannot bind a port");
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // This httplib has no wait-until-ready; listening has begun once it says it is running.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  server_.stop();
  listener_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace hs::test
