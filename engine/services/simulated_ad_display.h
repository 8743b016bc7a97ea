#pragma once
// What the simulated ad network puts on the screen, drawn with the engine's UI over
// everything else: banners at their positions and sizes, labelled as advertisements, and one
// full-screen ad at a time with a countdown and a close button. An interstitial's close button
// comes once the countdown is over; a rewarded ad's is there from the start, and closing it
// before the countdown is over forfeits the reward. It lives across scene loads. Main thread
// only.
//
// Sizes follow the network's rules: a banner's density-independent size times the screen's
// density (dpi / 160, at least 1, so a desktop screen shows banners at their nominal size);
// the smart banner is as wide as the screen and 32, 50 or 90 dp high for a screen up to 400,
// up to 720 or over 720 dp high.

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/services/ad_network_service.h"
#include "engine/ui/ui_geometry.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hs::ui {
class Button;
class Canvas;
class Text;
}  // namespace hs::ui

namespace hs::services {

class SimulatedAdDisplay final : public WorldSystem {
 public:
  // Over every game canvas, the banner holder's background included.
  static constexpr int kBannerSortOrder = 20000;
  static constexpr int kFullScreenSortOrder = 30000;

  explicit SimulatedAdDisplay(World& world);

  Vec2 bannerPixelSize(AdSize size) const;

  // Banners, each known by the view that draws it.
  void showBanner(const void* view, AdSize size, BannerPosition position, const std::string& label);
  void hideBanner(const void* view);
  void removeBanner(const void* view);
  // The banner's rectangle on the screen in pixels (y down), when it is showing.
  std::optional<ui::Rect> bannerOnScreen(const void* view) const;

  struct Presentation {
    std::string title;      // what the ad says it is
    bool rewarded = false;  // the countdown earns a reward, and the ad may be closed before
    float countdownSeconds = 5.0f;
    float autoCloseSeconds = -1.0f;  // after the countdown is over; negative: never
    float skipSeconds = -1.0f;       // rewarded: closed this long after it came up; negative: never
    std::function<void()> countdownOver;
    std::function<void()> closed;
  };
  // Puts a full-screen ad up; false when one is up already.
  bool present(Presentation presentation);
  bool presenting() const { return presentation_.has_value(); }
  // Closes the ad on the screen as its close button does; false when the button is not up.
  bool pressClose();
  // The ad on the screen has run its countdown to the end.
  bool countdownOver() const { return presentation_ && countdownOver_; }

  // Counts down in real time, so it runs while the game is frozen under the ad.
  void run(World& world, Phase phase) override;  // Update

 private:
  struct Banner {
    Ref<GameObject> object;
    AdSize size;
    BannerPosition position;
  };
  struct FullScreenView {
    Ref<ui::Canvas> canvas;
    Ref<ui::Text> title;
    Ref<ui::Text> countdown;
    Ref<GameObject> closeButton;
  };

  GameObject& bannerCanvas();
  GameObject& makeBanner(const std::string& label);
  void placeBanner(Banner& banner);
  FullScreenView& fullScreenView();
  void advance(double realSeconds);
  void close();

  World& world_;
  Ref<GameObject> bannerCanvas_;
  std::map<const void*, Banner> banners_;
  FullScreenView fullScreen_;
  std::optional<Presentation> presentation_;
  double shownFor_ = 0.0;  // real seconds the ad has been up
  bool countdownOver_ = false;
};

}  // namespace hs::services
