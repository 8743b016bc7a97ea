/*
 * Stands in for an analytics back end by appending each event to a local file as one line of JSON.
 * Both logEvent overloads go through append(), which builds the line and writes it under the mutex
 * if collection is on. Dependency checks each sleep on a thread of their own, and the destructor
 * stops and joins them.
 */
#include "engine/services/analytics_local.h"

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <system_error>

#include "engine/log/log.h"
#include "engine/storage/json_record.h"

namespace hs::services {

namespace {

std::string utcNow() {
  using namespace std::chrono;
  // Seconds and milliseconds are both taken from this one reading, so they cannot disagree around
  // a second's boundary. At 5.007 s past the minute, millis is 7 and prints as "007".
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  const auto millis = (now.time_since_epoch() % 1000ms).count();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

// Appends with O_APPEND, so lines from several processes never land on top of each other.
// Returns 0 or the errno of the step that failed.
int appendLine(const std::filesystem::path& file, const std::string& line) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const char* p = line.data();
  std::size_t left = line.size();
  int error = 0;
  // A write may take only part of the line, so the loop goes on from where it stopped. An
  // interrupted write (EINTR) leaves error at 0 and is tried again; a write of nothing counts as
  // EIO, or the loop could spin.
  while (left > 0 && error == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<std::size_t>(n);
    } else if (n == 0) {
      error = EIO;
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // An error from writing takes precedence over one from closing.
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options)
    : options_(std::move(options)), collectionEnabled_(options_.collectionEnabled) {}

LocalAnalytics::~LocalAnalytics() {
  std::vector<std::jthread> checks;
  {
    // The threads are moved out under the lock but joined after it is released: a check that is
    // just calling done may log an event, which needs the same mutex.
    std::lock_guard lock(mutex_);
    checks.swap(checks_);
  }
  // jthread requests a stop and joins as each goes.
}

void LocalAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
  const auto delay = options_.checkDelay;
  const DependencyStatus result = options_.checkResult;
  std::lock_guard lock(mutex_);
  // The thread gets copies of the delay and result and never touches the object itself.
  checks_.emplace_back([delay, result, done = std::move(done)](std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any wake;
    std::unique_lock lock(m);
    wake.wait_for(lock, stop, delay, [] { return false; });  // only a stop ends the wait early
    // The wait ends the same way for a stop and for a full delay, so the token tells them apart.
    if (!stop.stop_requested()) done(result);
  });
}

void LocalAnalytics::setCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collectionEnabled_ = enabled;
}

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
  log::debug("analytics: user property {} = {}", name, value);
}

void LocalAnalytics::setSessionTimeout(std::chrono::seconds timeout) {
  log::debug("analytics: session timeout {} s", timeout.count());
}

void LocalAnalytics::logEvent(std::string_view name) { append(name, std::nullopt); }

void LocalAnalytics::logEvent(std::string_view name, std::string_view parameter, int value) {
  append(name, Parameter{parameter, value});
}

void LocalAnalytics::append(std::string_view name, std::optional<Parameter> parameter) {
  nlohmann::ordered_json event = nlohmann::ordered_json::object();
  event["name"] = name;
  if (parameter) {
    event["parameter"] = parameter->first;
    event["value"] = parameter->second;
  }
  event["time"] = utcNow();
  const std::string line = storage::dumpRecord(event, /*indented=*/false) + "\n";

  // Held through the write, so a change of collectionEnabled_ falls between two events, never
  // within one.
  std::lock_guard lock(mutex_);
  if (!collectionEnabled_) return;
  if (const int error = appendLine(options_.file, line)) {
    log::warn("analytics: cannot append to '{}': {}", options_.file.string(),
              std::error_code(error, std::generic_category()).message());
  }
}

}  // namespace hs::services
