#pragma once
// An analytics service for tests that keeps the names of the events the game logs; its
// dependency check passes at once.

#include "engine/services/analytics_service.h"

#include <string>
#include <string_view>
#include <vector>

namespace hs::test {

class EventLog final : public services::AnalyticsService {
 public:
  void checkDependencies(std::function<void(services::DependencyStatus)> done) override {
    done(services::DependencyStatus::Available);
  }
  void setCollectionEnabled(bool) override {}
  void setUserProperty(std::string_view, std::string_view) override {}
  void setSessionTimeout(std::chrono::seconds) override {}
  void logEvent(std::string_view name) override { events.emplace_back(name); }
  void logEvent(std::string_view name, std::string_view, int) override { events.emplace_back(name); }
  std::vector<std::string> events;
};

}  // namespace hs::test
