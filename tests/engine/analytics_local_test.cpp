// The local analytics service: its dependency check completes on another thread, and events
// become JSON lines while collection is on.

#include "engine/services/analytics_local.h"
#include "engine/storage/json_record.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <sstream>
#include <thread>

namespace hs::test {
namespace {

using services::DependencyStatus;
using services::LocalAnalytics;

// Reads the log back one record per line. A line that does not parse makes value() throw, so a
// damaged file fails the test instead of yielding fewer lines.
std::vector<nlohmann::ordered_json> linesOf(const std::filesystem::path& file) {
  std::istringstream text(readPlain(file));
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(storage::parseRecord(line).value());
  return lines;
}

TEST(LocalAnalytics, TheCheckReportsItsResultFromAnotherThread) {
  TempFolder dir;
  for (DependencyStatus result : {DependencyStatus::Available, DependencyStatus::Unavailable}) {
    LocalAnalytics service({.file = dir / "a.jsonl", .checkDelay = std::chrono::milliseconds(20), .checkResult = result});
    std::promise<std::pair<DependencyStatus, std::thread::id>> reported;
    service.checkDependencies([&](DependencyStatus s) { reported.set_value({s, std::this_thread::get_id()}); });
    // Blocks until the callback has delivered both the result and its thread, so no sleep has to
    // be matched to the 20 ms delay.
    auto [status, thread] = reported.get_future().get();
    EXPECT_EQ(status, result);
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

TEST(LocalAnalytics, AServiceGoingAwayEndsAPendingCheckWithoutCallingBack) {
  TempFolder dir;
  bool called = false;
  const auto start = std::chrono::steady_clock::now();
  {
    // The destructor must wake the waiting check: sitting out the 30 s would break the limit of 5
    // s below.
    LocalAnalytics service({.file = dir / "a.jsonl", .checkDelay = std::chrono::seconds(30)});
    service.checkDependencies([&](DependencyStatus) { called = true; });
  }
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(LocalAnalytics, EventsAreAppendedAsJsonLinesWhileCollectionIsOn) {
  TempFolder dir;
  LocalAnalytics service({.file = dir / "a.jsonl"});
  // Logged before any call to setCollectionEnabled, so collection is on from the start.
  service.logEvent("P_MM");
  service.setCollectionEnabled(false);
  service.logEvent("dropped");
  service.setCollectionEnabled(true);
  service.logEvent("L_3_RS", "count", 2);
  // The newline must be escaped in the file; a raw one would split the record over two lines.
  service.logEvent("quote\"and\nnewline");

  const std::vector<nlohmann::ordered_json> lines = linesOf(dir / "a.jsonl");
  // The event logged while collection was off is lost, not kept for later.
  ASSERT_EQ(lines.size(), 3u);
  // Compares the whole line except the varying time: name comes first, and an event without a
  // parameter has no parameter or value field.
  EXPECT_EQ(lines[0].dump(), R"({"name":"P_MM","time":)" + lines[0]["time"].dump() + "}");
  EXPECT_EQ(lines[1]["name"], "L_3_RS");
  EXPECT_EQ(lines[1]["parameter"], "count");
  EXPECT_EQ(lines[1]["value"], 2);
  EXPECT_EQ(lines[2]["name"], "quote\"and\nnewline");
  EXPECT_TRUE(std::regex_match(lines[1]["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)")));
}

}  // namespace
}  // namespace hs::test
