/*
 * Slides a notice in, holds it, fades it out and puts it back. DoComingSoonAnimation starts the
 * slide and the fade-in together; the end of the slide starts Hide, whose fade-out ends in
 * ResetPosition. animState stays isPlaying through that whole chain, which keeps a second request
 * from starting over the first.
 */
#include "game/frontend/ComingSoonTween.h"

#include "engine/content/action_list.h"
#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sequence/wait.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace hs {

HS_REGISTER_COMPONENT(ComingSoonTween);

namespace {
constexpr std::string_view kStateNames[] = {"isStoped", "isPlaying"};
}

std::span<const std::string_view> enumNames(animationState) { return kStateNames; }

void ComingSoonTween::reflect(Reflector& r) {
  r.field("comingNoficationHolder", comingNoficationHolder);
  r.field("notifiactionStartPosition", notifiactionStartPosition);
  r.field("notifationEndPosition", notifationEndPosition);
  r.field("comingSoonImage", comingSoonImage);
  r.field("BorderImage", BorderImage);
  r.field("comingSoontext", comingSoontext);
  r.field("fadeEndValue", fadeEndValue);
  r.field("fadeDuration", fadeDuration, Range::nonNegative());
  r.field("NotificationMoveDuration", NotificationMoveDuration, Range::nonNegative());
  r.field("animState", animState);
  r.field("menuManager", menuManager);
  r.action("DoAnimationOnEnable", &ComingSoonTween::DoAnimationOnEnable);
  r.action("DoComingSoonAnimation", &ComingSoonTween::DoComingSoonAnimation);
  r.action("ResetPosition", &ComingSoonTween::ResetPosition);
}

// Built afresh from the fields at each call, so a changed position or duration counts from the
// next step on.
SlidingNotice ComingSoonTween::notice() const {
  return {comingNoficationHolder, notifiactionStartPosition, notifationEndPosition,
          fadeEndValue,           fadeDuration,              NotificationMoveDuration};
}

// The sound is an action bound by name on menuManager, so a failed binding shows up only at run
// time. It is caught and logged, and the notice still appears.
void ComingSoonTween::playPanelSwitchSound() {
  if (!menuManager) return;
  try {
    BoundAction::bind(*menuManager, kPanelSwitchSound, Json(), [](const Json&) -> Object* { return nullptr; }).invoke();
  } catch (const std::exception& e) {
    log::warn("coming-soon notice: no panel-switch sound on {}: {}", menuManager->name(), e.what());
  }
}

void ComingSoonTween::DoComingSoonAnimation() {
  // Requests made during a showing are dropped, not queued.
  if (animState == animationState::isPlaying) return;
  animState = animationState::isPlaying;
  playPanelSwitchSound();
  Ref<ComingSoonTween> self(this);
  // The slide may outlive this component, so the callback checks its reference before starting
  // Hide.
  notice().slide(world(), notifationEndPosition, [self] { if (self) self->startSequence(self->Hide()); });
  notice().fade(world(), comingSoonImage.get(), BorderImage.get(), comingSoontext.get(), fadeEndValue);
  showGraphics(comingSoonImage.get(), BorderImage.get(), comingSoontext.get(), true);
}

Sequence ComingSoonTween::Hide() {
  co_await wait::seconds(kHideDelay);
  Ref<ComingSoonTween> self(this);
  notice().fade(world(), comingSoonImage.get(), BorderImage.get(), comingSoontext.get(), 0.0f,
                [self] { if (self) self->ResetPosition(); });
}

// This and the next method store where the holder is now as an end of the slide, so move the
// holder first.
void ComingSoonTween::SetNotificationStartPosition() { notifiactionStartPosition = notice().holderPosition(); }
void ComingSoonTween::SetNotificationEndPosition() { notifationEndPosition = notice().holderPosition(); }

void ComingSoonTween::ResetPosition() {
  notice().reset(comingSoonImage.get(), BorderImage.get(), comingSoontext.get());
  // Only here does the notice become ready for another request, after the graphics are reset.
  animState = animationState::isStoped;
}

}  // namespace hs
