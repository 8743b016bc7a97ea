// The ad settings file: delays and shares the simulated network cannot honour are refused when
// the file is read, with the file and the field named, instead of surfacing later as a wrapped
// clock or an ad that never comes.

#include "engine/content/content_library.h"
#include "game/monetisation/AdSettings.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace hs::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(AdSettingsFile, AbsurdTimesAndSharesAreRefusedNamingTheFileAndField) {
  struct Case { const char* settings; const char* field; };
  const Case cases[] = {
      {R"("simulation": {"loadSeconds": 1e10})", "simulation.loadSeconds"},
      {R"("simulation": {"presentSeconds": -1})", "simulation.presentSeconds"},
      {R"("simulation": {"initializeSeconds": 601})", "simulation.initializeSeconds"},
      {R"("simulation": {"countdownSeconds": 1e39})", "simulation.countdownSeconds"},
      {R"("simulation": {"fillRate": 2})", "simulation.fillRate"},
      {R"("overlayTimeoutSeconds": 1e10)", "overlayTimeoutSeconds"},
  };
  for (const Case& c : cases) {
    TempFolder content;
    std::filesystem::create_directories(content / "settings");
    writePlain(content / "settings/ads.json", std::string(R"({"type": "AdSettings", )") + c.settings + "}");
    TestWorld w(content.path());
    try {
      w->system<ContentLibrary>().asset<AdSettings>("settings/ads.json");
      ADD_FAILURE() << c.settings << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr("settings/ads.json"), HasSubstr(c.field))) << c.settings;
    }
  }
}

TEST(AdSettingsFile, TheLongestDelayAndTheNeverClosingViewerAreAccepted) {
  TempFolder content;
  std::filesystem::create_directories(content / "settings");
  writePlain(content / "settings/ads.json",
             R"({"type": "AdSettings", "simulation": {"presentSeconds": 600, "autoCloseSeconds": -1}})");
  TestWorld w(content.path());
  EXPECT_EQ(w->system<ContentLibrary>().asset<AdSettings>("settings/ads.json").simulation.presentSeconds, 600.0f);
}

}  // namespace
}  // namespace hs::test
