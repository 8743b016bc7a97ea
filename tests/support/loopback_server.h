#pragma once
// A real HTTP server on 127.0.0.1 for tests of the web client: the test gives it its routes,
// it listens on a free port on a thread of its own, and stops (waiting for running handlers)
// when it goes out of scope.

#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace hs::test {

class LoopbackServer {
 public:
  // Routes are set before the server starts listening; httplib must not be changed after.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port>" + path

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread listener_;
};

}  // namespace hs::test
