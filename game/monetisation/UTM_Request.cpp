/*
 * Sends a web request and repeats it while the connection fails. requestWithRetries awaits one
 * requestOnce per attempt, which writes its outcome into the caller's result; that outcome decides
 * between stopping and trying again. The worker and the result are held by reference, so both must
 * outlive the running sequence.
 */
#include "game/monetisation/UTM_Request.h"

#include "engine/log/log.h"

#include <chrono>
#include <memory>

namespace hs::UTM {

namespace {

std::string errorText(const net::HttpResult& result) {
  return result.message.empty() ? std::string(net::errorName(result.error)) : result.message;
}

Sequence requestOnce(net::HttpWorker& worker, const net::HttpRequest& request, double requestSeconds,
                     net::HttpResult& result) {
  // Shared because the wait's condition holds the pointer as well as this sequence.
  auto pending = std::make_shared<net::PendingHttp>(worker.send(request));
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(requestSeconds);
  Wait answered = wait::until([pending, giveUpAt] { return pending->ready() || std::chrono::steady_clock::now() >= giveUpAt; });
  co_await std::move(answered);
  // take() decides, not the clock, so an answer that is ready just at the deadline still counts.
  if (std::optional<net::HttpResult> taken = pending->take()) {
    result = std::move(*taken);
  } else {
    *pending = net::PendingHttp();  // abandons the request still under way
    result = net::HttpResult{};
    result.error = net::HttpError::Timeout;
    result.message = "no whole answer within " + std::to_string(int(requestSeconds * 1000)) + " ms";
  }
}

}  // namespace

Sequence requestWithRetries(net::HttpWorker& worker, net::HttpRequest request, double requestSeconds,
                            net::HttpResult& result, std::function<void()> onSend) {
  for (int attempt = 1;; ++attempt) {
    if (onSend) onSend();
    co_await requestOnce(worker, request, requestSeconds, result);
    if (!result.connectionFailed()) co_return;
    log::error("UTM Msg : Network Connection Error (retry - {} time(s)). Error: {}", attempt, errorText(result));
    // Tested before the pause, so the last failure returns at once: six failed sends have five
    // pauses between them.
    if (attempt == kMaxAttempts) co_return;
    co_await wait::seconds(1.0);
  }
}

}  // namespace hs::UTM
