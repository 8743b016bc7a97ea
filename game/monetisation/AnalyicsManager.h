#pragma once
// The one component that reports analytics events. It survives scene loads; a later copy
// removes itself. Before its first frame it asks the service to check its dependencies; the
// check's completion (maybe on another thread) only raises a flag, and the next frame
// configures the service on the main thread. Events without a parameter are dropped until
// then (and for the whole run when the check fails); events with a parameter always go to the
// service. Errors of the service never reach the caller.

#include "engine/core/component.h"
#include "engine/services/analytics_service.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace hs {

class AnalyicsManager : public Component {
  HS_COMPONENT(AnalyicsManager)
 public:
  static AnalyicsManager* Instance(World& world);

  // Configured and sending events without a parameter. Main thread only.
  bool analyticsInitialized = false;
  // The dependency check came back available: the next frame configures the service. Any thread.
  bool dependenciesChecked() const { return dependenciesAvailable_->load(std::memory_order_acquire); }

  // Replaces the service, before the first frame. Until replaced, events go to the local
  // JSON-lines file in the user data folder.
  void useService(std::shared_ptr<services::AnalyticsService> service) { service_ = std::move(service); }

  void LogEventNoParam(std::string_view eve);
  void LogEventWithParam(std::string_view eve, std::string_view Par, int val);
  void InitializeAnalytics();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  std::shared_ptr<services::AnalyticsService> service_;
  // Shared with the check's completion, which may outlive this component.
  std::shared_ptr<std::atomic<bool>> dependenciesAvailable_ = std::make_shared<std::atomic<bool>>(false);
  bool configured_ = false;  // InitializeAnalytics ran (whether or not it succeeded)
};

}  // namespace hs
