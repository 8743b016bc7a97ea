#pragma once
// One web request of the cross-promotion, as a timed sequence: sent through a worker thread,
// polled each frame, given up after a whole-request deadline in wall-clock time (so a server
// that trickles its answer a byte at a time cannot hold a slot forever), and retried after a
// second of game time when no answer came at all, up to six attempts in all.

#include "engine/net/http_worker.h"
#include "engine/sequence/sequence.h"

#include <functional>

namespace hs::UTM {

inline constexpr int kMaxAttempts = 6;

// Runs `request` until it gets an answer or the attempts are used up; `result` holds the last
// outcome. `onSend` runs before each attempt. Each connection failure is logged (with the
// client's error text, which never holds request headers or a query).
Sequence requestWithRetries(net::HttpWorker& worker, net::HttpRequest request, double requestSeconds,
                            net::HttpResult& result, std::function<void()> onSend);

}  // namespace hs::UTM
