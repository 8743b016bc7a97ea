// The network reports from a thread of its own; the ad manager must act on those reports only
// on the main thread. A network in the middle notes the thread of every call the game makes
// into it and of every report it hands on, over a whole run: start-up, banner loads, an
// interstitial shown, closed and loaded again.

#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace hs::test {
namespace {

using services::AdEvent;

// Checks on which thread each ad call and report runs, by putting a recording layer between the ad
// manager and the simulated network. Each wrapper notes the call with the current thread's id and
// then forwards it to the object it holds, and listeners are wrapped on their way in so that
// reports are noted before the game sees them. One log, owned by the wrapping network, is shared
// by the banners and ads it creates, so it has to outlive their use. After the run the test
// compares the recorded ids with its own thread's id.
class ThreadLog {
 public:
  void call(const std::string& what) { note(calls_, what); }
  void report(const std::string& what) { note(reports_, what); }
  std::set<std::string> callsOffThread(std::thread::id thread) const { return select(calls_, thread, false); }
  std::set<std::string> reportsOnThread(std::thread::id thread) const { return select(reports_, thread, true); }
  // Counts repeated reports one by one, while the sets returned above collapse them by name.
  std::size_t reports() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
  }

 private:
  using Entries = std::vector<std::pair<std::string, std::thread::id>>;
  // The id is taken here, so this has to run on the very thread being recorded, never handed on to
  // another one first.
  void note(Entries& entries, const std::string& what) {
    std::lock_guard lock(mutex_);
    entries.emplace_back(what, std::this_thread::get_id());
  }
  // With `on` false it returns the names noted on other threads, with `on` true those noted on the
  // given one. A call made both on and off the main thread therefore still shows up in
  // callsOffThread.
  std::set<std::string> select(const Entries& entries, std::thread::id thread, bool on) const {
    std::lock_guard lock(mutex_);
    std::set<std::string> out;
    for (const auto& [what, id] : entries)
      if ((id == thread) == on) out.insert(what);
    return out;
  }
  // Guards both lists, since the network's thread and the main thread append to them during the
  // run. Mutable so that the const queries can lock it too.
  mutable std::mutex mutex_;
  Entries calls_;
  Entries reports_;
};

// The returned listener keeps a reference to the log but its own copy of the game's listener. The
// note comes before the forwarding, so the report is on record whatever the listener then does.
services::AdListener reporting(ThreadLog& log, services::AdListener listener) {
  return [&log, listener = std::move(listener)](const AdEvent& e) {
    log.report("ad event");
    listener(e);
  };
}

class LoggedBanner final : public services::BannerView {
 public:
  LoggedBanner(std::shared_ptr<services::BannerView> inner, ThreadLog& log) : inner_(std::move(inner)), log_(log) {}
  // Setting the listener is itself a call by the game and is noted as such; what later arrives
  // through it is noted as a report.
  void setListener(services::AdListener l) override { log_.call("banner listener"); inner_->setListener(reporting(log_, l)); }
  void load() override { log_.call("banner load"); inner_->load(); }
  void show() override { log_.call("banner show"); inner_->show(); }
  void hide() override { log_.call("banner hide"); inner_->hide(); }
  int widthInPixels() const override { log_.call("banner width"); return inner_->widthInPixels(); }
  int heightInPixels() const override { log_.call("banner height"); return inner_->heightInPixels(); }

 private:
  std::shared_ptr<services::BannerView> inner_;
  ThreadLog& log_;
};

class LoggedAd final : public services::FullScreenAd {
 public:
  LoggedAd(std::shared_ptr<services::FullScreenAd> inner, ThreadLog& log) : inner_(std::move(inner)), log_(log) {}
  // Forwarded without a note, so the thread asking for the format is not part of the check.
  services::AdFormat format() const override { return inner_->format(); }
  void setListener(services::AdListener l) override { log_.call("ad listener"); inner_->setListener(reporting(log_, l)); }
  void load() override { log_.call("ad load"); inner_->load(); }
  bool isLoaded() const override { log_.call("ad loaded?"); return inner_->isLoaded(); }
  void show() override { log_.call("ad show"); inner_->show(); }

 private:
  std::shared_ptr<services::FullScreenAd> inner_;
  ThreadLog& log_;
};

class LoggedNetwork final : public services::AdNetworkService {
 public:
  explicit LoggedNetwork(std::unique_ptr<services::SimulatedAdNetwork> inner) : inner_(std::move(inner)) {}
  void initialize(std::function<void()> done) override {
    log.call("initialise");
    // The completion counts as a report, because the wrapped network calls it from its own thread.
    // Capturing `this` means the wrapper must still exist when it arrives.
    inner_->initialize([this, done] {
      log.report("initialised");
      done();
    });
  }
  std::shared_ptr<services::BannerView> createBanner(std::string_view unit, services::AdSize size,
                                                     services::BannerPosition position) override {
    log.call("create banner");
    // The game receives only the wrapper, so no later load, show or size query can bypass the log.
    return std::make_shared<LoggedBanner>(inner_->createBanner(unit, size, position), log);
  }
  std::shared_ptr<services::FullScreenAd> createFullScreenAd(services::AdFormat format, std::string_view unit) override {
    log.call("create ad");
    return std::make_shared<LoggedAd>(inner_->createFullScreenAd(format, unit), log);
  }
  // Asked from the network's thread by design; what it hands over must run on the main one.
  void runOnMainThread(std::function<void()> work) override {
    // The note is taken when the work runs, not when it is posted. Posting from the network's
    // thread is thus no failure, but work that ran there would be listed by callsOffThread.
    inner_->runOnMainThread([this, work] {
      log.call("handed-over work");
      work();
    });
  }

  // Declared before inner_, so it is destroyed after it and is still there while the wrapped
  // network shuts down.
  ThreadLog log;

 private:
  std::unique_ptr<services::SimulatedAdNetwork> inner_;
};

TEST(AdsThreads, TheNetworksReportsReachTheGameOnlyOnTheMainThread) {
  AdsWorld a;
  services::SimulatedAdNetworkOptions options{.initializeSeconds = 0.01f, .loadSeconds = 0.01f,
                                              .loadJitterSeconds = 0.01f, .presentSeconds = 0.01f,
                                              .countdownSeconds = 0.2f, .autoCloseSeconds = 0.0f};
  // Built on the world's own display, clock and dispatcher, so that handed-over work comes back
  // through the frames this test steps.
  auto network = std::make_shared<LoggedNetwork>(std::make_unique<services::SimulatedAdNetwork>(
      options, a.display(), a.w->system<services::SimulatedServiceClock>(),
      a.w->system<services::MainThreadDispatcher>().poster()));
  // Must come before the first second of game time has passed: the manager initialises whichever
  // service it holds then, and the log would otherwise miss the start.
  a.ads().useService(network);

  a.pastInitialisation();
  AdsManager& ads = a.ads();
  ASSERT_TRUE(a.stepUntil([&] { return ads.IsBannerLoaded && ads.IsLargeBannerLoaded && ads.IsInterstitialLoaded(); }));
  ads.ShowBanner(BannerType::SmallBannerType);
  // Kept to tell the next ad from this one. The old ad is still loaded right after
  // ShowInterstitial, so waiting for IsInterstitialLoaded alone could end at once.
  const auto shown = ads.interstitial;
  ads.ShowInterstitial(0);
  ASSERT_TRUE(a.stepUntil([&] { return ads.interstitial != shown && ads.IsInterstitialLoaded(); }));
  EXPECT_TRUE(ads.IsBannerShowing);

  // The test body steps the frames itself, so its own thread is the game's main thread.
  const std::thread::id main = std::this_thread::get_id();
  // Initialised; two banner and four full-screen loads; the interstitial opened and closed.
  EXPECT_GE(network->log.reports(), 9u);
  // The minimum count above gives this check its meaning, since an empty log would satisfy both
  // set comparisons.
  EXPECT_EQ(network->log.reportsOnThread(main), std::set<std::string>{}) << "the network reports from its own thread";
  EXPECT_EQ(network->log.callsOffThread(main), std::set<std::string>{});
}

}  // namespace
}  // namespace hs::test
