#pragma once
// The cross-promotion's store of creatives, kept for the whole run: it survives scene loads
// (a later copy removes itself), downloads the images of a server answer one after the other,
// and files each downloaded creative in the list of its type, kept sorted by priority. The
// lists only grow during a run. It also holds the rotation position each non-icon slot type
// shares, and answers the network and memory checks that decide whether to fetch at all.
//
// A downloaded image is decoded here first; what is not an image (or is larger than any
// creative) is skipped. What is kept is written again as a PNG of our own under the user data
// folder ("promo-creatives/<n>.png", n counting the run's downloads), so the server's file
// names never become paths on this machine.

#include "engine/core/component.h"
#include "engine/device/mem_info.h"
#include "engine/device/network_reachability.h"
#include "engine/net/http_worker.h"
#include "game/monetisation/UTM_Types.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace hs::UTM {

class UTM_Settings;

class UTM_Handler : public Component {
  HS_COMPONENT(UTM_Handler)
 public:
  // The registered handler; when none is, one found in the loaded scenes becomes it and is
  // kept across scene loads. Null when there is none.
  static UTM_Handler* Instance(World& world);

  Ref<UTM_Settings> settings;  // download limits
  int memoryThreshold = 400;   // MB of available memory at or below which memory is low
  int memoryAvailable = 0;     // kB, as last read

  // The list of a type, sorted by ascending priority; null before the type's first creative.
  const std::vector<ImageData>* GetList(UTM_Type type) const;
  // The list added to last.
  const std::vector<ImageData>* genericList() const { return genericList_; }
  // Where the slots of a non-icon type are in their list, shared by all of them.
  int& sharedIndex(UTM_Type type) { return sharedIndex_.at(std::size_t(type)); }

  // Downloads the creatives from `utmIndexValue` on, one after the other; a new chain stops
  // the one running.
  void LoadAndAsignDataByRecursive(UTM_Obj_Class utmObj, int utmIndexValue);
  bool downloading() const;

  bool IsNoInternet() const { return !reachability_.reachable(); }
  bool IsLowMemory();

  // Reporting points of the fetch and the downloads. Nothing is sent anywhere; they are
  // written to the log so that a run can be followed.
  void AnalyticsSent(std::string_view data) const;
  void AnalyticsSent(std::string_view data, const std::vector<std::pair<std::string, std::string>>& values) const;

  // For tests, before the first fetch: the machine's reports are read from these instead.
  void useMemInfo(device::MemInfo memInfo) { memInfo_ = std::move(memInfo); }
  void useNetworkReachability(device::NetworkReachability reachability) { reachability_ = std::move(reachability); }

  void reflect(Reflector& r) override;
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Sequence DownloadCreative(std::shared_ptr<const UTM_Obj_Class> utmObj, int index);
  void ContinueChain(std::shared_ptr<const UTM_Obj_Class> utmObj, int index);
  void File(const Variables& creative, std::string_view imageBytes);
  net::HttpWorker& worker();

  std::array<std::optional<std::vector<ImageData>>, 5> lists_;
  const std::vector<ImageData>* genericList_ = nullptr;
  std::array<int, 5> sharedIndex_{};
  SequenceHandle temp_GetTexture;
  std::unique_ptr<net::HttpWorker> worker_;
  device::MemInfo memInfo_;
  device::NetworkReachability reachability_;
  int spritesKept_ = 0;
};

}  // namespace hs::UTM
