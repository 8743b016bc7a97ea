// A rewarded ad pays once for a reward earned, however the network reports it (twice, or
// after the ad has closed), and nothing for one not earned (skipped, failed to show, or come
// too late to be waited for); either way the game runs on and the next ad loads.

#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "game/monetisation/AdPlacements.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using namespace std::chrono_literals;
using services::AdEvent;
using services::AdEventKind;

// How a network at fault reports a rewarded ad's reward a second time, a moment after the
// first report or after the close, from the network's thread.
enum class Echo { None, Later, AfterClose };

class EchoingAd final : public services::FullScreenAd {
 public:
  EchoingAd(std::shared_ptr<services::FullScreenAd> inner, Echo echo, services::SimulatedAdNetwork& network)
      : inner_(std::move(inner)), echo_(echo), network_(network) {}
  services::AdFormat format() const override { return inner_->format(); }
  void setListener(services::AdListener listener) override {
    inner_->setListener([listener, echo = echo_, &network = network_](const AdEvent& e) {
      listener(e);
      const bool again = (e.kind == AdEventKind::EarnedReward && echo == Echo::Later) ||
                         (e.kind == AdEventKind::Closed && echo == Echo::AfterClose);
      if (again) network.later(0.2f, [listener] { listener(AdEvent{AdEventKind::EarnedReward, {}}); });
    });
  }
  void load() override { inner_->load(); }
  bool isLoaded() const override { return inner_->isLoaded(); }
  void show() override { inner_->show(); }

 private:
  std::shared_ptr<services::FullScreenAd> inner_;
  Echo echo_;
  services::SimulatedAdNetwork& network_;
};

class EchoingNetwork final : public services::AdNetworkService {
 public:
  EchoingNetwork(std::unique_ptr<services::SimulatedAdNetwork> inner, Echo echo)
      : inner_(std::move(inner)), echo_(echo) {}
  void initialize(std::function<void()> done) override { inner_->initialize(std::move(done)); }
  std::shared_ptr<services::BannerView> createBanner(std::string_view unit, services::AdSize size,
                                                     services::BannerPosition position) override {
    return inner_->createBanner(unit, size, position);
  }
  std::shared_ptr<services::FullScreenAd> createFullScreenAd(services::AdFormat format,
                                                             std::string_view unit) override {
    return std::make_shared<EchoingAd>(inner_->createFullScreenAd(format, unit), echo_, *inner_);
  }
  void runOnMainThread(std::function<void()> work) override { inner_->runOnMainThread(std::move(work)); }

 private:
  std::unique_ptr<services::SimulatedAdNetwork> inner_;
  Echo echo_;
};

// An ads world whose network may echo rewards, with the free-coins payments counted. Its
// frames keep pace with the wall clock, as the network's delays and the late-reward time must
// be compared.
struct RewardWorld {
  explicit RewardWorld(nlohmann::ordered_json simulation, Echo echo = Echo::None, float lateRewardSeconds = 30.0f)
      : a({.online = false,  // no other format loads: nothing but the rewarded ad in the way
           .settings = {{"lateRewardSeconds", lateRewardSeconds}, {"simulation", simulation}}}) {
    if (echo != Echo::None) {
      // The ad stays up a second after its reward, so that a second report finds it there.
      services::SimulatedAdNetworkOptions options{.initializeSeconds = 0, .loadSeconds = 0, .loadJitterSeconds = 0,
                                                  .presentSeconds = 0, .countdownSeconds = 0.5f,
                                                  .autoCloseSeconds = 1.0f, .seed = 1};
      a.ads().useService(std::make_shared<EchoingNetwork>(
          std::make_unique<services::SimulatedAdNetwork>(options, a.display(),
                                                         a.w->system<services::SimulatedServiceClock>(),
                                                         a.w->system<services::MainThreadDispatcher>().poster()),
          echo));
    }
    a.coins().AddCoinsCallBackMethod.add([this](int) { ++paid; });
    a.w.step();
  }
  // Shows the rewarded ad for free coins as the menu does, and waits until it has gone.
  void watch() {
    ASSERT_TRUE(a.stepInRealTime([&] { return a.ads().IsRewardedLoaded(); }));
    const auto shown = a.ads().rewardedAd1;
    ASSERT_TRUE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins));
    ASSERT_TRUE(a.stepInRealTime([&] { return !a.loadingOverlayUp(); }));
    EXPECT_FALSE(a.display().presenting());
    EXPECT_EQ(a.w->time().timeScale, 1.0f);
    // The next one is on its way whatever became of this one.
    EXPECT_TRUE(a.stepInRealTime([&] { return a.ads().IsRewardedLoaded() && a.ads().rewardedAd1 != shown; }));
  }
  void keepRunning(std::chrono::milliseconds wallClock) {
    a.stepInRealTime([] { return false; }, wallClock);
  }

  AdsWorld a;
  int paid = 0;
};

TEST(AdsRewardedPayment, ARewardEarnedIsPaidExactlyOnceHoweverTheNetworkReportsIt) {
  struct Case { const char* what; nlohmann::ordered_json simulation; Echo echo; };
  const Case cases[] = {
      {"reported once", nlohmann::ordered_json::object(), Echo::None},
      {"reported again a moment later", nlohmann::ordered_json::object(), Echo::Later},
      {"reported again after the close", nlohmann::ordered_json::object(), Echo::AfterClose},
  };
  for (const Case& c : cases) {
    RewardWorld r(c.simulation, c.echo);
    r.watch();
    r.keepRunning(800ms);  // past the half second of the payment
    EXPECT_EQ(r.paid, 1) << c.what;
  }
}

TEST(AdsRewardedPayment, ALateRewardComesAfterTheGameRunsAgainAndStillPays) {
  RewardWorld r(nlohmann::ordered_json{{"rewardSeconds", 1.0}});
  r.watch();
  EXPECT_EQ(r.paid, 0);  // the ad has gone and the game runs; the reward is still on its way
  EXPECT_TRUE(r.a.stepInRealTime([&] { return r.paid == 1; }));
  r.keepRunning(500ms);
  EXPECT_EQ(r.paid, 1);
}

TEST(AdsRewardedPayment, ARewardNotEarnedPaysNothingAndTheGameRunsOn) {
  struct Case { const char* what; nlohmann::ordered_json simulation; float lateRewardSeconds; };
  const Case cases[] = {
      {"skipped before the countdown is over", {{"skipSeconds", 0.2}}, 30.0f},
      {"the show fails", {{"showFailureRate", 1.0}}, 30.0f},
      {"the reward comes later than it is waited for", {{"rewardSeconds", 1.0}}, 0.3f},
  };
  for (const Case& c : cases) {
    RewardWorld r(c.simulation, Echo::None, c.lateRewardSeconds);
    r.watch();
    r.keepRunning(1500ms);
    EXPECT_EQ(r.paid, 0) << c.what;
    EXPECT_FALSE(r.a.ads().RewardReadyToClaim) << c.what;
  }
}

}  // namespace
}  // namespace hs::test
