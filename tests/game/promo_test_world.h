#pragma once
// The cross-promotion against the real promotion server on 127.0.0.1, for the promotion
// tests: the server serves a catalogue the test writes (with a small PNG for each plain file
// name, unless the test writes that file itself), the game's promotion settings point at it
// with short timeouts, the publisher token is in the data folder, links opened are recorded
// instead of launched, and every log line of the game and of the server is kept.

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/monetisation/CrossPromitionAD.h"
#include "game/monetisation/UTM_Class.h"
#include "game/monetisation/UTM_Handler.h"
#include "game/state/PreferenceKeys.h"
#include "promo_server.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hs::test {

inline constexpr std::string_view kPromoToken = "7|Zq4Lk9Vb2Nx8Rt5Wm3Hc6Jd1Fg0Ps7Ya4Ue9Io2K";

struct PromoSetup {
  nlohmann::ordered_json creatives = nlohmann::ordered_json::array();  // the catalogue's UTM_Data
  promo::Faults faults;
  bool serverUp = true;
  std::string gameToken = std::string(kPromoToken);  // empty: none configured
  int removeAds = 0;
  double requestSeconds = 0.6;
};

// A creative of the catalogue; `file` is a name in the creatives folder or an address.
inline nlohmann::ordered_json creative(std::string title, std::string type, int priority,
                                       std::vector<std::string> screens = {"MAIN_MENU"}, int duration = 2,
                                       std::string link = "com.example.promoted", std::string file = "") {
  if (file.empty()) {
    file = title + ".png";
    std::erase(file, ' ');
  }
  return {{"priority", priority}, {"title", title}, {"file", file}, {"link", link},
          {"type", type}, {"screen", screens}, {"duration", duration}};
}

// An image slot with a button, under the canvas of the slots' scene.
inline std::string slotObject(std::string name, std::string screen, std::string type, int iconIndex = 0) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "UiRect", "sizeDelta": [128, 128]}, {"type": "Image", "sprite": "default.png"}, {"type": "Button"},
      {"type": "CrossPromitionAD", "screenName": ")" + screen + R"(", "slotType": ")" + type +
         R"(", "iconIndex": )" + std::to_string(iconIndex) +
         R"(, "defaultURL": "com.example.fallback", "settings": "@settings/promo.json"}]})";
}

class PromoWorld {
 public:
  explicit PromoWorld(PromoSetup setup = {}) : w(content.path()) {
    writeCreatives(setup.creatives);
    promo::ServerOptions options;
    options.creatives = creativesFolder.path();
    options.tokens = {std::string(kPromoToken)};
    options.faults = setup.faults;
    options.log = [this](std::string_view line) {
      std::lock_guard lock(serverLogMutex);
      serverLog.emplace_back(line);
    };
    server = std::make_unique<promo::PromoServer>(options);
    const std::string origin = server->origin();
    if (!setup.serverUp) server.reset();  // the port is closed again: connections are refused

    std::filesystem::create_directories(content / "settings");
    writePlain(content / "settings/promo.json",
               nlohmann::ordered_json{{"type", "UTM_Settings"}, {"serverUrl", origin},
                                      {"connectTimeoutSeconds", 0.5}, {"readTimeoutSeconds", 0.5},
                                      {"requestSeconds", setup.requestSeconds}}
                   .dump());
    savePng(Bitmap(4, 4, {90, 90, 90, 255}), content / "default.png");
    std::filesystem::create_directories(content / "net/eth0");
    writePlain(content / "net/eth0/flags", "0x1003\n");
    writePlain(content / "net/eth0/operstate", "up\n");
    writePlain(content / "meminfo", "MemTotal: 8388608 kB\nMemAvailable: 4194304 kB\n");
    if (!setup.gameToken.empty())
      writePlain(w.dataFolder() / "promo-accounts.json", nlohmann::ordered_json{{"Brennik", setup.gameToken}}.dump());
    prefs::RemoveAds.write(storage::preferences(w.world()), setup.removeAds);
    w->system<Application>().setLinkOpener(device::LinkOpener([this](const std::string& link) {
      opened.push_back(link);
      return true;
    }));

    w.load(R"({"objects": [{"name": "Promotion", "components": [
        {"type": "UTM_Handler", "settings": "@settings/promo.json"},
        {"type": "UTM_Class", "settings": "@settings/promo.json"}]}]})");
    handler().useNetworkReachability(device::NetworkReachability(content / "net"));
    handler().useMemInfo(device::MemInfo(content / "meminfo"));
  }

  UTM::UTM_Handler& handler() { return *UTM::UTM_Handler::Instance(w.world()); }
  UTM::UTM_Class& fetcher() { return *w.object("Promotion").getComponent<UTM::UTM_Class>(); }

  // Slots on a canvas of their own: objects as slotObject makes them.
  void loadSlots(const std::vector<std::string>& slots) {
    std::string children;
    for (const std::string& s : slots) children += (children.empty() ? "" : ",") + s;
    w.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}]}");
  }
  UTM::CrossPromitionAD& slot(const std::string& name) {
    return *w.object("Canvas/" + name).getComponent<UTM::CrossPromitionAD>();
  }
  // The title of the creative a slot shows, or "default".
  std::string shown(const std::string& name) {
    const std::string& sprite = slot(name).image->sprite;
    for (UTM::UTM_Type type : {UTM::UTM_Type::icon, UTM::UTM_Type::smallBanner, UTM::UTM_Type::rectangularBanner,
                               UTM::UTM_Type::interstitial, UTM::UTM_Type::smartBanner})
      if (const auto* list = handler().GetList(type))
        for (const UTM::ImageData& d : *list)
          if (d.sprite == sprite) return d.title;
    return sprite == "default.png" ? "default" : "unknown: " + sprite;
  }
  std::vector<std::string> titles(UTM::UTM_Type type) {
    std::vector<std::string> out;
    if (const auto* list = handler().GetList(type))
      for (const UTM::ImageData& d : *list) out.push_back(d.title);
    return out;
  }

  // Steps 1/60 s frames until the fetch and its downloads are over (they start a second
  // in), for at most `limit` of wall-clock time; false when they were not over by then.
  bool settle(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return stepUntil([this] {
      return w->time().time > 1.2 && !fetcher().refrence_FetchingUTMDataFromServer.valid() && !handler().downloading();
    }, limit);
  }
  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      w.step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  void stepSeconds(double seconds) { w.step(int(seconds * 60.0 + 0.5)); }

  bool logged(std::string_view fragment) const {
    for (const auto& [level, line] : captured.lines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  int loggedCount(std::string_view fragment) const {
    int n = 0;
    for (const auto& [level, line] : captured.lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
  std::vector<std::string> serverLines() {
    std::lock_guard lock(serverLogMutex);
    return serverLog;
  }

  log::Capture captured;  // first: it hears everything the world logs
  TempFolder content;
  TempFolder creativesFolder;
  std::mutex serverLogMutex;
  std::vector<std::string> serverLog;
  std::vector<std::string> opened;
  std::unique_ptr<promo::PromoServer> server;
  TestWorld w;

 private:
  void writeCreatives(const nlohmann::ordered_json& list) {
    for (const auto& c : list) {
      const std::string file = c.value("file", "");
      if (promo::isServableName(file) && !std::filesystem::exists(creativesFolder / file))
        savePng(Bitmap(8, 8, {200, 40, 40, 255}), creativesFolder / file);
    }
    writePlain(creativesFolder / "catalogue.json", nlohmann::ordered_json{{"UTM_Data", list}}.dump());
  }
};

}  // namespace hs::test
