// The web client against a real server on the loopback interface: every fault it must turn
// into a value (timeouts, refusals, error statuses, oversized answers, redirect loops), what
// a form POST carries, and the worker that keeps all of it off the main thread.

#include "engine/json/bounded_parse.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_worker.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace hs::net {
void PrintTo(HttpError error, std::ostream* out) { *out << errorName(error); }
}  // namespace hs::net

namespace hs::test {
namespace {

using namespace std::chrono_literals;
using net::HttpClient;
using net::HttpError;
using net::HttpOptions;
using net::HttpRequest;
using net::HttpResult;

HttpOptions quick() {
  HttpOptions options;
  options.connectTimeout = 1000ms;
  options.readTimeout = 300ms;
  return options;
}

HttpResult get(const std::string& url, HttpOptions options = quick()) {
  return HttpClient(options).fetch(HttpRequest::get(url));
}

// Holds a handler until the test lets it go (or a few seconds pass, so a failing test ends).
class Gate {
 public:
  void wait() {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, 5s, [this] { return open_; });
  }
  void waitUntilEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 5s, [this] { return entered_; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool open_ = false;
};

TEST(NetHttp, SilentServerIsATimeoutNotAHang) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(900ms);  // three read timeouts
      res.set_content("late", "text/plain");
    });
  });
  const HttpResult result = get(server.url("/slow"));
  EXPECT_EQ(result.error, HttpError::Timeout) << result.message;
  EXPECT_TRUE(result.connectionFailed());
  EXPECT_TRUE(result.body.empty());
}

TEST(NetHttp, ConnectionClosedMidAnswerIsNotATimeout) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("only ten b", 10);
        return false;  // hangs up 990 bytes short
      });
    });
  });
  const HttpResult result = get(server.url("/cut"));
  EXPECT_EQ(result.error, HttpError::ConnectionLost) << result.message;
  EXPECT_EQ(result.status, 200);
  EXPECT_TRUE(result.connectionFailed());
}

TEST(NetHttp, NoServerIsARefusal) {
  int port = 0;
  {
    LoopbackServer gone([](httplib::Server&) {});
    port = gone.port();
  }
  const HttpResult result = get("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_EQ(result.error, HttpError::Refused) << result.message;
  EXPECT_TRUE(result.connectionFailed());
  EXPECT_EQ(result.status, 0);
}

// A certificate nobody vouches for is no secure connection: the request never goes out.
TEST(NetHttp, UntrustedCertificateIsRefused) {
  std::atomic<int> hits{0};
  const auto server = LoopbackServer::withSelfSignedTls([&](httplib::Server& s) {
    s.Get("/", [&](const httplib::Request&, httplib::Response& res) { ++hits; });
  });
  const HttpResult result = get(server->url("/"));
  EXPECT_EQ(result.error, HttpError::Refused) << result.message;
  EXPECT_EQ(hits.load(), 0);
}

TEST(NetHttp, ServerErrorKeepsItsStatusAndBody) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("{\"retry\": 30}", "application/json");
    });
  });
  const HttpResult result = get(server.url("/busy"));
  EXPECT_EQ(result.error, HttpError::HttpStatus);
  EXPECT_FALSE(result.connectionFailed());
  EXPECT_EQ(result.status, 503);
  EXPECT_EQ(result.body, "{\"retry\": 30}");
}

TEST(NetHttp, MalformedBodyIsTheCallersToJudge) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/ads", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"UTM_Data\": [ {\"priority\": ", "application/json");
    });
  });
  const HttpResult result = get(server.url("/ads"));
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.contentType, "application/json");
  const json::Parsed parsed = json::parseBounded(result.body);
  EXPECT_FALSE(parsed.value);
  EXPECT_FALSE(parsed.error.empty());
}

// The cap ends the transfer itself: the server sees its connection close long before it has
// sent what it offered, whether or not it announced the length.
TEST(NetHttp, OversizedAnswerIsAbandonedMidTransfer) {
  constexpr std::size_t kOffered = 256u << 20;
  constexpr std::size_t kChunk = 64u << 10;
  std::atomic<std::size_t> sent{0};
  LoopbackServer server([&](httplib::Server& s) {
    s.Get("/announced", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'x'), "application/octet-stream");
    });
    s.Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [&](std::size_t, httplib::DataSink& sink) {
        if (sent >= kOffered) {
          sink.done();
          return true;
        }
        static const std::string chunk(kChunk, 'x');
        if (!sink.write(chunk.data(), chunk.size())) return false;
        sent += chunk.size();
        return true;
      });
    });
  });
  HttpOptions capped = quick();
  capped.maxBodyBytes = 100000;
  for (const char* path : {"/announced", "/endless"}) {
    const HttpResult result = get(server.url(path), capped);
    EXPECT_EQ(result.error, HttpError::TooLarge) << path << ": " << result.message;
    EXPECT_TRUE(result.body.empty()) << path;
  }
  EXPECT_LT(sent.load(), kOffered / 4) << "the client read on past its cap";
}

TEST(NetHttp, RedirectsAreFollowedUpToTheBound) {
  std::atomic<int> loopHits{0};
  LoopbackServer server([&](httplib::Server& s) {
    // /hop/N sends the client to /hop/N-1, relative to itself; /hop/0 is the answer.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) res.set_content("arrived", "text/plain");
      else res.set_redirect(std::to_string(left - 1), 302);
    });
    s.Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
      ++loopHits;
      res.set_redirect("/loop", 301);
    });
  });

  const HttpResult five = get(server.url("/hop/5"));
  ASSERT_TRUE(five.ok()) << five.message;
  EXPECT_EQ(five.body, "arrived");

  EXPECT_EQ(get(server.url("/hop/6")).error, HttpError::TooManyRedirects);

  const HttpResult loop = get(server.url("/loop"));
  EXPECT_EQ(loop.error, HttpError::TooManyRedirects) << loop.message;
  EXPECT_EQ(loop.status, 301);
  EXPECT_EQ(loopHits.load(), 6) << "the first request and five redirects";
}

TEST(NetHttp, RedirectToAnotherSchemeIsRefused) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/away", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  });
  EXPECT_EQ(get(server.url("/away")).error, HttpError::BadUrl);
}

struct Received {
  std::mutex mutex;
  std::string method, authorization, package, header, utmFormat, contentType;
  bool sawAuthorization = false;

  void record(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    method = req.method;
    sawAuthorization = req.has_header("Authorization");
    authorization = req.get_header_value("Authorization");
    contentType = req.get_header_value("Content-Type");
    package = req.get_param_value("package");
    header = req.get_param_value("header");
    utmFormat = req.get_param_value("utm_format");
  }
};

TEST(NetHttp, FormPostCarriesItsFieldsAndAuthorization) {
  Received received;
  LoopbackServer server([&](httplib::Server& s) {
    s.Post("/api/getAds", [&](const httplib::Request& req, httplib::Response& res) {
      received.record(req);
      res.set_content("{\"UTM_Data\": []}", "application/json");
    });
  });
  const std::string token = "Bearer 7|abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  const HttpResult result = HttpClient(quick()).fetch(HttpRequest::postForm(
      server.url("/api/getAds"),
      {{"package", "com.example.game & more=yes"}, {"header", "0"}, {"utm_format", "1"}},
      {{"Authorization", token}}));

  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.body, "{\"UTM_Data\": []}");
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(received.authorization, token);
  EXPECT_EQ(received.package, "com.example.game & more=yes");
  EXPECT_EQ(received.header, "0");
  EXPECT_EQ(received.utmFormat, "1");
}

// Credentials are for the site they were given to: a redirect elsewhere goes without them,
// and a 303 turns the POST into a GET of the new address.
TEST(NetHttp, RedirectElsewhereDropsTheCallersHeaders) {
  Received elsewhere;
  LoopbackServer other([&](httplib::Server& s) {
    s.Get("/landing", [&](const httplib::Request& req, httplib::Response& res) {
      elsewhere.record(req);
      res.set_content("ok", "text/plain");
    });
  });
  LoopbackServer first([&](httplib::Server& s) {
    s.Post("/api/getAds", [&](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(other.url("/landing"), 303);
    });
  });
  const HttpResult result = HttpClient(quick()).fetch(
      HttpRequest::postForm(first.url("/api/getAds"), {{"package", "p"}}, {{"Authorization", "Bearer secret"}}));
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(elsewhere.method, "GET");
  EXPECT_FALSE(elsewhere.sawAuthorization);
}

TEST(NetHttp, RequestsThatCannotBeSentAreRefusedBeforeConnecting) {
  struct Case {
    HttpRequest request;
    HttpError error;
  };
  const Case cases[] = {
      {HttpRequest::get(""), HttpError::BadUrl},
      {HttpRequest::get("file:///etc/passwd"), HttpError::BadUrl},
      {HttpRequest::get("ftp://example.com/a.png"), HttpError::BadUrl},
      {HttpRequest::get("javascript:alert(1)"), HttpError::BadUrl},
      {HttpRequest::get("http://user:pass@example.com/"), HttpError::BadUrl},
      {HttpRequest::get("http://exa mple.com/"), HttpError::BadUrl},
      {HttpRequest::get("http://example.com:99999/"), HttpError::BadUrl},
      {HttpRequest::get("http://127.0.0.1:9/", {{"Authorization", "Bearer a\r\nX-Forged: 1"}}), HttpError::BadRequest},
  };
  for (const Case& c : cases) {
    const HttpResult result = HttpClient(quick()).fetch(c.request);
    EXPECT_EQ(result.error, c.error) << "'" << c.request.url << "': " << result.message;
    EXPECT_EQ(result.status, 0);
  }
}

TEST(NetHttp, LogsNeitherHeadersNorQueries) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/busy", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  });
  const log::Level before = log::level();
  log::setLevel(log::Level::Debug);
  log::Capture capture;
  const HttpResult result = HttpClient(quick()).fetch(
      HttpRequest::get(server.url("/busy?user=secret-id"), {{"Authorization", "Bearer secret-token"}}));
  log::setLevel(before);

  EXPECT_EQ(result.error, HttpError::HttpStatus);
  EXPECT_TRUE(capture.contains(log::Level::Debug, "/busy")) << "the request is logged";
  for (const auto& [level, line] : capture.lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  EXPECT_EQ(result.message.find("secret"), std::string::npos) << result.message;
}

// The worker answers through a handle the main thread polls: nothing blocks while the
// server takes its time, and the answer turns up once it has one.
TEST(NetHttpWorker, ResultIsPolledNotAwaited) {
  Gate gate;
  LoopbackServer server([&](httplib::Server& s) {
    s.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
      gate.wait();
      res.set_content("released", "text/plain");
    });
  });
  net::HttpWorker worker(quick());
  net::PendingHttp pending = worker.send(HttpRequest::get(server.url("/held")));
  gate.waitUntilEntered();
  EXPECT_FALSE(pending.ready());
  EXPECT_FALSE(pending.take());
  EXPECT_TRUE(pending.valid());

  gate.open();
  std::optional<HttpResult> result;
  for (auto deadline = std::chrono::steady_clock::now() + 5s; !result && std::chrono::steady_clock::now() < deadline;)
    if (!(result = pending.take())) std::this_thread::sleep_for(2ms);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->message;
  EXPECT_EQ(result->body, "released");
  EXPECT_FALSE(pending.valid());
}

// Shutting down mid-request must not wait out the read timeout, and a handle that outlives
// its worker still gets an answer.
TEST(NetHttpWorker, ShutdownStopsTheRunningRequest) {
  Gate gate;
  LoopbackServer server([&](httplib::Server& s) {
    s.Get("/held", [&](const httplib::Request&, httplib::Response& res) { gate.wait(); });
  });
  HttpOptions patient = quick();
  patient.readTimeout = 30s;
  net::PendingHttp running, queued;
  const auto start = std::chrono::steady_clock::now();
  {
    net::HttpWorker worker(patient);
    running = worker.send(HttpRequest::get(server.url("/held")));
    queued = worker.send(HttpRequest::get(server.url("/held")));
    gate.waitUntilEntered();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "waited for the server instead of hanging up";
  gate.open();
  for (net::PendingHttp* handle : {&running, &queued}) {
    ASSERT_TRUE(handle->ready());
    EXPECT_EQ(handle->take()->error, HttpError::Cancelled);
  }
}

}  // namespace
}  // namespace hs::test
