#pragma once
// An ad manager over the simulated network in a world of its own, for the ads tests: the ad
// settings, the game state, the coin store and the machine's reports (memory, network
// interfaces) are files the test sets up. The network answers at once by default; its countdown is half a second
// and the simulated viewer closes an ad as soon as the close button appears.

#include "engine/storage/saved_preferences.h"
#include "engine/content/content_library.h"
#include "engine/device/mem_info.h"
#include "engine/device/network_reachability.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/BannerHolder.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace hs::test {

struct AdsSetup {
  int systemMemoryMB = 8192;
  int availableMemoryMB = 4096;
  bool online = true;
  std::optional<int> storedRemoveAds = std::nullopt;  // "RemoveAds" from an earlier run; none: the first run
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();  // merged over the defaults
  std::string memoryReport = {};  // replaces the one made from the two sizes above
};

class AdsWorld {
 public:
  explicit AdsWorld(AdsSetup setup = {}) : w(content.path()) {
    std::filesystem::create_directories(content / "settings");
    std::filesystem::create_directories(content / "state");
    nlohmann::ordered_json settings = {
        {"type", "AdSettings"},
        {"InterstitialID", "interstitial"},
        {"InterstitialStaticID", "startup"},
        {"AppOpenID", "app-open"},
        {"SmallBannerID", "small"},
        {"LargeBannerID", "large"},
        {"AdmobRewardedID", "rewarded"},
        {"AdmobRewardedInterstitialID", "rewarded-interstitial"},
        {"testInterstitialID", "test-interstitial"},
        {"testBannerID", "test-banner"},
        {"testRewardedID", "test-rewarded"},
        {"overlayTimeoutSeconds", 2},
        {"simulation",
         {{"initializeSeconds", 0}, {"loadSeconds", 0}, {"loadJitterSeconds", 0}, {"presentSeconds", 0},
          {"countdownSeconds", 0.5}, {"autoCloseSeconds", 0}, {"seed", 1}}},
    };
    settings.merge_patch(setup.settings);
    writePlain(content / "settings/ads.json", settings.dump());
    writePlain(content / "state/global-manager.json", R"({"type": "GlobalManager"})");
    writePlain(content / "state/user-data.json", R"({"type": "UserDataJason_SO"})");
    writePlain(content / "meminfo", !setup.memoryReport.empty()
                                        ? setup.memoryReport
                                        : "MemTotal: " + std::to_string(setup.systemMemoryMB * 1024) + " kB\n" +
                                              "MemAvailable: " + std::to_string(setup.availableMemoryMB * 1024) + " kB\n");
    std::filesystem::create_directories(content / "net/eth0");
    writePlain(content / "net/eth0/flags", "0x1003\n");
    writePlain(content / "net/eth0/operstate", setup.online ? "up\n" : "down\n");

    if (setup.storedRemoveAds) prefs::RemoveAds.write(storage::preferences(w.world()), *setup.storedRemoveAds);
    w.load(scene());
    ads().useMemInfo(device::MemInfo(content / "meminfo"));
    ads().useNetworkReachability(device::NetworkReachability(content / "net"));
  }

  // The ad manager with its two overlays, and the banner holder.
  static std::string scene() {
    const std::string templates = std::string(HS_CONTENT_DIR) + "/templates/ads/";
    return R"({"objects": [
      {"name": "AdsManager", "components": [{"type": "AdsManager", "settings": "@settings/ads.json",
        "_globalManager": "@state/global-manager.json", "userDataJasonSystem": "@state/user-data.json",
        "LoadingADBG": "AdsManager/Loading Overlay#Canvas",
        "LoadingBlackADBG": "AdsManager/Black Overlay#Canvas", "LoadingText": "AdsManager/Loading Overlay/Label#Text"}],
       "children": [{"template": ")" + templates + R"(loading-overlay.json"},
                    {"template": ")" + templates + R"(black-overlay.json"}]},
      {"name": "BannerHolder", "components": [{"type": "BannerHolder"}]}]})";
  }

  AdsManager& ads() { return *AdsManager::Instance(w.world()); }
  GlobalManager& global() { return w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json"); }
  vantor::currency::UserDataJason_SO& coins() {
    return w->system<ContentLibrary>().asset<vantor::currency::UserDataJason_SO>("state/user-data.json");
  }
  services::SimulatedAdDisplay& display() { return w->system<services::SimulatedAdDisplay>(); }
  bool loadingOverlayUp() { return ads().LoadingADBG->enabled(); }
  bool blackOverlayUp() { return ads().LoadingBlackADBG->enabled(); }

  // Steps frames until `done` holds, for as long as the network's thread needs in wall-clock
  // time (each frame is 1/60 s of game time).
  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      w.step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  // Steps frames as long as they take in wall-clock time, until `done` holds: for what must keep
  // pace with the network's wall-clock delays, as the game's real time does.
  bool stepInRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + limit;
    auto last = Clock::now();
    while (!done()) {
      if (Clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const auto now = Clock::now();
      w.step(1, std::chrono::duration<double>(now - last).count());
      last = now;
    }
    return true;
  }
  // Past the second the manager waits before it initialises the network.
  void pastInitialisation() { w.step(62); }

  TempFolder content;
  TestWorld w;
};

}  // namespace hs::test
