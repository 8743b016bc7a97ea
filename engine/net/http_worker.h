#pragma once
// Web requests off the main thread: one worker thread runs them in the order sent, and the
// main thread polls the handle each frame, so a frame never waits on the network.
//
//   PendingHttp pending = worker.send(HttpRequest::get(url));
//   ...each frame:  if (std::optional<HttpResult> result = pending.take()) use(*result);
//
// Dropping a handle abandons its request: a queued one is skipped, a running one is stopped.
// Destroying the worker stops the running request and drops the queued ones; handles that
// outlive it then hold a Cancelled result.

#include "engine/net/http_client.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace hs::net {

struct HttpJob;

class PendingHttp {
 public:
  PendingHttp() = default;  // no request
  explicit PendingHttp(std::shared_ptr<HttpJob> job) : job_(std::move(job)) {}
  ~PendingHttp();
  PendingHttp(PendingHttp&&) noexcept = default;
  PendingHttp& operator=(PendingHttp&& other) noexcept;
  PendingHttp(const PendingHttp&) = delete;
  PendingHttp& operator=(const PendingHttp&) = delete;

  bool valid() const { return job_ != nullptr; }  // a request whose result has not been taken
  bool ready() const;
  // The result once the request is done, leaving the handle empty; nullopt until then.
  std::optional<HttpResult> take();

 private:
  void abandon();

  std::shared_ptr<HttpJob> job_;
};

class HttpWorker {
 public:
  explicit HttpWorker(HttpOptions options = {});
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Safe from any thread.
  PendingHttp send(HttpRequest request);

 private:
  void work(std::stop_token stop);

  HttpClient client_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::shared_ptr<HttpJob>> queue_;
  std::shared_ptr<HttpJob> running_;
  std::jthread worker_;  // last: it starts once everything above is ready, and stops first
};

}  // namespace hs::net
