#pragma once
// The splash scene's loader: shows the version, classifies the machine by its memory, resets
// the per-run state the gameplay HUD reads, fills the loading bar while the ad network gets
// ready, puts one start-up ad on the screen when one is already there, then loads the menu.

#include "engine/core/component.h"
#include "engine/device/mem_info.h"

#include <memory>

namespace hs {

namespace ui {
class Image;
class Text;
}  // namespace ui
class AsyncOperation;
class GlobalManager;

class SplashScreenLoading : public Component {
  HS_COMPONENT(SplashScreenLoading)
 public:
  Ref<ui::Text> versionNo;
  Ref<ui::Text> loading_Text;  // under the bar
  Ref<ui::Image> loadingbar;   // its fill is the bar
  Ref<GlobalManager> _globalManager;
  float timetoLoad = 3.0f;     // seconds of game time before the menu starts loading
  std::shared_ptr<AsyncOperation> asyncOpration;  // the menu's load, once started

  // Tests hand in a made-up memory report.
  void useMemInfo(device::MemInfo memInfo) { memInfo_ = std::move(memInfo); }

  void reflect(Reflector& r) override;
  void start() override;

 private:
  void applyMemoryClass();
  Sequence LoadingSequence();
  device::MemInfo memInfo_;
};

}  // namespace hs
