/*
 * Draws a black backing with an advertisement label behind a banner ad. awake claims the single
 * instance and builds the canvas and its elements unless content already wired a canvas in.
 * ShowBlackBg only records the banner's size and position and raises showBG; lateUpdate then lays
 * the backing out again each frame while that flag is set, and hides it once the flag is down. The
 * label strip is a child of the backing and the tag a child of the strip, so hiding the backing
 * hides them too.
 */
#include "game/monetisation/BannerHolder.h"

#include "engine/content/reflect.h"
#include "engine/core/class_instance.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace hs {

HS_REGISTER_COMPONENT(BannerHolder);

using services::BannerPosition;

namespace {

constexpr float kHighDensityDpi = 290.0f;
constexpr float kHighDensityPadding = 30.0f;
constexpr float kPadding = 15.0f;
// Holds only from Setup to the first DrawBackground, which picks one of the two values above by
// screen density.
constexpr float kSetupPadding = 20.0f;
constexpr int kStripMaxFontSize = 30;
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kAmber{1.0f, 0.73f, 0.0f, 1.0f};

ui::Image& flatImage(ui::UiRect& rect, Color color) {
  auto& image = rect.gameObject().addComponent<ui::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// The text is fitted between sizes 1 and 20; DrawBackground later raises the upper limit to 30 for
// the "ADVERTISEMENT" label.
ui::Text& centredLabel(ui::UiRect& rect, std::string text, Color color, float fontSize) {
  ui::fillParent(rect);
  auto& label = rect.gameObject().addComponent<ui::Text>();
  label.text = std::move(text);
  label.color = color;
  label.alignment = ui::TextAlignment::MiddleCenter;
  label.fontSize = fontSize;
  label.bestFit = true;
  label.minSize = 1;
  label.maxSize = 20;
  label.raycastTarget = false;
  return label;
}

// On an axis where min and max are equal, size is the full extent; where they span the parent, it
// is added to the parent's extent. So anchors {0,0} to {1,0} with size {0, padding} give a strip
// as wide as its parent and padding high.
void setAnchors(ui::UiRect& rect, Vec2 min, Vec2 max, Vec2 pivot, Vec2 size) {
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.anchoredPosition = Vec2(0.0f);
}

// Any value other than Top and Bottom counts as a corner, and one that is neither left nor top
// ends up at the bottom right in anchorOf.
bool isCorner(BannerPosition p) { return p != BannerPosition::Top && p != BannerPosition::Bottom; }
bool isTop(BannerPosition p) {
  return p == BannerPosition::Top || p == BannerPosition::TopLeft || p == BannerPosition::TopRight;
}
bool isLeft(BannerPosition p) { return p == BannerPosition::TopLeft || p == BannerPosition::BottomLeft; }

// The corner or edge midpoint of the screen where the banner sits.
Vec2 anchorOf(BannerPosition p) {
  // TopRight gives {1, 1}, BottomLeft {0, 0} and Bottom {0.5, 0}.
  const float x = isCorner(p) ? (isLeft(p) ? 0.0f : 1.0f) : 0.5f;
  return {x, isTop(p) ? 1.0f : 0.0f};
}

}  // namespace

BannerHolder* BannerHolder::Instance(World& world) { return ClassInstance<BannerHolder>::get(world); }

void BannerHolder::reflect(Reflector& r) {
  r.field("bannerBgBlack", bannerBgBlack);
  r.field("padding", padding);
  r.field("bannerBgCanvas", bannerBgCanvas);
  r.field("largeBannerAdTag", largeBannerAdTag);
  r.field("adTagText", adTagText);
  r.field("adTextBG", adTextBG);
  r.field("smallBannerAdTag", smallBannerAdTag);
}

void BannerHolder::awake() {
  if (!ClassInstance<BannerHolder>::claim(*this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  // A canvas wired in content keeps its own elements; Setup builds the whole set only when there
  // is none.
  if (!bannerBgCanvas) Setup();
}

void BannerHolder::onDestroy() { ClassInstance<BannerHolder>::release(*this); }

void BannerHolder::Setup() {
  if (bannerBgCanvas) return;
  GameObject& canvasObject = world().createObject("Banner BG Canvas", &gameObject());
  auto& canvas = canvasObject.addComponent<ui::Canvas>();
  // At a constant scale of 1 a canvas unit is one screen pixel, so the banner's pixel size can be
  // used as it is.
  canvas.scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 1.0f;
  canvas.sortOrder = kSortOrder;
  bannerBgCanvas.reset(&canvas);

  ui::UiRect& background = ui::createUiElement("Banner BG", canvasObject);
  background.gameObject().addComponent<ui::Image>().color = kBlack;
  // Stays hidden until DrawBackground has given it a size and a place.
  background.gameObject().setActive(false);
  bannerBgBlack.reset(&background);

  padding = kSetupPadding;
  ui::UiRect& strip = ui::createUiElement("AD Text BG", background.gameObject());
  setAnchors(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, padding});
  adTextBG.reset(&flatImage(strip, kBlack));

  ui::Text& text = centredLabel(ui::createUiElement("AD Text", strip.gameObject()), "ADVERTISEMENT", kWhite, 10.0f);
  text.gameObject().setActive(false);
  largeBannerAdTag.reset(&text);

  ui::UiRect& tag = ui::createUiElement("AD Tag", strip.gameObject());
  setAnchors(tag, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {padding, 0.0f});
  smallBannerAdTag.reset(&flatImage(tag, kAmber));
  tag.gameObject().setActive(false);

  ui::Text& tagText = centredLabel(ui::createUiElement("AD Tag Text", tag.gameObject()), "Ad", kBlack, 13.0f);
  tagText.fontStyle = ui::FontStyle::Bold;
  adTagText.reset(&tagText);
}

// A null view changes nothing, so a backing already up stays as it was. The view is not kept: its
// pixel size is copied here, and a banner that changes size needs another call. A standard banner
// gets the small "Ad" tag, any other size the full label.
void BannerHolder::ShowBlackBg(const services::BannerView* view, BannerPosition position, services::AdSize size) {
  if (!view) return;
  const bool standardBanner = size == services::kStandardBanner;
  if (smallBannerAdTag) smallBannerAdTag->gameObject().setActive(standardBanner);
  if (largeBannerAdTag) largeBannerAdTag->gameObject().setActive(!standardBanner);
  height = float(view->heightInPixels());
  width = float(view->widthInPixels());
  adBgPosition = position;
  showBG = true;
}

void BannerHolder::lateUpdate() {
  if (showBG) DrawBackground();
  else if (bannerBgBlack && bannerBgBlack->gameObject().activeSelf()) bannerBgBlack->gameObject().setActive(false);
}

void BannerHolder::DrawBackground() {
  if (!once) {
    // Decided once, on the first draw, and replaces the value from Setup or content: 290 dpi gives
    // 30, 289 gives 15.
    padding = world().system<ui::UiSystem>().screenDpi() >= kHighDensityDpi ? kHighDensityPadding : kPadding;
    once = true;
  }
  if (largeBannerAdTag) largeBannerAdTag->maxSize = kStripMaxFontSize;
  // Repeated here because a canvas that came from content never went through Setup, and the sizes
  // below are in pixels.
  if (bannerBgCanvas) {
    bannerBgCanvas->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
    bannerBgCanvas->scaleFactor = 1.0f;
  }

  const BannerPosition p = adBgPosition;
  const Vec2 anchor = anchorOf(p);
  // The anchor doubles as the pivot, so the extra width grows away from the screen's edge. With a
  // padding of 15, a 320 wide banner gets 335 in a corner, all of the extra on the inner side, and
  // 350 at Top or Bottom, 15 on each side.
  setAnchors(*bannerBgBlack, anchor, anchor, anchor, {width + (isCorner(p) ? padding : 2.0f * padding), height});

  if (largeBannerAdTag)
    largeBannerAdTag->alignment = isCorner(p) && !isTop(p) ? ui::TextAlignment::UpperCenter : ui::TextAlignment::LowerCenter;
  // The strip goes on the side of the banner that faces the screen's middle.
  if (adTextBG) {
    ui::UiRect& strip = *adTextBG->getComponent<ui::UiRect>();
    // The strip hangs below the backing's bottom edge for a top banner and stands on its top edge
    // for a bottom one, adding its height outside the banner's own.
    if (isTop(p)) setAnchors(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, padding});
    else setAnchors(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, padding});
  }
  // At a corner the tag sits at the strip's end nearest the screen's middle.
  if (smallBannerAdTag && isCorner(p)) {
    // At Top and Bottom this is skipped, so the tag keeps the place it last had.
    ui::UiRect& tag = *smallBannerAdTag->getComponent<ui::UiRect>();
    if (isLeft(p)) setAnchors(tag, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {padding, 0.0f});
    else setAnchors(tag, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {padding, 0.0f});
  }
  if (!bannerBgBlack->gameObject().activeSelf()) bannerBgBlack->gameObject().setActive(true);
}

}  // namespace hs
