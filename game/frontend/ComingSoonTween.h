#pragma once
// The menu's coming-soon notice: with the panel-switch sound it slides to its end and fades
// up, and half a second later fades out and hides, back at its start. A second start while it
// plays is ignored, so a player tapping a locked entry twice sees it once.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"
#include "game/frontend/SlidingNotice.h"

#include <span>
#include <string_view>

namespace hs {
namespace ui {
class Image;
class Text;
}  // namespace ui

enum class animationState { isStoped = 0, isPlaying = 1 };
std::span<const std::string_view> enumNames(animationState);

class ComingSoonTween : public Component {
  HS_COMPONENT(ComingSoonTween)
 public:
  static constexpr float kHideDelay = 0.5f;  // seconds after the slide
  // Made on the menu object at the start, by name, so the notice works in any scene that has
  // (or lacks) the main menu.
  static constexpr std::string_view kPanelSwitchSound = "SMainMenuManager.PlayPanelSwtchClip";

  Ref<ui::UiRect> comingNoficationHolder;
  Vec2 notifiactionStartPosition{0.0f};
  Vec2 notifationEndPosition{0.0f};
  Ref<ui::Image> comingSoonImage;
  Ref<ui::Image> BorderImage;
  Ref<ui::Text> comingSoontext;
  float fadeEndValue = 1.0f;
  float fadeDuration = 0.5f;
  float NotificationMoveDuration = 0.5f;
  animationState animState = animationState::isStoped;
  Ref<GameObject> menuManager;  // the main menu's object; none: no sound

  void reflect(Reflector& r) override;

  void DoAnimationOnEnable() { DoComingSoonAnimation(); }
  void DoComingSoonAnimation();
  void SetNotificationStartPosition();
  void SetNotificationEndPosition();
  void ResetPosition();

 private:
  SlidingNotice notice() const;
  Sequence Hide();
  void playPanelSwitchSound();
};

}  // namespace hs
