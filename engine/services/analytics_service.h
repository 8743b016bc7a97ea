#pragma once
// An analytics back end as the game sees it: a dependency check that completes later, maybe
// on another thread, then configuration and named events with at most one integer parameter.
// Implementations may throw from any call; callers are expected to contain that.

#include <chrono>
#include <functional>
#include <string_view>

namespace hs::services {

enum class DependencyStatus { Available, Unavailable };

class AnalyticsService {
 public:
  // The user property predefined for how the player signed up.
  static constexpr std::string_view kSignUpMethod = "sign_up_method";

  virtual ~AnalyticsService() = default;

  // Starts checking (and repairing if it can) what the service needs; `done` is called once
  // with the result, possibly on another thread, possibly after this returns.
  virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void setCollectionEnabled(bool enabled) = 0;
  virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void setSessionTimeout(std::chrono::seconds timeout) = 0;
  virtual void logEvent(std::string_view name) = 0;
  virtual void logEvent(std::string_view name, std::string_view parameter, int value) = 0;
};

}  // namespace hs::services
