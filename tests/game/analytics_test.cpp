// The analytics manager over a service it does not trust: readiness from another thread,
// events before and after it, errors contained, and the event names the game builds.

#include "engine/services/analytics_local.h"
#include "engine/storage/json_record.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <thread>

namespace hs::test {
namespace {

using services::DependencyStatus;

// A service whose dependency check the test completes, from a thread of its own.
class FakeService : public services::AnalyticsService {
 public:
  // Only stores the callback, so the check stays open until the test calls completeCheck.
  void checkDependencies(std::function<void(DependencyStatus)> done) override { pending = std::move(done); }
  // Runs the callback on a worker and joins it, so on return the manager has been told, but from a
  // foreign thread. A check must have been started first: calling an empty std::function throws,
  // and an exception leaving a thread ends the process.
  void completeCheck(DependencyStatus status) {
    std::thread worker([&] { pending(status); });
    worker.join();
  }
  // Configuration calls are kept as text in one list, which lets a test compare both their values
  // and their order.
  void setCollectionEnabled(bool enabled) override { calls.push_back(enabled ? "collect on" : "collect off"); }
  void setUserProperty(std::string_view name, std::string_view value) override {
    calls.push_back(std::string(name) + "=" + std::string(value));
  }
  void setSessionTimeout(std::chrono::seconds timeout) override {
    calls.push_back("timeout " + std::to_string(timeout.count()));
  }
  void logEvent(std::string_view name) override {
    // Thrown before anything is recorded, so a failed event leaves no trace in `events`.
    if (failing) throw std::runtime_error("offline");
    events.push_back(std::string(name));
  }
  void logEvent(std::string_view name, std::string_view parameter, int value) override {
    if (failing) throw std::runtime_error("offline");
    // Name, parameter and value become one string, such as "L_3_RS count=2".
    events.push_back(std::string(name) + " " + std::string(parameter) + "=" + std::to_string(value));
  }

  std::function<void(DependencyStatus)> pending;
  std::vector<std::string> calls;
  std::vector<std::string> events;
  // Affects the two logEvent calls only; the configuration calls go on working.
  bool failing = false;
};

class Analytics : public ::testing::Test {
 protected:
  Analytics() {
    w.load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyicsManager"}]}]})");
    manager = AnalyicsManager::Instance(w.world());
    // Has to precede the first step, because that frame starts the dependency check on whichever
    // service the manager holds.
    manager->useService(service);
    w.step();  // the first frame starts the check
  }
  TestWorld w;
  // Shared with the manager, so the tests can complete the check and read the recorded calls from
  // outside.
  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  AnalyicsManager* manager = nullptr;
};

TEST_F(Analytics, EventsWithoutAParameterAreDroppedUntilTheServiceIsConfigured) {
  // Stops the test here if no check was started, before completeCheck would call an empty
  // callback.
  ASSERT_TRUE(service->pending);
  manager->LogEventNoParam("SessionStart");
  // An event with a parameter is not held back: it reaches the service although the check is still
  // open.
  manager->LogEventWithParam("L_3_RS", "count", 2);
  service->completeCheck(DependencyStatus::Available);
  manager->LogEventNoParam("P_MM");  // ready, but configured only on the main thread's next frame
  // This frame picks up the status left by the worker thread and configures the service.
  w.step();
  EXPECT_TRUE(manager->analyticsInitialized);
  manager->LogEventNoParam("P_LS");

  // SessionStart and P_MM are missing because both came before the configuration; they are
  // dropped, not queued for later.
  EXPECT_EQ(service->events, (std::vector<std::string>{"L_3_RS count=2", "P_LS"}));
  // The timeout is in seconds, so 1800 is half an hour. The order matters to this comparison as
  // well.
  EXPECT_EQ(service->calls, (std::vector<std::string>{"collect on", "sign_up_method=Google", "timeout 1800"}));
}

TEST_F(Analytics, AFailedCheckLeavesTheRunWithoutEventsWithoutAParameter) {
  service->completeCheck(DependencyStatus::Unavailable);
  // Several frames, to show that the failed status does not lead to a late configuration either.
  w.step(3);
  manager->LogEventNoParam("DirectQuit");
  manager->LogEventWithParam("IG_L_4_RS", "count", 0);
  EXPECT_FALSE(manager->analyticsInitialized);
  EXPECT_TRUE(service->calls.empty());
  // Even after a failed check the event with a parameter goes out, and a count of 0 is sent like
  // any other value.
  EXPECT_EQ(service->events, std::vector<std::string>{"IG_L_4_RS count=0"});
}

TEST_F(Analytics, ServiceErrorsNeverReachTheCaller) {
  service->completeCheck(DependencyStatus::Available);
  w.step();
  // Switched on only after the configuration. Earlier, LogEventNoParam would drop the event before
  // reaching the service, and nothing would be thrown to contain.
  service->failing = true;
  EXPECT_NO_THROW(manager->LogEventNoParam("P_SeT"));
  EXPECT_NO_THROW(manager->LogEventWithParam("L_1_RS", "count", 1));
}

TEST_F(Analytics, ALaterManagerRemovesItselfAndTheFirstKeepsReporting) {
  // Loading adds to the running world, so the fixture's manager is still there when the copy
  // starts.
  w.load(R"({"objects": [{"name": "Copy", "components": [{"type": "AnalyicsManager"}]}]})");
  w.step();
  EXPECT_EQ(w->find("Copy"), nullptr);
  EXPECT_EQ(AnalyicsManager::Instance(w.world()), manager);
}

// No fake here: the manager keeps its default service, whose check finishes in its own time.
TEST(LocalAnalyticsReporting, TheManagerWritesEventsToTheDataFolderOnceTheCheckCompletes) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyicsManager"}]}]})");
  AnalyicsManager* manager = AnalyicsManager::Instance(w.world());
  manager->LogEventNoParam("SessionStart");  // before the first frame: dropped
  // Up to 2000 frames with a millisecond's sleep after each give the check at least two seconds of
  // wall-clock time; the loop ends as soon as the manager is configured.
  for (int i = 0; i < 2000 && !manager->analyticsInitialized; ++i) {
    w.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(manager->analyticsInitialized);
  manager->LogEventNoParam(analytics_events::LevelStarted(GameModeType::Stunt, 12));
  manager->LogEventWithParam("L_12_RS", "count", 3);

  std::istringstream lines(readPlain(w.dataFolder() / "analytics.jsonl"));
  std::vector<nlohmann::ordered_json> events;
  for (std::string line; std::getline(lines, line);) events.push_back(*storage::parseRecord(line));
  // Two, not three: the early SessionStart was never written. It also protects the indexing below.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "L_12_S");
  // An event without a parameter leaves the key out instead of writing it empty.
  EXPECT_FALSE(events[0].contains("parameter"));
  EXPECT_EQ(events[1]["parameter"], "count");
  EXPECT_EQ(events[1]["value"], 3);
  // Only the type is checked, as the value changes from run to run.
  EXPECT_TRUE(events[1]["time"].is_string());
}

TEST(AnalyticsEvents, LevelEventsCarryTheirModesPrefix) {
  struct Case { GameModeType mode; int level; const char* start; const char* complete; const char* fail; const char* respawns; };
  const Case cases[] = {
      {GameModeType::Stunt, 12, "L_12_S", "L_12_C", "L_12_F", "L_12_RS"},
      {GameModeType::Angle, 1, "AD_L_1_S", "AD_L_1_C", "AD_L_1_F", "AD_L_1_RS"},
      {GameModeType::MegaRamp, 30, "MR_L_30_S", "MR_L_30_C", "MR_L_30_F", "MR_L_30_RS"},
      {GameModeType::Island, 4, "IG_L_4_S", "IG_L_4_C", "IG_L_4_F", "IG_L_4_RS"},
  };
  // Stunt levels have no prefix, the other modes put theirs before the same stem: level 30 gives
  // L_30_S in Stunt and MR_L_30_S in MegaRamp.
  for (const Case& c : cases) {
    EXPECT_EQ(analytics_events::LevelStarted(c.mode, c.level), c.start);
    EXPECT_EQ(analytics_events::LevelCompleted(c.mode, c.level), c.complete);
    EXPECT_EQ(analytics_events::LevelFailed(c.mode, c.level), c.fail);
    EXPECT_EQ(analytics_events::LevelRespawns(c.mode, c.level), c.respawns);
  }
}

TEST(AnalyticsEvents, ButtonAndScreenNames) {
  using namespace analytics_events;
  // The "n" is literal: the function is given the mode but no level number.
  EXPECT_EQ(NextLevelChosen(GameModeType::MegaRamp), "MR_L_n_Nxt");
  // Island shares the general name here, although its level events do carry a prefix of their own.
  EXPECT_EQ(NextLevelChosen(GameModeType::Island), "L_C_Nxt");
  EXPECT_EQ(HomeChosen(PanelFlow::LevelFailed), "L_F_H");
  EXPECT_EQ(HomeChosen(PanelFlow::LevelComplete), "L_C_H");
  EXPECT_EQ(RestartChosen(PanelFlow::Pause), "Pause_L_RP");
  // No event exists for a restart from the home panel, so callers have to handle an empty result.
  EXPECT_EQ(RestartChosen(PanelFlow::Home), std::nullopt);
  EXPECT_EQ(GaragePanel(2, 7), "Mode_2_Level_7");
  EXPECT_EQ(CarUnlocked("Viper"), "Unlock_Viper");
}

}  // namespace
}  // namespace hs::test
