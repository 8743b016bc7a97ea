/*
 * Checks Event and Subscription by letting handlers append to a list or bump a counter and
 * comparing the result after each raise. Handlers go in through add, which gives a token for
 * remove, or through subscribe, which gives an object that removes the handler when it ends. Much
 * of the testing is about changes made while a raise is running: handlers that remove, add, clear,
 * raise again or destroy the event itself.
 */
#include "engine/events/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hs {
namespace {

using Calls = std::vector<std::string>;

TEST(Event, CallsHandlersInOrderOfAdditionWithTheArguments) {
  Event<int, const std::string&> event;
  Calls calls;
  event.add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.raise(7, "x");
  EXPECT_EQ(calls, (Calls{"a7x", "b7x"}));
  EXPECT_EQ(event.size(), 2u);
}

TEST(Event, RemoveTakesOutOnlyThatHandlerAndOnlyOnce) {
  Event<> event;
  Calls calls;
  event.add([&] { calls.push_back("a"); });
  const auto b = event.add([&] { calls.push_back("b"); });
  EXPECT_TRUE(event.remove(b));
  EXPECT_FALSE(event.remove(b));
  // Token 0 matches no handler, so it can serve as the "none" value, as the next test uses it.
  EXPECT_FALSE(event.remove(0));
  event.raise();
  EXPECT_EQ(calls, (Calls{"a"}));
  EXPECT_EQ(event.size(), 1u);
}

TEST(Event, HandlerRemovingItselfAndALaterOneDuringRaise) {
  Event<> event;
  Calls calls;
  // Both tokens are declared before the handler that captures them by reference; later gets its
  // value only after that handler is added, but before it runs.
  Event<>::Token self = 0, later = 0;
  self = event.add([&] {
    calls.push_back("self");
    event.remove(self);
    event.remove(later);
  });
  later = event.add([&] { calls.push_back("later"); });
  event.add([&] { calls.push_back("last"); });
  event.raise();
  event.raise();
  // The first raise gives "self" and "last", since "later" is removed before its turn; the second
  // gives only "last".
  EXPECT_EQ(calls, (Calls{"self", "last", "last"}));
  EXPECT_EQ(event.size(), 1u);
}

TEST(Event, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
  Event<> event;
  Calls calls;
  event.add([&] {
    calls.push_back("first");
    // Enough additions to reallocate the handler list while "first" is running.
    for (int i = 0; i < 32; ++i) event.add([&] { calls.push_back("added"); });
  });
  event.raise();
  EXPECT_EQ(calls, (Calls{"first"}));
  // The running handler plus the 32 it added.
  EXPECT_EQ(event.size(), 33u);
}

TEST(Event, RaiseReenteredFromAHandler) {
  Event<int> event;
  Calls calls;
  event.add([&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    if (depth == 0) event.raise(1);
  });
  const auto b = event.add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
  event.add([&](int depth) {
    // Removed inside the nested raise, after the nested raise already called it.
    if (depth == 1) event.remove(b);
  });
  event.raise(0);
  // The outer raise logs a0 and enters the nested one, which logs a1 and b1 and then removes b.
  // Back in the outer raise, b is gone before its turn, so there is no b0.
  EXPECT_EQ(calls, (Calls{"a0", "a1", "b1"}));
  EXPECT_EQ(event.size(), 2u);
}

TEST(Event, ClearDuringRaiseStopsTheRemainingHandlers) {
  Event<> event;
  Calls calls;
  event.add([&] { calls.push_back("a"); event.clear(); });
  event.add([&] { calls.push_back("b"); });
  event.raise();
  EXPECT_EQ(calls, (Calls{"a"}));
  EXPECT_EQ(event.size(), 0u);
}

TEST(Event, HandlerMayDestroyTheEventItIsRaisedFrom) {
  auto event = std::make_unique<Event<>>();
  Calls calls;
  // The reset deletes the Event in the middle of its own raise, so raise must stop there without
  // touching its members again.
  event->add([&] { calls.push_back("a"); event.reset(); });
  event->add([&] { calls.push_back("b"); });
  event->raise();
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST(Subscription, RemovesItsHandlerWhenDestroyedOrReset) {
  Event<> event;
  int calls = 0;
  {
    // This subscription ends with the block, so the raise after the block adds nothing and the
    // count stays at 1.
    Subscription sub = event.subscribe([&] { ++calls; });
    event.raise();
  }
  event.raise();
  Subscription sub = event.subscribe([&] { ++calls; });
  sub.reset();
  event.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.size(), 0u);
}

TEST(Subscription, MoveTransfersOwnershipOfTheHandler) {
  Event<> event;
  int calls = 0;
  Subscription kept;
  {
    Subscription temp = event.subscribe([&] { ++calls; });
    // The moved-from temp is destroyed at the end of this block and must not take the handler with
    // it.
    kept = std::move(temp);
  }
  event.raise();
  EXPECT_EQ(calls, 1);
  kept = event.subscribe([&] { calls += 10; });  // replacing a subscription drops the old one
  event.raise();
  // 1 + 10; had the old handler stayed, it would be 12.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(event.size(), 1u);
}

TEST(Subscription, OutlivingTheEventIsHarmless) {
  Subscription sub;
  {
    Event<> event;
    sub = event.subscribe([] {});
  }
  sub.reset();
}

}  // namespace
}  // namespace hs
