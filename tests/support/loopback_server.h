#pragma once
// A real HTTP server on 127.0.0.1 for tests of the web client: the test gives it its routes,
// it listens on a free port on a thread of its own, and stops (waiting for running handlers)
// when it goes out of scope. The TLS kind serves https with a self-signed certificate made
// afresh for the run, which no client that checks certificates may accept.

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace hs::test {

class LoopbackServer {
 public:
  using Routes = std::function<void(httplib::Server&)>;

  // Routes are set before the server starts listening; httplib must not be changed after.
  explicit LoopbackServer(const Routes& routes);
  static std::unique_ptr<LoopbackServer> withSelfSignedTls(const Routes& routes);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port>" + path (https for TLS)

 private:
  struct Certificate;
  LoopbackServer(std::unique_ptr<Certificate> certificate, const Routes& routes);

  std::unique_ptr<Certificate> certificate_;  // outlives the server that presents it
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread listener_;
};

}  // namespace hs::test
