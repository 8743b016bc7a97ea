#pragma once
// The analytics service of desktop builds: events are appended as JSON lines to a file in the
// user data folder, one object per event:
//   {"name":"L_3_RS","parameter":"count","value":2,"time":"2026-01-02T03:04:05.678Z"}
// ("parameter" and "value" only for events that carry one; "time" in UTC). Nothing is written
// while collection is off. User properties and the session timeout have no local effect; they
// are only logged. The dependency check completes on a worker thread after a set delay with a
// set result, so that slow and failing back ends can be tried out. Thread-safe.

#include "engine/services/analytics_service.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hs::services {

struct LocalAnalyticsOptions {
  std::filesystem::path file;  // by convention "<data folder>/analytics.jsonl"
  std::chrono::milliseconds checkDelay{0};
  DependencyStatus checkResult = DependencyStatus::Available;
  bool collectionEnabled = true;  // as a back end starts before it is configured
};

class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit LocalAnalytics(LocalAnalyticsOptions options);
  // Waits for running checks; a check still in its delay ends at once without calling back.
  ~LocalAnalytics() override;

  void checkDependencies(std::function<void(DependencyStatus)> done) override;
  void setCollectionEnabled(bool enabled) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
  void setSessionTimeout(std::chrono::seconds timeout) override;
  void logEvent(std::string_view name) override;
  void logEvent(std::string_view name, std::string_view parameter, int value) override;

 private:
  using Parameter = std::pair<std::string_view, int>;
  void append(std::string_view name, std::optional<Parameter> parameter);

  const LocalAnalyticsOptions options_;
  std::mutex mutex_;
  bool collectionEnabled_;
  std::vector<std::jthread> checks_;
};

}  // namespace hs::services
