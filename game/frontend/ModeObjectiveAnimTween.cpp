/*
 * Runs the banner as a chain in which the end of one step starts the next: DoAnimation slides to
 * the wait position, SlideOn waits and slides to the end, and Hide waits, makes a last fade and
 * then calls ResetPosition. The fields hold the targets and durations, and notice() packs them
 * afresh for each call, so a changed field applies from the next step on.
 */
#include "game/frontend/ModeObjectiveAnimTween.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/sequence/wait.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace hs {

HS_REGISTER_COMPONENT(ModeObjectiveAnimTween);

void ModeObjectiveAnimTween::reflect(Reflector& r) {
  r.field("comingNoficationHolder", comingNoficationHolder);
  r.field("notifiactionStartPosition", notifiactionStartPosition);
  r.field("NotificationWaitPosition", NotificationWaitPosition);
  r.field("notifationEndPosition", notifationEndPosition);
  r.field("NotificationImage", NotificationImage);
  r.field("BorderImage", BorderImage);
  r.field("Objectivetext", Objectivetext);
  r.field("fadeEndValue", fadeEndValue);
  r.field("fadeDuration", fadeDuration, Range::nonNegative());
  r.field("NotificationMoveDuration", NotificationMoveDuration, Range::nonNegative());
  r.action("DoAnimation", &ModeObjectiveAnimTween::DoAnimation);
  r.action("DoAnimationOnEnable", &ModeObjectiveAnimTween::DoAnimationOnEnable);
  r.action("ResetPosition", &ModeObjectiveAnimTween::ResetPosition);
}

SlidingNotice ModeObjectiveAnimTween::notice() const {
  return {comingNoficationHolder, notifiactionStartPosition, notifationEndPosition,
          fadeEndValue,           fadeDuration,              NotificationMoveDuration};
}

void ModeObjectiveAnimTween::fade(float alpha, std::function<void()> done) {
  notice().fade(world(), NotificationImage.get(), BorderImage.get(), Objectivetext.get(), alpha, std::move(done));
}

void ModeObjectiveAnimTween::DoAnimation() {
  // The slide may end after this component is gone, so its callback holds a Ref and tests it
  // before starting the next step.
  Ref<ModeObjectiveAnimTween> self(this);
  notice().slide(world(), NotificationWaitPosition, [self] { if (self) self->startSequence(self->SlideOn()); });
  fade(fadeEndValue);
  showGraphics(NotificationImage.get(), BorderImage.get(), Objectivetext.get(), true);
}

Sequence ModeObjectiveAnimTween::SlideOn() {
  // Counted from the end of the first slide: with the default 0.5 s move, the second slide starts
  // at 2.5 s and ends at 3 s, and Hide's fade begins at 4.5 s.
  co_await wait::seconds(kReadingTime);
  Ref<ModeObjectiveAnimTween> self(this);
  notice().slide(world(), notifationEndPosition, [self] { if (self) self->startSequence(self->Hide()); });
  fade(1.0f);
}

Sequence ModeObjectiveAnimTween::Hide() {
  co_await wait::seconds(kHideDelay);
  Ref<ModeObjectiveAnimTween> self(this);
  // The reset hangs on the fade's end; called directly here, it would put the banner back before
  // the fade had run.
  fade(1.0f, [self] { if (self) self->ResetPosition(); });
}

// These three copy the holder's present position into a field, so the holder has to be placed
// before the call.
void ModeObjectiveAnimTween::SetNotificationStartPosition() { notifiactionStartPosition = notice().holderPosition(); }
void ModeObjectiveAnimTween::SetNotificationWaitPosition() { NotificationWaitPosition = notice().holderPosition(); }
void ModeObjectiveAnimTween::SetNotificationEndPosition() { notifationEndPosition = notice().holderPosition(); }

void ModeObjectiveAnimTween::ResetPosition() {
  notice().reset(NotificationImage.get(), BorderImage.get(), Objectivetext.get());
}

}  // namespace hs
