// The low-memory watcher over a memory report the test writes: it reads no more often than
// its interval, reports a fall to the threshold once, and again only after a recovery.

#include "engine/device/low_memory_watcher.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace hs::test {
namespace {

void writeReport(const std::filesystem::path& file, std::optional<long> availableKb) {
  std::string text = "MemTotal:       16384000 kB\nMemFree:          123456 kB\n";
  if (availableKb) text += "MemAvailable:   " + std::to_string(*availableKb) + " kB\n";
  text += "Buffers:           20480 kB\n";
  writePlain(file, text);
}

TEST(DeviceLowMemory, ReportsEachFallOnceAndReadsAtItsOwnPace) {
  TempFolder folder;
  const auto report = folder / "meminfo";
  device::LowMemoryWatcher watcher({.thresholdMegabytes = 400, .checkIntervalSeconds = 5.0}, device::MemInfo(report));

  struct Step {
    double time;
    std::optional<long> availableKb;  // nullopt: the report has no MemAvailable line
    bool reported;
    bool low;
  };
  const Step steps[] = {
      {0.0, 2000 * 1024, false, false},
      {1.0, 300 * 1024, false, false},   // too soon after the last read: not looked at
      {5.0, 300 * 1024, true, true},     // the fall, reported
      {10.0, 100 * 1024, false, true},   // still low: not again
      {15.0, 400 * 1024, false, true},   // exactly the threshold is low
      {20.0, 401 * 1024, false, false},  // recovered
      {22.0, 50 * 1024, false, false},   // too soon
      {25.0, 50 * 1024, true, true},     // a new fall, reported again
      {30.0, std::nullopt, false, false},  // unknown counts as enough
  };
  for (const Step& step : steps) {
    writeReport(report, step.availableKb);
    EXPECT_EQ(watcher.poll(step.time), step.reported) << "at " << step.time << " s";
    EXPECT_EQ(watcher.low(), step.low) << "at " << step.time << " s";
  }
}

TEST(DeviceLowMemory, MissingReportNeverCountsAsLow) {
  TempFolder folder;
  device::LowMemoryWatcher watcher({.thresholdMegabytes = 1 << 30, .checkIntervalSeconds = 0.0},
                                   device::MemInfo(folder / "absent"));
  EXPECT_FALSE(watcher.poll(0.0));
  EXPECT_FALSE(watcher.low());
}

}  // namespace
}  // namespace hs::test
