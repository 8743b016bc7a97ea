/*
 * Rotates the creatives of one promotion slot. lateUpdate counts calculatingTime down in unscaled
 * time and calls CalculateNextUTM, which picks from the list UTM_Handler holds; Show or
 * ShowDefault then set the tap's action and the time until the next pick. Icon slots step through
 * the list with their own iconAdditionIndex, the others with an index the handler keeps for their
 * type.
 */
#include "game/monetisation/CrossPromitionAD.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/device/app_info.h"
#include "engine/log/log.h"
#include "engine/runtime/application.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/monetisation/UTM_Handler.h"
#include "game/monetisation/UTM_Link.h"
#include "game/monetisation/UTM_Settings.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>

namespace hs::UTM {

HS_REGISTER_COMPONENT(CrossPromitionAD);

namespace {

// Real seconds a non-icon slot waits before it looks again when it had nothing to show.
constexpr float kSharedRetrySeconds = 3.0f;
// A creative stays at least this long, whatever the server says, so a slot never flickers.
constexpr float kShortestDwellSeconds = 1.0f;
constexpr std::string_view kDefaultName = "Default";

}  // namespace

void CrossPromitionAD::reflect(Reflector& r) {
  r.field("screenName", screenName);
  r.field("slotType", type);  // "type" names the component itself in content
  r.field("defaultURL", defaultURL);
  r.field("settings", settings);
  r.field("iconIndex", iconIndex, Range::nonNegative(1000));
  r.field("defaultTime", defaultTime, Range::positive(3600));
  r.field("calculatingTime", calculatingTime, Range::nonNegative(3600));
}

void CrossPromitionAD::awake() {
  image = getComponent<ui::Image>();
  button = getComponent<ui::Button>();
  // Taken once: after a rotation the image shows a creative, which is no default.
  if (image) defaultSprite = image->sprite;
  // One listener serves the slot for good and runs whatever tapAction_ holds at the tap, so a new
  // pick replaces the action and listeners never pile up.
  if (button)
    button->onClick.add([this] {
      if (tapAction_) tapAction_();
    });
}

void CrossPromitionAD::onEnable() {
  if (prefs::RemoveAds.read(storage::preferences(world())) == 1) {
    gameObject().setActive(false);
    return;
  }
  // Gives the slot a wait even if the pick below throws before setting one.
  calculatingTime = defaultTime;
  // The shared index belongs to the handler, so enabling one slot of a shared type sends the whole
  // type back to its first creative.
  if (type == UTM_Type::icon) iconAdditionIndex = 0;
  else if (UTM_Handler* handler = UTM_Handler::Instance(world())) handler->sharedIndex(type) = 0;
  CalculateNextUTM();
}

void CrossPromitionAD::onDisable() { stopSequence(hideSequence_); }

void CrossPromitionAD::lateUpdate() {
  calculatingTime -= world().time().unscaledDeltaTime;
  if (calculatingTime <= 0.0f && !switchImgTrigger) {
    switchImgTrigger = true;
    CalculateNextUTM();
  }
}

// A pick that throws is logged and the flag is cleared all the same; left set, it would keep
// lateUpdate from ever picking again.
void CrossPromitionAD::CalculateNextUTM() {
  try {
    if (type == UTM_Type::icon) PickIcon();
    else PickShared();
  } catch (const std::exception& e) {
    log::warn("UTM Msg : slot {} could not pick a creative: {}", name(), e.what());
  }
  switchImgTrigger = false;
}

void CrossPromitionAD::PickIcon() {
  const UTM_Handler* handler = UTM_Handler::Instance(world());
  const std::vector<ImageData>* list = handler ? handler->GetList(UTM_Type::icon) : nullptr;
  if (list && !list->empty()) {
    const int count = int(list->size());
    // Looks at each entry at most once, so a list with nothing for this screen ends in the
    // default. The offset also moves past entries that do not fit: with three that do and
    // iconIndex 1, the picks are 1, 2, 0.
    for (int tried = 0; tried < count; ++tried) {
      const int at = (iconIndex + iconAdditionIndex) % count;
      ++iconAdditionIndex;
      if ((*list)[std::size_t(at)].showsOn(screenName)) {
        iconShowingIndex = at;
        Show((*list)[std::size_t(at)]);
        return;
      }
    }
  }
  iconShowingIndex = -1;
  ShowDefault(true, defaultTime);
}

void CrossPromitionAD::PickShared() {
  UTM_Handler* handler = UTM_Handler::Instance(world());
  const std::vector<ImageData>* list = handler ? handler->GetList(type) : nullptr;
  if (list && !list->empty()) {
    const int count = int(list->size());
    int& shared = handler->sharedIndex(type);
    // The last pick may have left the index one past the end: 3 in a list of 3 becomes 0, but if
    // the list has grown to 4 meanwhile, 3 is valid and the rotation goes on there.
    if (shared >= count || shared < 0) shared = std::max(shared, 0) % count;
    for (int tried = 0; tried < count; ++tried) {
      const ImageData& creative = (*list)[std::size_t(shared)];
      if (creative.showsOn(screenName)) {
        ++shared;  // reduced at the next pick
        Show(creative);
        return;
      }
      shared = (shared + 1) % count;
    }
  }
  // False leaves the image as it is; only the tap action and the wait change.
  ShowDefault(false, kSharedRetrySeconds);
}

void CrossPromitionAD::Show(const ImageData& creative) {
  if (image) image->sprite = creative.sprite;
  // Link and title are copied because creative refers into the handler's list, where later
  // downloads add and reorder entries while this action is still held.
  tapAction_ = [this, link = creative.link, title = creative.title] { ButtonClickOpenURL(link, title, false); };
  calculatingTime = std::max(float(creative.duration), kShortestDwellSeconds);
}

void CrossPromitionAD::ShowDefault(bool defaultImage, float seconds) {
  if (defaultImage && image) image->sprite = defaultSprite;
  tapAction_ = [this] { ButtonClickOpenURL(defaultURL, std::string(kDefaultName), false); };
  calculatingTime = seconds;
}

// Opens the tagged store link if one can be built, and reports the click either way. With
// isHideOnClick, a further tap restarts the delay before the slot hides.
void CrossPromitionAD::ButtonClickOpenURL(const std::string& url, const std::string& UTMname, bool isHideOnClick) {
  try {
    const std::string store = settings ? settings->storeDetailsUrl : std::string();
    if (const std::optional<std::string> link = taggedStoreLink(url, store, device::productName(), nameOf(type),
                                                                nameOf(screenName), UTMname))
      world().system<Application>().openLink(*link);
    if (const UTM_Handler* handler = UTM_Handler::Instance(world()))
      handler->AnalyticsSent("UTM_Button_Clicked", {{"name", UTMname},
                                                    {"type", std::string(nameOf(type))},
                                                    {"screen", std::string(nameOf(screenName))}});
    if (isHideOnClick) {
      stopSequence(hideSequence_);
      hideSequence_ = startSequence(HideAfterTap());
    }
  } catch (const std::exception& e) {
    log::warn("UTM Msg : slot {} could not open its link: {}", name(), e.what());
  }
}

Sequence CrossPromitionAD::HideAfterTap() {
  co_await wait::seconds(0.3);
  // Emptied first because onDisable stops the sequence this handle names, which here would be the
  // one now running.
  hideSequence_ = {};
  gameObject().setActive(false);
}

}  // namespace hs::UTM
