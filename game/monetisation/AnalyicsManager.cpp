/*
 * Feeds game events to an analytics service in stages. awake claims the single instance and
 * installs the local service, start launches the dependency check, and update configures the
 * service once the check's flag is up. Calls into the service go through one wrapper, whose result
 * for the configuration decides whether events without a parameter are sent.
 */
#include "game/monetisation/AnalyicsManager.h"

#include "engine/core/class_instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/application.h"
#include "engine/services/analytics_local.h"
#include "engine/services/contained_call.h"

#include <utility>

namespace hs {

HS_REGISTER_COMPONENT(AnalyicsManager);

namespace {

// The game goes on whatever the service does.
template <class Call> bool contained(std::string_view what, Call&& call) {
  return services::contained("analytics", what, std::forward<Call>(call));
}

constexpr std::string_view kSignUpMethodValue = "Google";
constexpr std::chrono::seconds kSessionTimeout = std::chrono::minutes(30);

}  // namespace

AnalyicsManager* AnalyicsManager::Instance(World& world) { return ClassInstance<AnalyicsManager>::get(world); }

void AnalyicsManager::awake() {
  if (!ClassInstance<AnalyicsManager>::claim(*this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  // Overwrites whatever service_ held, so a replacement given through useService has to come after
  // awake and before start.
  service_ = std::make_shared<services::LocalAnalytics>(
      services::LocalAnalyticsOptions{.file = world().dataFolder() / services::LocalAnalytics::kFileName});
}

void AnalyicsManager::start() {
  if (Instance(world()) != this) return;  // a copy on its way out
  world().system<Application>().setScreenNeverSleeps(true);
  contained("dependency check", [&] {
    service_->checkDependencies([available = dependenciesAvailable_](services::DependencyStatus status) {
      if (status == services::DependencyStatus::Available) available->store(true, std::memory_order_release);
    });
  });
}

void AnalyicsManager::update() {
  // The acquire load pairs with the release store in start's callback. A check that does not come
  // back available leaves update returning here for the whole run.
  if (configured_ || !dependenciesAvailable_->load(std::memory_order_acquire)) return;
  configured_ = true;  // there is no retry: one attempt per run
  InitializeAnalytics();
}

void AnalyicsManager::InitializeAnalytics() {
  if (!service_) return;
  analyticsInitialized = contained("configuration", [&] {
    service_->setCollectionEnabled(true);
    service_->setUserProperty(services::AnalyticsService::kSignUpMethod, kSignUpMethodValue);
    service_->setSessionTimeout(kSessionTimeout);
  });
}

void AnalyicsManager::LogEventNoParam(std::string_view eve) {
  if (!analyticsInitialized) return;
  contained(eve, [&] { service_->logEvent(eve); });
}

// Needs only service_, not analyticsInitialized, so these events go out even before the
// configuration. The debug line runs the three values together: "L_3_RS", "count" and 2 read
// "L_3_RScount2".
void AnalyicsManager::LogEventWithParam(std::string_view eve, std::string_view Par, int val) {
  log::debug("{}{}{}", eve, Par, val);
  if (!service_) return;
  contained(eve, [&] { service_->logEvent(eve, Par, val); });
}

void AnalyicsManager::onDestroy() { ClassInstance<AnalyicsManager>::release(*this); }

}  // namespace hs
