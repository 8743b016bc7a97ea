#pragma once
// What the game asks of the application around it: the frame rate to aim for, whether the
// screen may sleep, links opened in the desktop's browser or store, and the notice that the
// machine is short of memory (broadcast to every component as onLowMemory). The app's window
// loop reads the first two each frame; headless runs keep them and use neither.

#include "engine/core/world.h"
#include "engine/device/link_opener.h"
#include "engine/device/low_memory_watcher.h"

#include <string_view>

namespace hs {

class Application final : public WorldSystem {
 public:
  explicit Application(World& world) : world_(world) {}

  // Frames per second the window loop holds to when vsync does not pace it; 0: as fast as
  // it can.
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const { return targetFrameRate_; }

  // While set, the desktop's screen saver and display sleep stay off.
  void setScreenNeverSleeps(bool on) { screenNeverSleeps_ = on; }
  bool screenNeverSleeps() const { return screenNeverSleeps_; }

  // Only http, https and store links (device::isOpenableLink); false when refused.
  bool openLink(std::string_view link) const { return linkOpener_.openLink(link); }
  void setLinkOpener(device::LinkOpener opener) { linkOpener_ = std::move(opener); }

  void setLowMemoryWatcher(device::LowMemoryWatcher watcher) { lowMemory_ = std::move(watcher); }
  void run(World& world, Phase phase) override;  // EarlyFrame: the low-memory notice

 private:
  World& world_;
  int targetFrameRate_ = 0;
  bool screenNeverSleeps_ = false;
  device::LinkOpener linkOpener_;
  device::LowMemoryWatcher lowMemory_;
};

}  // namespace hs
