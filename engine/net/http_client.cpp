/*
 * Runs one blocking HTTP request to its end and turns whatever happens into an HttpResult.
 * HttpClient::fetch guards follow against exceptions; follow checks the address and headers, then
 * builds a fresh Hop for each address it visits. While httplib sends, its callbacks gather status,
 * type, body and any redirect target in the Hop's fields, and finish weighs those fields in a
 * fixed order to make an Exchange. An Exchange with a location sends follow round its loop again,
 * and one without ends the request.
 */
#include "engine/net/http_client.h"

#include "engine/log/log.h"
#include "engine/net/url.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace hs::net {

namespace {

using Clock = std::chrono::steady_clock;

// A status of 0, the default, tells the caller that no answer had arrived when the request failed.
HttpResult failure(HttpError error, std::string message, int status = 0) {
  HttpResult result;
  result.status = status;
  result.error = error;
  result.message = std::move(message);
  return result;
}

// application/x-www-form-urlencoded, as browsers send a form.
std::string formEncoded(const HttpFields& form) {
  // The pair {"q", "a b&c"} becomes "q=a+b%26c": the space turns into '+', and '&' is 0x26, so its
  // two halves pick '2' and '6' from kHex. Bytes are read as unsigned char, because a negative
  // char would index outside the table.
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto escape = [](std::string& out, std::string_view text) {
    for (const unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') out += char(c);
      else if (c == ' ') out += '+';
      else out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  };
  std::string body;
  for (const auto& [name, value] : form) {
    // Even a first pair with an empty name leaves an '=' behind, so the body is empty here just
    // for the first field.
    if (!body.empty()) body += '&';
    escape(body, name);
    body += '=';
    escape(body, value);
  }
  return body;
}

// A line break in a header would let its value write further headers of its own.
bool safeHeaders(const HttpFields& headers) {
  // A name may not be empty or hold a colon, because the first colon ends the name on the wire.
  // Values may hold colons, but no zero byte. An empty list passes.
  return std::all_of(headers.begin(), headers.end(), [](const auto& header) {
    const auto& [name, value] = header;
    return !name.empty() && name.find_first_of(":\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos && value.find('\0') == std::string::npos;
  });
}

// Other 3xx statuses, such as 304, are not followed and reach the caller as ordinary answers.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request to one address, without following redirects.
struct Exchange {
  // For a redirect only the status is filled in; follow needs it to decide whether a POST is
  // repeated.
  HttpResult result;
  std::optional<std::string> location;  // set when the answer was a redirect

  // Deliberately not explicit: finish returns a bare HttpResult, from failure or its own, and it
  // converts to an Exchange without a location.
  Exchange(HttpResult r, std::optional<std::string> to = std::nullopt)
      : result(std::move(r)), location(std::move(to)) {}
};

// The fields gathered during a transfer are not reset by run, so a Hop serves for a single
// request.
class Hop {
 public:
  Hop(const HttpOptions& options, std::stop_token stop) : options_(options), stop_(std::move(stop)) {}

  Exchange run(const HttpUrl& url, bool post, const HttpFields& headers, const std::string& form) {
    // Must be declared before the stop callback below, which holds a reference to it. The callback
    // is then destroyed first, and its destructor waits for a call still running on another
    // thread, so stop() cannot reach a dead client.
    httplib::Client client(url.origin());
    client.set_connection_timeout(options_.connectTimeout);
    client.set_read_timeout(options_.readTimeout);
    client.set_write_timeout(options_.readTimeout);
    client.set_follow_location(false);  // followed by fetch, with our own bound and checks
    // Each Hop has a client of its own, so a connection left open would never be used again.
    client.set_keep_alive(false);
    client.enable_server_certificate_verification(true);  // against the system's certificate store
    // A stop while the request waits on the network shuts its socket, so it ends at once.
    std::stop_callback interrupt(stop_, [&client] { client.stop(); });

    httplib::Request request;
    request.method = post ? "POST" : "GET";
    request.path = url.target;
    for (const auto& [name, value] : headers) request.headers.emplace(name, value);
    if (post) {
      request.body = form;
      request.set_header("Content-Type", "application/x-www-form-urlencoded");
    }
    // httplib calls this once the headers are in and the receiver below for each piece of the
    // body. Returning false from either makes send report a failure, so the reason has to be left
    // in a field for finish to find.
    request.response_handler = [this](const httplib::Response& response) { return onHeaders(response); };
    request.content_receiver = [this](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
      return onBody(data, size);
    };

    // Starts the silence clock, so that a read failing before any header arrives is still measured
    // from somewhere.
    lastActivity_ = Clock::now();
    const httplib::Result sent = client.send(request);
    return finish(url, sent);
  }

 private:
  bool onHeaders(const httplib::Response& response) {
    lastActivity_ = Clock::now();
    status_ = response.status;
    contentType_ = response.get_header_value("Content-Type");
    // A redirect status without a Location header falls through and is treated as an ordinary
    // answer.
    if (isRedirect(status_) && response.has_header("Location")) {
      location_ = response.get_header_value("Location");
      return false;  // its body is of no use
    }
    // Refuses an oversized answer before any of its body is read. onBody still counts the bytes,
    // since an answer need not announce its length.
    if (response.has_header("Content-Length")) {
      const auto length = response.get_header_value<std::uint64_t>("Content-Length");
      if (length > options_.maxBodyBytes) {
        tooLarge_ = true;
        return false;
      }
    }
    return true;
  }

  bool onBody(const char* data, std::size_t size) {
    lastActivity_ = Clock::now();
    if (stop_.stop_requested()) return false;
    // A body of exactly maxBodyBytes is accepted; the first piece that would pass the limit drops
    // everything gathered so far.
    if (body_.size() + size > options_.maxBodyBytes) {
      body_.clear();
      tooLarge_ = true;
      return false;
    }
    body_.append(data, size);
    return true;
  }

  // The order of the checks matters. A redirect or an oversized body was cut short by our own
  // callbacks, so send reports failure for them too; looking at the error first would report both
  // as a lost connection.
  Exchange finish(const HttpUrl& url, const httplib::Result& sent) {
    const std::string where = withoutQuery(url.text());
    if (location_) {
      HttpResult redirect;
      redirect.status = status_;
      return Exchange(std::move(redirect), location_);
    }
    // Comes before the error check because a stop closes the socket, which would otherwise look
    // like a network failure. An answer that was completed before the stop was noticed is dropped
    // as well.
    if (stop_.stop_requested()) return failure(HttpError::Cancelled, "request to " + where + " cancelled", status_);
    if (tooLarge_)
      return failure(HttpError::TooLarge,
                     fmt::format("answer from {} is larger than {} bytes", where, options_.maxBodyBytes), status_);
    if (!sent) return transportFailure(sent.error(), where);

    HttpResult result;
    result.status = sent->status;
    result.contentType = contentType_.empty() ? sent->get_header_value("Content-Type") : contentType_;
    // With a content receiver set, the body was gathered in body_ and is not in the response.
    result.body = std::move(body_);
    if (result.status >= 400) {
      result.error = HttpError::HttpStatus;
      result.message = fmt::format("{} answered HTTP {}", where, result.status);
    }
    return result;
  }

  HttpResult transportFailure(httplib::Error error, const std::string& where) const {
    using httplib::Error;
    switch (error) {
      case Error::Connection:
        return failure(HttpError::Refused, "cannot connect to " + where);
      case Error::SSLConnection:
      case Error::SSLLoadingCerts:
      case Error::SSLServerVerification:
        return failure(HttpError::Refused, "no secure connection to " + where + ": " + httplib::to_string(error));
      case Error::ConnectionTimeout:
        return failure(HttpError::Timeout, "connecting to " + where + " timed out");
      // With the default read timeout of 10000 ms, a failure 9950 ms or more after the last
      // activity counts as a timeout and an earlier one as a lost connection. The 50 ms of slack
      // covers a wait that measures slightly short.
      case Error::Read:
        // The library reports a silent server and a closed connection alike; a read that
        // failed only after waiting the whole read timeout is the first.
        if (Clock::now() - lastActivity_ >= options_.readTimeout - std::chrono::milliseconds(50))
          return failure(HttpError::Timeout, "no answer from " + where + " within the read timeout", status_);
        return failure(HttpError::ConnectionLost, "connection to " + where + " closed before the answer was complete",
                       status_);
      default:
        return failure(HttpError::ConnectionLost, "request to " + where + " failed: " + httplib::to_string(error),
                       status_);
    }
  }

  // Borrowed, so the options must outlive the Hop; follow uses each Hop within one expression.
  const HttpOptions& options_;
  std::stop_token stop_;
  // Set when sending starts, when the headers arrive and at each piece of the body.
  Clock::time_point lastActivity_;
  int status_ = 0;
  std::string contentType_;
  std::string body_;
  std::optional<std::string> location_;
  bool tooLarge_ = false;
};

}  // namespace

// The views point at string literals, so they stay valid for good. The return after the switch is
// reached only by a value outside the enumerators.
std::string_view errorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::BadUrl: return "bad url";
    case HttpError::BadRequest: return "bad request";
    case HttpError::Refused: return "refused";
    case HttpError::Timeout: return "timeout";
    case HttpError::ConnectionLost: return "connection lost";
    case HttpError::HttpStatus: return "http status";
    case HttpError::TooLarge: return "too large";
    case HttpError::TooManyRedirects: return "too many redirects";
    case HttpError::Cancelled: return "cancelled";
  }
  return "unknown";
}

HttpRequest HttpRequest::get(std::string url, HttpFields headers) {
  return {.method = Method::Get, .url = std::move(url), .headers = std::move(headers), .form = {}};
}

HttpRequest HttpRequest::postForm(std::string url, HttpFields form, HttpFields headers) {
  return {.method = Method::PostForm, .url = std::move(url), .headers = std::move(headers), .form = std::move(form)};
}

HttpResult HttpClient::fetch(const HttpRequest& request, std::stop_token stop) const {
  // The library and the allocator may still throw; the caller gets a value all the same.
  try {
    return follow(request, stop);
  } catch (const std::exception& e) {
    // Counts as a connection failure with status 0, and quotes the address first asked for,
    // whichever hop threw.
    return failure(HttpError::ConnectionLost, "request to " + withoutQuery(request.url) + " failed: " + e.what());
  }
}

HttpResult HttpClient::follow(const HttpRequest& request, const std::stop_token& stop) const {
  std::optional<HttpUrl> url = parseHttpUrl(request.url);
  if (!url) return failure(HttpError::BadUrl, "not an http or https address: '" + withoutQuery(request.url) + "'");
  if (!safeHeaders(request.headers))
    return failure(HttpError::BadRequest, "a request header for " + withoutQuery(request.url) + " has a line break");

  // Each hop is compared with this address, not with the one before it, so a chain that leaves the
  // site and comes back gets the caller's headers again.
  const HttpUrl first = *url;
  // Once a redirect has turned this false it stays false, even if a later one answers 307 or 308.
  bool post = request.method == HttpRequest::Method::PostForm;
  // Encoded once, outside the loop, because a 307 or 308 sends the same body again.
  const std::string form = post ? formEncoded(request.form) : std::string();
  // A named object, so that the choice inside the loop can bind a reference to either list without
  // copying.
  const HttpFields none;
  // Counts redirects already followed. With maxRedirects at 5, up to six requests go out, and a
  // redirect from the sixth is an error; with 0 the first redirect already is.
  for (int redirects = 0;; ++redirects) {
    if (stop.stop_requested())
      return failure(HttpError::Cancelled, "request to " + withoutQuery(url->text()) + " cancelled");
    // The caller's headers (credentials among them) go only to the site they were meant for.
    const HttpFields& headers = url->sameOrigin(first) ? request.headers : none;
    Exchange exchange = Hop(options_, stop).run(*url, post, headers, form);
    if (!exchange.location) {
      HttpResult& result = exchange.result;
      if (result.ok()) log::debug("{} {}: HTTP {}", post ? "POST" : "GET", withoutQuery(url->text()), result.status);
      else log::debug("{} failed ({}): {}", post ? "POST" : "GET", errorName(result.error), result.message);
      // The name is a reference into exchange, so returning it without the move would copy the
      // whole body.
      return std::move(result);
    }
    const std::string from = withoutQuery(url->text());
    if (redirects == options_.maxRedirects)
      return failure(HttpError::TooManyRedirects,
                     fmt::format("more than {} redirects, the last from {}", options_.maxRedirects, from),
                     exchange.result.status);
    // Relative targets are resolved against the address that just answered, not the first one.
    std::optional<HttpUrl> next = resolveLocation(*url, *exchange.location);
    if (!next)
      return failure(HttpError::BadUrl, "redirect from " + from + " to an address that is not http or https",
                     exchange.result.status);
    // As browsers do: only 307 and 308 repeat a POST; the others fetch the new address.
    if (exchange.result.status != 307 && exchange.result.status != 308) post = false;
    url = std::move(next);
  }
}

}  // namespace hs::net
