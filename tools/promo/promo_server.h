#pragma once
// hoverstunt-promo: the promotion server the game asks for its cross-promotion creatives.
// POST /api/getAds (form fields "package", "header", "utm_format"; an "Authorization: Bearer
// <token>" header naming one of the server's tokens) answers {"UTM_Data": [...]} from the
// catalogue of a creatives folder; GET /creatives/<name> serves that folder's images. A wrong
// or missing token gets 401 and nothing else. Each request is logged as one JSON line, never
// with its headers (the token) or its query.
//
// Faults for tests, each applied to the list answer: a delay before answering, another
// status, a malformed, truncated (the connection closes halfway through the announced length)
// or oversized (10 MB) body, or a body dripped out one byte at a time.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hs::promo {

enum class BodyFault { None, Malformed, Truncated, Oversized };

struct Faults {
  std::chrono::milliseconds delay{0};  // before the list is answered
  int status = 0;                      // answer the list with this status instead (0: as usual)
  BodyFault body = BodyFault::None;
  std::chrono::milliseconds drip{0};   // between the bytes of the list answer (0: all at once)
};

inline constexpr std::size_t kOversizedBytes = 10u << 20;

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;                          // 0: any free port
  std::filesystem::path creatives;       // holds catalogue.json and the images it names
  std::vector<std::string> tokens;       // the access tokens accepted
  Faults faults;
  std::function<void(std::string_view line)> log;  // one JSON line per request
};

// The catalogue as served: each creative's "file", when a plain file name, becomes the
// address of that image on this server (`origin` + "/creatives/" + name). Throws
// std::runtime_error naming the file when the catalogue cannot be read.
std::string servedCatalogue(const std::filesystem::path& creatives, std::string_view origin);

// A file name the server may serve from the creatives folder: no path, no "..", no hidden file.
bool isServableName(std::string_view name);

// Tokens from a file, one a line; blank lines and lines starting with '#' are skipped.
std::vector<std::string> readTokens(const std::filesystem::path& file);

class PromoServer {
 public:
  // Binds at once; throws std::runtime_error when the address cannot be bound or the
  // catalogue cannot be read.
  explicit PromoServer(ServerOptions options);
  ~PromoServer();  // stops, cutting short any delay or drip under way
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  int port() const { return port_; }
  std::string origin() const;  // "http://127.0.0.1:<port>"
  void wait();                 // until stopped

 private:
  void routes();
  void answerList(const httplib::Request& req, httplib::Response& res);
  void serveImage(const httplib::Request& req, httplib::Response& res);
  bool authorized(const httplib::Request& req) const;
  bool pause(std::chrono::milliseconds time) const;  // false when the server stops meanwhile
  void logRequest(const httplib::Request& req, const httplib::Response& res);

  ServerOptions options_;
  httplib::Server server_;
  int port_ = 0;
  std::string catalogue_;
  std::atomic<bool> stopping_{false};
  std::mutex logMutex_;
  std::thread listener_;
};

}  // namespace hs::promo
