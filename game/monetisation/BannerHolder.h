#pragma once
// Draws a black rectangle behind the banner that is showing, a little wider than the banner,
// with an advertisement label: a strip reading "ADVERTISEMENT" above or below it, or a small
// amber "Ad" tag for the standard banner size. The ad manager hands it the banner's size in
// pixels and its position when it shows a banner, and clears showBG when it hides one; the
// background follows in the same frame's late update. It survives scene loads; a later copy
// removes itself.
//
// The holder draws in screen pixels (a constant-pixel-size canvas at scale 1), since the sizes
// it is handed are pixels: so the background fits the banner on every screen size.

#include "engine/core/component.h"
#include "engine/services/ad_network_service.h"

namespace hs {

namespace ui {
class Canvas;
class Image;
class Text;
class UiRect;
}  // namespace ui

class BannerHolder : public Component {
  HS_COMPONENT(BannerHolder)
 public:
  static constexpr int kSortOrder = 10000;  // under the banners the network draws

  static BannerHolder* Instance(World& world);

  bool showBG = false;
  Ref<ui::UiRect> bannerBgBlack;
  float padding = 20.0f;  // margin and strip height, in pixels
  float width = 0.0f;     // of the banner, in pixels
  float height = 0.0f;
  services::BannerPosition adBgPosition = services::BannerPosition::Bottom;
  bool once = false;  // padding has been chosen for this screen
  Ref<ui::Canvas> bannerBgCanvas;
  Ref<ui::Text> largeBannerAdTag;  // "ADVERTISEMENT"
  Ref<ui::Text> adTagText;         // "Ad"
  Ref<ui::Image> adTextBG;         // the strip
  Ref<ui::Image> smallBannerAdTag;

  void reflect(Reflector& r) override;

  // Nothing without a view.
  void ShowBlackBg(const services::BannerView* view, services::BannerPosition position, services::AdSize size);
  void HideBlackBg() { showBG = false; }
  // Builds the background's hierarchy under this object; awake does when content assigned no
  // canvas.
  void Setup();

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void DrawBackground();
};

}  // namespace hs
