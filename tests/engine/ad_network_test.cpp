// The ad network the desktop game runs on, and what it stands on: the worker that answers
// later, the hand-over to the main thread, the memory report and the network interfaces.
// The simulated network must behave as a real one does where the game can tell: it reports
// from its own thread, fills, fails and stalls as configured, and puts its ads on the screen.

#include "engine/device/mem_info.h"
#include "engine/device/network_reachability.h"
#include "engine/log/log.h"
#include "engine/services/clocked_task_thread.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace hs::test {
namespace {

using namespace std::chrono_literals;
using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;
using services::BannerPosition;

// ---- worker and main-thread hand-over --------------------------------------------------------

TEST(ClockedTaskThread, RunsWhatFellDueOnItsOwnThreadInOrderOnlyWhenTheClockIsMoved) {
  // The clock starts at 10.0 and post takes a delay, so the four tasks below fall due at 10.06,
  // 10.02, 10.02 and 10.0.
  services::ClockedTaskThread worker(10.0);
  std::vector<int> order;  // only written while the main thread waits in advanceTo
  std::vector<std::thread::id> threads;
  // Captured by reference in the tasks, so it must outlive them. One record serves both checks:
  // the order they ran in and the thread they ran on.
  auto note = [&](int n) {
    order.push_back(n);
    threads.push_back(std::this_thread::get_id());
  };
  // Posted first but due last: going by posting order instead of due time would give 3, 1, 2.
  worker.post(0.06, [&] { note(3); });
  worker.post(0.02, [&] { note(1); });
  worker.post(0.02, [&] { note(2); });  // due with the one before: after it
  // Due ahead of the others, at 10.0. Tasks 1 and 2 can only be recorded if the worker catches
  // this exception and carries on, since one that left the thread's function would end the
  // process.
  worker.post(0.0, [&] { throw std::runtime_error("a task that fails"); });
  std::this_thread::sleep_for(50ms);  // wall-clock time does not count
  EXPECT_TRUE(order.empty());
  // Returns only once the tasks due by 10.02 have run, which is why the vectors can be read right
  // after it without a lock. Task 3 is still 0.04 s away.
  worker.advanceTo(10.02);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // An earlier time is ignored without an error, and tasks still waiting keep their due times.
  worker.advanceTo(9.0);  // never back
  EXPECT_EQ(worker.now(), 10.02);
  worker.advanceTo(10.06);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

// Tells two due times apart when a task posts more work: one inside the current advance and one
// just past it.
TEST(ClockedTaskThread, TasksPostedByATaskThatFallDueWithinTheAdvanceRunInIt) {
  services::ClockedTaskThread worker;
  std::vector<std::string> ran;
  // This task posts to the worker that is running it, so post must not wait for the running task
  // to end, or the two would lock up.
  worker.post(0.1, [&] {
    ran.push_back("first");
    worker.post(0.0, [&] { ran.push_back("at once"); });
    worker.post(0.05, [&] { ran.push_back("later"); });  // counted from the clock's moment, 0.5
  });
  // The clock jumps from 0 to 0.5 in one go. The task posted with no delay is due at 0.5 and
  // belongs to this advance; the one with 0.05 is due at 0.55 and waits for the next.
  worker.advanceTo(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "at once"}));
  worker.advanceTo(0.55);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "at once", "later"}));
}

TEST(ClockedTaskThread, TasksStillWaitingWhenItGoesAreDropped) {
  // Declared outside the block, so it can be read after the worker's destructor has finished.
  bool ran = false;
  {
    services::ClockedTaskThread worker;
    worker.post(30.0, [&] { ran = true; });
    // One second short of the due time, so the task is still queued when the block ends.
    worker.advanceTo(29.0);
  }
  EXPECT_FALSE(ran);
}

TEST(SimulatedServiceClock, AnswersDueInAFrameReachTheMainThreadInThatFrame) {
  // The same number of frames whatever the frames take in wall-clock time: a headless run
  // sees the ads of a window run.
  TestWorld w;
  auto& clock = w->system<services::SimulatedServiceClock>();
  // Starting at the service clock's time makes the delay of 0.1 s count from the same zero as the
  // frames.
  services::ClockedTaskThread worker(clock.now());
  // From here on the worker's time moves with the world's frames, and no advanceTo is needed.
  clock.attach(worker);
  auto post = w->system<services::MainThreadDispatcher>().poster();
  int frameHeard = 0;
  // Two hops: the outer task runs on the worker's thread, and only the inner one, handed over by
  // the poster, reads the frame count on the main thread. Both must finish within one frame for
  // the count to be 6.
  worker.post(0.1, [&] { post([&] { frameHeard = int(w->time().frameCount); }); });
  w.step(5);  // 5/60 s
  EXPECT_EQ(frameHeard, 0);
  w.step();  // the sixth frame reaches 0.1 s
  EXPECT_EQ(frameHeard, 6);
  // The worker is declared after the world and is destroyed first, so it has to leave the clock
  // while both still exist.
  clock.detach(worker);
}

TEST(MainThreadDispatcher, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  TestWorld w;
  auto& dispatcher = w->system<services::MainThreadDispatcher>();
  std::vector<std::thread::id> ranOn;
  // Joining the thread first means that all three posts are made, in a fixed order, before
  // anything is checked. An empty list then shows that posting runs nothing by itself.
  std::thread([post = dispatcher.poster(), &ranOn] {
    post([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
    // Placed between two good pieces of work: the second entry in ranOn appears only if the
    // dispatcher goes on after an exception.
    post([] { throw std::runtime_error("work that fails"); });
    post([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
  }).join();
  EXPECT_TRUE(ranOn.empty());
  w.step();
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
}

TEST(MainThreadDispatcher, PostingAfterTheDispatcherIsGoneIsHarmless) {
  // Kept outside the block so that it outlives the dispatcher it came from. A poster can be held
  // by threads that know nothing of the world's lifetime.
  services::MainThreadDispatcher::Poster post;
  {
    TestWorld w;
    post = w->system<services::MainThreadDispatcher>().poster();
  }
  bool ran = false;
  // The work is dropped. It is not run on the spot in the caller's thread either, which ran would
  // show.
  post([&] { ran = true; });
  EXPECT_FALSE(ran);
}

// ---- device reports ------------------------------------------------------------------------

TEST(MemInfo, ReadsTheNamedLineInMegabytes) {
  TempFolder dir;
  // The total is 2252800 / 1024 = 2200 MB exactly. The number of spaces after the colon varies, as
  // in the system's own report.
  writePlain(dir / "meminfo", "MemTotal:        2252800 kB\nMemFree:  100 kB\nMemAvailable:     410623 kB\n");
  const device::MemInfo report(dir / "meminfo");
  EXPECT_EQ(report.totalMegabytes(), 2200);
  EXPECT_EQ(report.availableMegabytes(), 400);  // 401 MB less one kB rounds down
  // Takes the name without its colon and returns the figure as it stands, with no conversion to
  // megabytes.
  EXPECT_EQ(report.kilobytes("MemFree"), 100);
}

TEST(MemInfo, AnUnreadableAnswerIsUnknownAndLogged) {
  TempFolder dir;
  struct Case { const char* what; std::string contents; };
  // Each line comes close to a usable answer. Taking 8000 MB for kB would be wrong by a factor of
  // 1024, and matching only the start of a name would take MemAvailableX for MemAvailable.
  const Case cases[] = {
      {"no such line", "MemTotal: 8000000 kB\n"},
      {"no number", "MemAvailable: lots kB\n"},
      {"another unit", "MemAvailable: 8000 MB\n"},
      {"a prefix of another name", "MemAvailableX: 8000 kB\n"},
  };
  for (const Case& c : cases) {
    writePlain(dir / "meminfo", c.contents);
    // A new capture for each case, so a warning from an earlier case cannot satisfy this one.
    log::Capture logged;
    EXPECT_EQ(device::MemInfo(dir / "meminfo").availableMegabytes(), std::nullopt) << c.what;
    EXPECT_TRUE(logged.contains(log::Level::Warn, "MemAvailable")) << c.what;
  }
  // A file that cannot be opened gives the same empty result as a missing line but a different
  // warning, so the log tells the two apart.
  log::Capture logged;
  EXPECT_EQ(device::MemInfo(dir / "missing").totalMegabytes(), std::nullopt);
  EXPECT_TRUE(logged.contains(log::Level::Warn, "cannot be read"));
}

TEST(NetworkReachability, SomeInterfaceOtherThanLoopbackMustBeUp) {
  TempFolder dir;
  // Builds one folder per interface with a flags and an operstate file, the layout Linux uses for
  // its network interfaces.
  auto interface = [&](const std::string& name, const std::string& flags, const std::string& state) {
    std::filesystem::create_directories(dir / name);
    writePlain(dir / name / "flags", flags + "\n");
    writePlain(dir / name / "operstate", state + "\n");
  };
  // Created while the folder is still empty and used throughout, so reachable() has to look at the
  // folder again on each call.
  const device::NetworkReachability network(dir.path());
  // In Linux interface flags 0x9 is up (0x1) plus loopback (0x8). Both files say it is up, yet it
  // must not count as a network.
  interface("lo", "0x9", "up");
  EXPECT_FALSE(network.reachable());
  // The up bit 0x1 is clear in 0x1002. The next interface has 0x1003, the same flags with that bit
  // set.
  interface("eth0", "0x1002", "down");
  EXPECT_FALSE(network.reachable());
  interface("wlan0", "0x1003", "up");
  EXPECT_TRUE(network.reachable());

  log::Capture logged;
  // A folder that cannot be read is not taken as proof of being offline: the answer is yes, with a
  // warning.
  EXPECT_TRUE(device::NetworkReachability(dir / "missing").reachable());
  EXPECT_TRUE(logged.contains(log::Level::Warn, "cannot be read"));
}

// ---- the simulated network -----------------------------------------------------------------

// What a listener heard, and on which thread; written from the network's thread.
class Heard {
 public:
  // The returned function holds a pointer to this object, so a Heard must stay in place and
  // outlive any report that can still reach it. The tests declare it before the ad for that
  // reason.
  services::AdListener listener() {
    return [this](const AdEvent& e) {
      std::lock_guard lock(mutex_);
      events_.push_back(e);
      threads_.push_back(std::this_thread::get_id());
    };
  }
  // Returns a copy made under the lock, so a test can compare it while the network's thread goes
  // on adding events.
  std::vector<AdEventKind> kinds() const {
    std::lock_guard lock(mutex_);
    std::vector<AdEventKind> out;
    for (const AdEvent& e : events_) out.push_back(e.kind);
    return out;
  }
  // Gives an empty string when nothing has been heard yet.
  std::string lastMessage() const {
    std::lock_guard lock(mutex_);
    return events_.empty() ? "" : events_.back().message;
  }
  // False when nothing was heard at all, so silence cannot pass for reports made on the right
  // thread.
  bool allOffThread(std::thread::id main) const {
    std::lock_guard lock(mutex_);
    for (std::thread::id id : threads_)
      if (id == main) return false;
    return !threads_.empty();
  }

 private:
  // Mutable because the const readers lock it too.
  mutable std::mutex mutex_;
  // Grows in step with threads_ under the mutex: the entries at one index belong to the same
  // report.
  std::vector<AdEvent> events_;
  std::vector<std::thread::id> threads_;
};

class SimulatedNetwork : public ::testing::Test {
 protected:
  // Replaces the network of an earlier call, so a reference from that call is no longer valid
  // afterwards. The world supplies the display, the clock and the way back to the main thread.
  services::SimulatedAdNetwork& network(services::SimulatedAdNetworkOptions options = fast()) {
    network_ = std::make_unique<services::SimulatedAdNetwork>(options, display(),
                                                              w->system<services::SimulatedServiceClock>(),
                                                              w->system<services::MainThreadDispatcher>().poster());
    return *network_;
  }
  // No waiting except a countdown of half a second. A negative autoCloseSeconds leaves the ad open
  // until someone closes it, and the fixed seed makes the network's random draws repeatable.
  static services::SimulatedAdNetworkOptions fast() {
    return {.initializeSeconds = 0, .loadSeconds = 0, .loadJitterSeconds = 0, .presentSeconds = 0,
            .countdownSeconds = 0.5f, .autoCloseSeconds = -1, .seed = 7};
  }
  services::SimulatedAdDisplay& display() { return w->system<services::SimulatedAdDisplay>(); }
  // Steps frames until `done` holds, as long as the network needs in wall-clock time.
  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    // The limit is wall-clock time while each step moves the game's time, so a network that never
    // answers gives false instead of a test that hangs.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    // Checked before the first step, so a condition that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      w.step();
      // Leaves the network's own thread some time to run between frames.
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Waits for the ad's own state, not for its listener, so a caller that needs the Loaded report
  // must still wait for it. A failure is noted with EXPECT and the ad is returned all the same.
  std::shared_ptr<services::FullScreenAd> loaded(services::SimulatedAdNetwork& net, AdFormat format, Heard& heard) {
    auto ad = net.createFullScreenAd(format, "unit");
    ad->setListener(heard.listener());
    ad->load();
    EXPECT_TRUE(stepUntil([&] { return ad->isLoaded(); }));
    return ad;
  }

  TestWorld w;
  std::unique_ptr<services::SimulatedAdNetwork> network_;  // goes before the world's systems
};

TEST_F(SimulatedNetwork, InitialisesAndReportsFromItsOwnThread) {
  std::promise<std::thread::id> initialised;
  network().initialize([&] { initialised.set_value(std::this_thread::get_id()); });
  auto done = initialised.get_future();
  // Polls with a zero wait so that frames go on. A blocking get() here would stop the clock the
  // network's answer depends on.
  ASSERT_TRUE(stepUntil([&] { return done.wait_for(0s) == std::future_status::ready; }));
  EXPECT_NE(done.get(), std::this_thread::get_id());

  Heard heard;
  loaded(*network_, AdFormat::Interstitial, heard);
  // isLoaded() can turn true before the listener has been called, hence a second wait.
  EXPECT_TRUE(stepUntil([&] { return !heard.kinds().empty(); }));
  EXPECT_EQ(heard.kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
  EXPECT_TRUE(heard.allOffThread(std::this_thread::get_id()));
}

TEST_F(SimulatedNetwork, LoadsFailAsConfigured) {
  struct Case { const char* what; float fill; float failures; const char* unit; const char* message; };
  // Each row has one cause of failure: a fill rate of 0, a failure rate of 1 although ads would
  // fill, and an empty unit id although both rates would let the load through.
  const Case cases[] = {
      {"no fill", 0.0f, 0.0f, "unit", "no fill"},
      {"network error", 1.0f, 1.0f, "unit", "network error"},
      {"no unit id", 1.0f, 0.0f, "", "no ad unit id"},
  };
  for (const Case& c : cases) {
    services::SimulatedAdNetworkOptions options = fast();
    options.fillRate = c.fill;
    options.loadFailureRate = c.failures;
    // The network of the previous round goes here. Its ad was local to the loop body and is
    // already gone.
    auto& net = network(options);
    Heard heard;
    auto ad = net.createFullScreenAd(AdFormat::Interstitial, c.unit);
    ad->setListener(heard.listener());
    ad->load();
    ASSERT_TRUE(stepUntil([&] { return !heard.kinds().empty(); })) << c.what;
    EXPECT_EQ(heard.kinds(), std::vector<AdEventKind>{AdEventKind::FailedToLoad}) << c.what;
    // Looks for the text anywhere in the message, so more detail around it does no harm.
    EXPECT_NE(heard.lastMessage().find(c.message), std::string::npos) << c.what << ": " << heard.lastMessage();
    EXPECT_FALSE(ad->isLoaded()) << c.what;
  }
}

TEST_F(SimulatedNetwork, DelaysSetInCodeAreHeldToTheLongestAllowed) {
  // 1e10 s in nanoseconds is past the clock's range: unheld, it wrapped to a time long gone
  // and the load came back at once.
  services::SimulatedAdNetworkOptions options = fast();
  // That is 1e19 ns, while a signed 64-bit count ends near 9.2e18.
  options.loadSeconds = 1e10f;
  Heard slow;
  auto& net = network(options);
  auto ad = net.createFullScreenAd(AdFormat::Interstitial, "unit");
  ad->setListener(slow.listener());
  ad->load();
  // Silence is the expected result. With naps of 1 ms, 300 ms allow at most some 300 frames, or 5
  // s of game time, so a load that came back early would be seen.
  EXPECT_FALSE(stepUntil([&] { return !slow.kinds().empty(); }, 300ms));

  // NaN makes ordinary comparisons false, so a limit built on them can let it through. The load is
  // expected to complete as usual.
  options.loadSeconds = std::numeric_limits<float>::quiet_NaN();
  Heard nan;
  loaded(network(options), AdFormat::Interstitial, nan);
}

TEST_F(SimulatedNetwork, ShowingAnAdThatIsNotLoadedOrFailsToShowReportsIt) {
  auto& net = network();
  Heard unloaded;
  auto ad = net.createFullScreenAd(AdFormat::Interstitial, "unit");
  ad->setListener(unloaded.listener());
  // There was no load() before this. The mistake is reported through the listener like any other
  // failure, not by an exception.
  ad->show();
  ASSERT_TRUE(stepUntil([&] { return !unloaded.kinds().empty(); }));
  EXPECT_EQ(unloaded.kinds(), std::vector<AdEventKind>{AdEventKind::FailedToShow});
  ad.reset();  // before its network

  services::SimulatedAdNetworkOptions failing = fast();
  // Only showing fails: the load still succeeds, so two events are expected, Loaded and then the
  // failure.
  failing.showFailureRate = 1.0f;
  auto& failingNet = network(failing);
  Heard heard;
  auto shown = loaded(failingNet, AdFormat::Interstitial, heard);
  shown->show();
  ASSERT_TRUE(stepUntil([&] { return heard.kinds().size() == 2; }));
  EXPECT_EQ(heard.kinds()[1], AdEventKind::FailedToShow);
  EXPECT_FALSE(shown->isLoaded());  // used up
  // A show that failed leaves nothing on the screen that would have to be closed.
  EXPECT_FALSE(display().presenting());
}

TEST_F(SimulatedNetwork, AFullScreenAdCountsDownThenOnlyTheCloseButtonEndsIt) {
  auto& net = network();
  Heard heard;
  auto ad = loaded(net, AdFormat::Interstitial, heard);
  ad->show();
  ASSERT_TRUE(stepUntil([&] { return display().presenting(); }));
  EXPECT_FALSE(display().pressClose());  // the countdown is still running
  // 40 frames at 1/60 s are about 0.67 s, against a countdown of 0.5 s.
  w.step(40);                            // past the half-second countdown, in real time
  EXPECT_TRUE(display().presenting());   // nobody closed it
  // The same call that was refused during the countdown now succeeds, and the Closed event follows
  // from it.
  ASSERT_TRUE(display().pressClose());
  ASSERT_TRUE(stepUntil([&] { return heard.kinds().size() == 3; }));
  EXPECT_EQ(heard.kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}));
  EXPECT_FALSE(ad->isLoaded());
}

TEST_F(SimulatedNetwork, ARewardedAdEarnsItsRewardWhenTheCountdownEndsAndClosesByItself) {
  services::SimulatedAdNetworkOptions options = fast();
  // Counted from the end of the countdown, not from the opening: 0.2 s is shorter than the
  // countdown of 0.5 s, and still the reward comes before the close.
  options.autoCloseSeconds = 0.2f;
  auto& net = network(options);
  Heard heard;
  auto ad = loaded(net, AdFormat::Rewarded, heard);
  // Scaled time stands still from here on, so a countdown that used it would never end and the
  // wait below would run out.
  w->time().timeScale = 0.0f;  // as under the game's overlay: the countdown runs in real time
  ad->show();
  ASSERT_TRUE(stepUntil([&] { return heard.kinds().size() == 4; }));
  EXPECT_EQ(heard.kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened,
                                                     AdEventKind::EarnedReward, AdEventKind::Closed}));
  EXPECT_FALSE(display().presenting());
}

TEST_F(SimulatedNetwork, ARewardedAdClosedBeforeItsCountdownEndsEarnsNothing) {
  struct Case { const char* what; float skipSeconds; };
  // A skipSeconds of -1 turns skipping off and leaves the close to the button; 0.1 s ends the ad
  // well inside the countdown of 0.5 s.
  const Case cases[] = {{"the player closes it", -1.0f}, {"the viewer skips it", 0.1f}};
  for (const Case& c : cases) {
    services::SimulatedAdNetworkOptions options = fast();
    options.skipSeconds = c.skipSeconds;
    auto& net = network(options);
    Heard heard;
    auto ad = loaded(net, AdFormat::Rewarded, heard);
    ad->show();
    ASSERT_TRUE(stepUntil([&] { return display().presenting(); })) << c.what;
    // An interstitial refuses this press until its countdown has ended; a rewarded ad accepts it
    // and pays with the loss of the reward.
    if (c.skipSeconds < 0) EXPECT_TRUE(display().pressClose()) << c.what;  // its close button is there at once
    ASSERT_TRUE(stepUntil([&] { return heard.kinds().size() == 3; })) << c.what;
    // One second of frames, twice the countdown. A reward that was still running would show up as
    // a fourth event.
    w.step(60);  // past the countdown it did not finish
    EXPECT_EQ(heard.kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}))
        << c.what;
    ad.reset();  // before its network
  }
}

TEST_F(SimulatedNetwork, ARewardReportedLateArrivesAfterTheClose) {
  services::SimulatedAdNetworkOptions options = fast();
  // Zero closes the ad as soon as the countdown ends, unlike a negative value, which leaves it
  // open.
  options.autoCloseSeconds = 0.0f;
  // Holds the reward back for 0.3 s after it is earned, which puts it behind the close. The
  // listener must still be called for an ad that has already left the screen.
  options.rewardSeconds = 0.3f;
  auto& net = network(options);
  Heard heard;
  auto ad = loaded(net, AdFormat::RewardedInterstitial, heard);
  ad->show();
  ASSERT_TRUE(stepUntil([&] { return heard.kinds().size() == 4; }));
  EXPECT_EQ(heard.kinds(), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed,
                                                     AdEventKind::EarnedReward}));
}

TEST_F(SimulatedNetwork, AReportStillOnItsWayWhenTheNetworkGoesNeverComes) {
  services::SimulatedAdNetworkOptions slow = fast();
  slow.loadSeconds = 30.0f;
  // Outside the block, so the listener's target outlives both the ad and the network.
  Heard heard;
  {
    auto& net = network(slow);
    auto ad = net.createFullScreenAd(AdFormat::Interstitial, "unit");
    ad->setListener(heard.listener());
    ad->load();
    // The ad goes first, then the network, while the load is still pending.
    ad.reset();
    network_.reset();
  }
  // Gives work already handed to the main thread a chance to run.
  w.step(3);
  EXPECT_TRUE(heard.kinds().empty());
}

TEST_F(SimulatedNetwork, BannersShowThemselvesWhenLoadedAtTheirPositionAndSize) {
  auto& net = network();
  auto small = net.createBanner("unit", services::kSmartBanner, BannerPosition::Bottom);
  auto large = net.createBanner("unit", services::kMediumRectangle, BannerPosition::TopRight);
  large->show();  // before its ad arrives: nothing to draw yet
  EXPECT_EQ(display().bannerOnScreen(large.get()), std::nullopt);
  small->load();
  large->load();
  // No show() was called for the small banner: loading alone puts it on the screen.
  ASSERT_TRUE(stepUntil([&] { return display().bannerOnScreen(small.get()) && display().bannerOnScreen(large.get()); }));

  // The default headless screen: 1280 x 720 at 96 dpi, so one pixel per dp.
  const ui::Rect smallRect = *display().bannerOnScreen(small.get());
  // 50 dp high at the bottom edge: 720 - 50 = 670, with y growing downwards. The smart banner
  // takes the full width.
  EXPECT_EQ(smallRect.min, Vec2(0.0f, 670.0f));
  EXPECT_EQ(smallRect.max, Vec2(1280.0f, 720.0f));
  const ui::Rect largeRect = *display().bannerOnScreen(large.get());
  // 300 dp wide at the right edge: 1280 - 300 = 980.
  EXPECT_EQ(largeRect.min, Vec2(980.0f, 0.0f));
  EXPECT_EQ(largeRect.max, Vec2(1280.0f, 250.0f));
  EXPECT_EQ(large->widthInPixels(), 300);

  large->hide();
  EXPECT_EQ(display().bannerOnScreen(large.get()), std::nullopt);
  // Kept only as a key for the lookup after the banner is destroyed; it is not dereferenced.
  const void* dropped = small.get();
  small.reset();  // a dropped view leaves the screen
  EXPECT_EQ(display().bannerOnScreen(dropped), std::nullopt);
}

TEST_F(SimulatedNetwork, BannerSizesFollowTheScreensDensity) {
  auto& ui = w->system<ui::UiSystem>();
  ui.setHeadlessScreenSize({2400.0f, 1080.0f});
  ui.setHeadlessScreenDpi(320.0f);  // two pixels per dp; the screen is 540 dp high
  // 300 x 250 dp at two pixels per dp.
  EXPECT_EQ(display().bannerPixelSize(services::kMediumRectangle), Vec2(600.0f, 500.0f));
  // 50 dp high on a screen of 540 dp, so 100 pixels. The height goes by dp, not pixels: the second
  // screen has the same 1080 pixels but 1080 dp, and its banner is 90 dp high.
  EXPECT_EQ(display().bannerPixelSize(services::kSmartBanner), Vec2(2400.0f, 100.0f));
  ui.setHeadlessScreenSize({1920.0f, 1080.0f});
  // Counts as one pixel per dp, not 96 / 160 = 0.6, although 320 dpi gives 320 / 160 = 2.
  ui.setHeadlessScreenDpi(96.0f);  // 1080 dp high
  EXPECT_EQ(display().bannerPixelSize(services::kSmartBanner), Vec2(1920.0f, 90.0f));
}

}  // namespace
}  // namespace hs::test
