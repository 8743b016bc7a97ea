/*
 * Reads and writes an animator's states and transitions, leaving conditions that are not set out
 * of what it writes.
 */
#include "engine/anim/animator_state.h"

namespace hs {

void AnimatorState::reflect(Reflector& r) {
  r.field("name", name);
  r.field("speed", speed);
  if (!(r.writing() && !clip)) r.field("clip", clip);
  // Reading takes the inline members even beside a clip, so that Animator::bind() can refuse the
  // mix.
  if (!(r.writing() && clip)) motion.reflect(r);
}

void AnimatorTransition::reflect(Reflector& r) {
  r.field("from", from);
  r.field("to", to);
  if (!(r.writing() && trigger.empty())) r.field("trigger", trigger);
  if (!(r.writing() && when.empty())) r.field("when", when);
  if (!(r.writing() && exitTime < 0.0f)) r.field("exitTime", exitTime);
}

}  // namespace hs
