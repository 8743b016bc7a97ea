#pragma once
// A blocking HTTP client for the game's few web calls: form POSTs to a web service and GETs
// of images. Every limit is set per client (timeouts, the largest body accepted, how many
// redirects are followed), and every failure comes back as a value in the result, never as
// an exception. Blocking: the main thread uses HttpWorker (http_worker.h) instead.
//
// Request headers are never logged (they carry access tokens), and addresses are logged and
// quoted in messages without their query.

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hs::net {

using HttpFields = std::vector<std::pair<std::string, std::string>>;  // name, value; in order

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};  // to open the connection (and TLS)
  std::chrono::milliseconds readTimeout{10000};    // longest silence while waiting for data
  std::size_t maxBodyBytes = 8u << 20;             // a longer answer is abandoned mid-transfer
  int maxRedirects = 5;                            // redirects followed before giving up
};

struct HttpRequest {
  enum class Method { Get, PostForm };

  Method method = Method::Get;
  std::string url;
  HttpFields headers;  // e.g. {"Authorization", "Bearer ..."}; dropped on a redirect to another site
  HttpFields form;     // sent url-encoded as the body of a PostForm

  static HttpRequest get(std::string url, HttpFields headers = {});
  static HttpRequest postForm(std::string url, HttpFields form, HttpFields headers = {});
};

enum class HttpError {
  None,
  BadUrl,            // not an http or https address, before or after a redirect
  BadRequest,        // a header name or value with a line break, which would forge headers
  Refused,           // no connection: refused, unreachable, unknown host, TLS failed
  Timeout,           // the connection or an answer took longer than allowed
  ConnectionLost,    // the connection broke while the request or answer was under way
  HttpStatus,        // the server answered with a status of 400 or more (the body is kept)
  TooLarge,          // the body passed maxBodyBytes; what arrived is dropped
  TooManyRedirects,  // more than maxRedirects in a row
  Cancelled,         // the caller gave up on the request
};

std::string_view errorName(HttpError error);

struct HttpResult {
  int status = 0;            // the last HTTP status received; 0 when no answer came
  std::string body;          // the answer's body, also for an HttpStatus error
  std::string contentType;   // the answer's Content-Type header, as sent
  HttpError error = HttpError::None;
  std::string message;       // what went wrong, for logs; empty on success

  bool ok() const { return error == HttpError::None; }
  // No answer from a server at all: the kinds worth retrying after a pause.
  bool connectionFailed() const {
    return error == HttpError::Refused || error == HttpError::Timeout || error == HttpError::ConnectionLost;
  }
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {}) : options_(options) {}

  // Runs the request to its end, following redirects. A stop requested through `stop` ends it
  // at the next piece of the answer (or between redirects) with HttpError::Cancelled.
  HttpResult fetch(const HttpRequest& request, std::stop_token stop = {}) const;

  const HttpOptions& options() const { return options_; }

 private:
  HttpResult follow(const HttpRequest& request, const std::stop_token& stop) const;

  HttpOptions options_;
};

}  // namespace hs::net
