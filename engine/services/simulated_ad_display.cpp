/*
 * Draws simulated ads with the game's own UI: any number of banners, keyed by the view they belong
 * to, and at most one full-screen ad. Banners share one canvas and are placed again each frame
 * while active. A full-screen ad starts in present(), is counted down by advance(), and ends in
 * close(), whether by the button, a skip or a timeout. Its canvas is built on first use, then
 * switched on and off. The caller learns of progress through the callbacks in the Presentation.
 */
#include "engine/services/simulated_ad_display.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hs::services {

namespace {

constexpr float kDensityDpi = 160.0f;  // the network's one density-independent pixel per inch
const Color kBannerColor = *Color::fromHex("#1d3557");
const Color kFullScreenColor = *Color::fromHex("#101820");
const Color kLabelColor = *Color::fromHex("#f1faee");
const Color kAdTagColor = *Color::fromHex("#ffba00");

// Where each position puts a banner: the anchor (and pivot) on the screen.
Vec2 anchorOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top: return {0.5f, 1.0f};
    case BannerPosition::Bottom: return {0.5f, 0.0f};
    case BannerPosition::TopLeft: return {0.0f, 1.0f};
    case BannerPosition::TopRight: return {1.0f, 1.0f};
    case BannerPosition::BottomLeft: return {0.0f, 0.0f};
    case BannerPosition::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.0f};
}

// With a constant scale of 1, sizes from bannerPixelSize() can be used on the canvas as they are.
ui::Canvas& pixelCanvas(GameObject& object, int sortOrder) {
  auto& canvas = object.addComponent<ui::Canvas>();
  canvas.scaleMode = ui::CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
  canvas.scaleFactor = 1.0f;
  canvas.sortOrder = sortOrder;
  return canvas;
}

ui::Text& label(ui::UiRect& rect, std::string text, ui::TextAlignment alignment, int maxSize) {
  auto& t = rect.gameObject().addComponent<ui::Text>();
  t.text = std::move(text);
  t.color = kLabelColor;
  t.alignment = alignment;
  t.bestFit = true;
  t.minSize = 8;
  t.maxSize = maxSize;
  return t;
}

}  // namespace

SimulatedAdDisplay::SimulatedAdDisplay(World& world) : world_(world) {}

Vec2 SimulatedAdDisplay::bannerPixelSize(AdSize size) const {
  const auto& ui = world_.system<ui::UiSystem>();
  const Vec2 screen = ui.screenSize();
  // At 240 dpi the density is 1.5, so a 320x50 banner takes 480x75 pixels. The floor of 1 keeps
  // banners readable on a 96 dpi monitor, where they would otherwise shrink to 192x30.
  const float density = std::max(1.0f, ui.screenDpi() / kDensityDpi);
  if (size != kSmartBanner) return Vec2(float(size.width), float(size.height)) * density;
  // The height steps are in density-independent pixels, so the screen is converted first and the
  // result converted back. A screen 1080 pixels high at density 1.5 is 720 units, which picks 50
  // and gives 75 pixels. The width is already in pixels and is not scaled.
  const float screenDp = screen.y / density;
  const float heightDp = screenDp <= 400.0f ? 32.0f : screenDp <= 720.0f ? 50.0f : 90.0f;
  return {screen.x, std::round(heightDp * density)};
}

GameObject& SimulatedAdDisplay::bannerCanvas() {
  if (!bannerCanvas_) {
    GameObject& object = world_.createObject("Simulated Ad Banners");
    // Banners outlive a scene change, as they belong to the ad views and not to a scene.
    world_.dontDestroyOnLoad(object);
    pixelCanvas(object, kBannerSortOrder);
    bannerCanvas_.reset(&object);
  }
  return *bannerCanvas_;
}

GameObject& SimulatedAdDisplay::makeBanner(const std::string& text) {
  ui::UiRect& rect = ui::createUiElement("Banner", bannerCanvas());
  rect.gameObject().addComponent<ui::Image>().color = kBannerColor;
  ui::UiRect& tag = ui::createUiElement("Ad Tag", rect.gameObject());
  ui::pinTo(tag, {0.0f, 1.0f}, {26.0f, 16.0f});
  tag.gameObject().addComponent<ui::Image>().color = kAdTagColor;
  ui::Text& tagText = label(ui::createUiElement("Text", tag.gameObject()), "Ad", ui::TextAlignment::MiddleCenter, 12);
  ui::fillParent(*tagText.getComponent<ui::UiRect>());
  tagText.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
  ui::UiRect& body = ui::createUiElement("Label", rect.gameObject());
  ui::fillParent(body);
  label(body, text, ui::TextAlignment::MiddleCenter, 28);
  return rect.gameObject();
}

void SimulatedAdDisplay::placeBanner(Banner& banner) {
  ui::pinTo(*banner.object->getComponent<ui::UiRect>(), anchorOf(banner.position), bannerPixelSize(banner.size));
}

// The view pointer serves only as a key and is never dereferenced. The object is made on the first
// call and reused after that, so text matters only then, while size and position are taken from
// each call.
void SimulatedAdDisplay::showBanner(const void* view, AdSize size, BannerPosition position, const std::string& text) {
  Banner& banner = banners_[view];
  if (!banner.object) banner.object.reset(&makeBanner(text));
  banner.size = size;
  banner.position = position;
  placeBanner(banner);
  banner.object->setActive(true);
}

// The object is kept, merely inactive, so showing it again is cheap; showBanner() places it afresh
// in case the window was resized meanwhile.
void SimulatedAdDisplay::hideBanner(const void* view) {
  auto it = banners_.find(view);
  if (it != banners_.end() && it->second.object) it->second.object->setActive(false);
}

void SimulatedAdDisplay::removeBanner(const void* view) {
  auto it = banners_.find(view);
  if (it == banners_.end()) return;
  if (it->second.object) world_.destroy(*it->second.object);
  banners_.erase(it);
}

std::optional<ui::Rect> SimulatedAdDisplay::bannerOnScreen(const void* view) const {
  auto it = banners_.find(view);
  if (it == banners_.end() || !it->second.object || !it->second.object->activeInHierarchy()) return std::nullopt;
  const Vec2 screen = world_.system<ui::UiSystem>().screenSize();
  // Laid out by hand rather than read from the last layout pass, so it is current at once.
  const ui::Rect placed = it->second.object->getComponent<ui::UiRect>()->rectIn({Vec2(0.0f), screen});
  // UI coordinates grow upwards, the returned rectangle downwards from the top, so the two y edges
  // are flipped and change places. On a screen 720 high, a bottom banner spanning 0 to 50 becomes
  // 670 to 720.
  return ui::Rect{{placed.min.x, screen.y - placed.max.y}, {placed.max.x, screen.y - placed.min.y}};
}

SimulatedAdDisplay::FullScreenView& SimulatedAdDisplay::fullScreenView() {
  if (fullScreen_.canvas) return fullScreen_;
  GameObject& root = world_.createObject("Simulated Full-Screen Ad");
  world_.dontDestroyOnLoad(root);
  fullScreen_.canvas.reset(&pixelCanvas(root, kFullScreenSortOrder));

  ui::UiRect& background = ui::createUiElement("Background", root);
  ui::fillParent(background);
  background.gameObject().addComponent<ui::Image>().color = kFullScreenColor;  // stops clicks to the game

  ui::UiRect& title = ui::createUiElement("Title", background.gameObject());
  ui::fillParent(title);
  title.sizeDelta = Vec2(-160.0f, -160.0f);
  fullScreen_.title.reset(&label(title, "", ui::TextAlignment::MiddleCenter, 64));

  ui::UiRect& countdown = ui::createUiElement("Countdown", background.gameObject());
  ui::pinTo(countdown, {1.0f, 1.0f}, {260.0f, 60.0f});
  // The close button is 64 wide and inset by 24, so it ends 88 from the right edge; 112 leaves a
  // gap of 24.
  countdown.anchoredPosition = Vec2(-112.0f, -24.0f);  // left of the close button
  fullScreen_.countdown.reset(&label(countdown, "", ui::TextAlignment::MiddleRight, 32));

  ui::UiRect& close = ui::createUiElement("Close", background.gameObject());
  ui::pinTo(close, {1.0f, 1.0f}, {64.0f, 64.0f});
  close.anchoredPosition = Vec2(-24.0f, -24.0f);
  close.gameObject().addComponent<ui::Image>().color = kLabelColor;
  close.gameObject().addComponent<ui::Button>().onClick.add([this] { pressClose(); });
  ui::Text& cross = label(ui::createUiElement("Text", close.gameObject()), "X", ui::TextAlignment::MiddleCenter, 40);
  ui::fillParent(*cross.getComponent<ui::UiRect>());
  cross.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
  fullScreen_.closeButton.reset(&close.gameObject());

  // Stays off until present() turns it on.
  fullScreen_.canvas->setEnabled(false);
  return fullScreen_;
}

// Returns false and drops the request, calling none of its callbacks, while another ad is up.
bool SimulatedAdDisplay::present(Presentation presentation) {
  if (presentation_) return false;
  FullScreenView& view = fullScreenView();
  view.title->text = "Advertisement\n" + presentation.title;
  // A rewarded ad can be left early, so its button is there from the start; for others it appears
  // when the countdown ends.
  view.closeButton->setActive(presentation.rewarded);
  view.canvas->setEnabled(true);
  presentation_ = std::move(presentation);
  shownFor_ = 0.0;
  countdownOver_ = false;
  // With a countdown of 0 this already calls countdownOver, and with an autoCloseSeconds of 0 also
  // closed, both before present() returns.
  advance(0.0);  // the countdown shows its first number at once
  return true;
}

// Returns whether the press closed an ad: false when none is up, or when one that is not rewarded
// is still counting down.
bool SimulatedAdDisplay::pressClose() {
  if (!presentation_ || !(countdownOver_ || presentation_->rewarded)) return false;
  close();
  return true;
}

// Needs a presentation to be up. The callback is moved out and the state cleared before it is
// called, so it can present the next ad straight away.
void SimulatedAdDisplay::close() {
  std::function<void()> closed = std::move(presentation_->closed);
  presentation_.reset();
  if (fullScreen_.canvas) fullScreen_.canvas->setEnabled(false);
  if (closed) closed();
}

void SimulatedAdDisplay::run(World& world, Phase) {
  for (auto& [view, banner] : banners_)
    if (banner.object && banner.object->activeSelf()) placeBanner(banner);  // follows a resized window
  // Unscaled time keeps the countdown going while the game's time scale is 0.
  advance(world.time().unscaledDeltaTime);
}

// Has two stages: while time is left it updates the number or skips, and after that it announces
// the end once and waits for the automatic close.
void SimulatedAdDisplay::advance(double realSeconds) {
  if (!presentation_ || !fullScreen_.canvas) return;
  shownFor_ += realSeconds;
  const double left = presentation_->countdownSeconds - shownFor_;
  if (left > 0.0) {
    // A skip closes the ad without calling countdownOver. A negative skipSeconds turns skipping
    // off.
    if (presentation_->rewarded && presentation_->skipSeconds >= 0.0f && shownFor_ >= presentation_->skipSeconds) {
      close();
      return;
    }
    // Rounded up, so 3.8 seconds left shows as 4 and the number never reads 0 while the countdown
    // runs.
    fullScreen_.countdown->text =
        fmt::format("{} in {}", presentation_->rewarded ? "Reward" : "Close", int(std::ceil(left)));
    return;
  }
  if (!countdownOver_) {
    // Time left stays at or below zero in later frames, so this flag is what keeps countdownOver
    // from being called again.
    countdownOver_ = true;
    fullScreen_.countdown->text = presentation_->rewarded ? "Reward earned" : "";
    fullScreen_.closeButton->setActive(true);
    if (presentation_->countdownOver) presentation_->countdownOver();
    if (!presentation_) return;  // the handler closed it
  }
  // Here -left is the time since the countdown ended: with a countdown of 5 and an
  // autoCloseSeconds of 2, the ad closes once shown for 7 seconds. A negative setting leaves it up
  // until the button is pressed.
  if (presentation_->autoCloseSeconds >= 0.0f && -left >= presentation_->autoCloseSeconds) close();
}

}  // namespace hs::services
