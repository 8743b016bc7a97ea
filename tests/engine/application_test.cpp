/*
 * Checks, in a stepped test world, how Application passes on two things: low memory found by
 * polling a report file, and links handed to an opener. The tests supply both the report and the
 * opener, so no real memory figure or browser is involved. The world steps sixty frames a second,
 * so frame counts stand for waiting time.
 */
#include "engine/runtime/application.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hs::test {
namespace {

class MemoryListener : public Component {
  HS_COMPONENT(MemoryListener)
 public:
  int notices = 0;
  void onLowMemory() override { ++notices; }
};

// The report counts in kB, so 200 megabytes is written as 204800. Each call replaces the whole
// file.
void writeReport(const std::filesystem::path& file, int availableMegabytes) {
  std::ofstream(file) << "MemTotal:       16000000 kB\nMemAvailable:   " << availableMegabytes * 1024 << " kB\n";
}

TEST(Application, ALowMemoryReportReachesEveryComponentOnceUntilMemoryRecovers) {
  TempFolder folder;
  const std::filesystem::path report = folder / "meminfo";
  writeReport(report, 4000);
  TestWorld w;
  w->system<Application>().setLowMemoryWatcher(
      device::LowMemoryWatcher({.thresholdMegabytes = 256, .checkIntervalSeconds = 1.0}, device::MemInfo(report)));
  auto& listener = w->createObject("Listener").addComponent<MemoryListener>();
  // 90 frames are 1.5 seconds, long enough for a check at the 1 second interval.
  w.step(90);
  EXPECT_EQ(listener.notices, 0);
  writeReport(report, 200);
  w.step(150);  // read at most once a second: told once, not every frame
  EXPECT_EQ(listener.notices, 1);
  writeReport(report, 3000);
  w.step(90);
  writeReport(report, 100);
  w.step(90);
  EXPECT_EQ(listener.notices, 2);
}

TEST(Application, LinksGoThroughTheOpenerOnlyWhenTheyAreWebOrStoreLinks) {
  TestWorld w;
  std::vector<std::string> opened;
  Application& app = w->system<Application>();
  app.setLinkOpener(device::LinkOpener([&](const std::string& link) {
    opened.push_back(link);
    return true;
  }));
  EXPECT_TRUE(app.openLink("https://example.com/game"));
  // A refused link must not reach the opener either, which the list at the end shows.
  EXPECT_FALSE(app.openLink("file:///etc/passwd"));
  EXPECT_FALSE(app.openLink("https://example.com/$(rm -rf ~)"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/game"});
}

}  // namespace
}  // namespace hs::test
