#pragma once
// A promotion slot on a screen: an image with a button that rotates through the creatives of
// its type meant for its screen, each for its own duration, and opens the shown creative's
// store link, tagged with where it was tapped, when pressed. With nothing to show it opens its
// default link and shows its default image. Rotation runs in real time, so it goes on while
// the game is paused. Icon slots each keep their own place (iconIndex offsets several icon
// slots on one screen from each other); the slots of any other type share one place per type.
// When the player has removed ads, the slot hides itself as soon as it is shown.

#include "engine/core/component.h"
#include "game/monetisation/UTM_Types.h"

#include <functional>
#include <string>

namespace hs::ui {
class Button;
class Image;
}  // namespace hs::ui

namespace hs::UTM {

class UTM_Settings;

class CrossPromitionAD : public Component {
  HS_COMPONENT(CrossPromitionAD)
 public:
  Screen_Name screenName = Screen_Name::MAIN_MENU;
  UTM_Type type = UTM_Type::icon;
  std::string defaultURL;       // opened when there is nothing to show
  Ref<UTM_Settings> settings;   // the store's address, for bare package ids
  int iconIndex = 0;            // this icon slot's offset among the icon slots of its screen
  float defaultTime = 3.0f;     // real seconds an icon slot without a creative waits
  float calculatingTime = 3.0f; // real seconds until the next rotation

  std::string defaultSprite;    // the image's sprite as the content set it
  int iconShowingIndex = -1;    // the icon shown, in the icon list; -1 for the default
  int iconAdditionIndex = 0;    // icons this slot has moved on by since it was shown
  bool switchImgTrigger = false;  // a rotation is in progress
  Ref<ui::Image> image;
  Ref<ui::Button> button;

  void CalculateNextUTM();
  void ButtonClickOpenURL(const std::string& url, const std::string& UTMname, bool isHideOnClick);

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void PickIcon();
  void PickShared();
  void Show(const ImageData& creative);
  void ShowDefault(bool defaultImage, float seconds);
  Sequence HideAfterTap();

  std::function<void()> tapAction_;  // the latest pick's: a tap runs only this
  SequenceHandle hideSequence_;
};

}  // namespace hs::UTM
