#pragma once
// The MegaRamp objective banner: it slides in and fades up, rests 2 s where it can be read,
// slides on to its end, and 1.5 s later fades and hides, back at its start for next time. The
// HUD starts it when play starts.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"
#include "game/frontend/SlidingNotice.h"

namespace hs {
namespace ui {
class Image;
class Text;
}  // namespace ui

class ModeObjectiveAnimTween : public Component {
  HS_COMPONENT(ModeObjectiveAnimTween)
 public:
  static constexpr float kReadingTime = 2.0f;  // seconds at the wait position
  static constexpr float kHideDelay = 1.5f;    // seconds after the last slide

  Ref<ui::UiRect> comingNoficationHolder;
  Vec2 notifiactionStartPosition{0.0f};
  Vec2 NotificationWaitPosition{0.0f};
  Vec2 notifationEndPosition{0.0f};
  Ref<ui::Image> NotificationImage;
  Ref<ui::Image> BorderImage;
  Ref<ui::Text> Objectivetext;
  float fadeEndValue = 1.0f;
  float fadeDuration = 0.5f;
  float NotificationMoveDuration = 0.5f;

  void reflect(Reflector& r) override;

  void DoAnimation();
  void DoAnimationOnEnable() { DoAnimation(); }
  void SetNotificationStartPosition();
  void SetNotificationWaitPosition();
  void SetNotificationEndPosition();
  void ResetPosition();

 private:
  SlidingNotice notice() const;
  Sequence SlideOn();
  Sequence Hide();
  void fade(float alpha, std::function<void()> done = {});
};

}  // namespace hs
