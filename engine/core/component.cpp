/*
 * Passes a component's requests on to its object and world: the name and transform come from the
 * object, while sequences and delayed calls are registered with this component as their owner.
 * Apart from setEnabled, these methods follow gameObject_ unchecked, so they need attach to have
 * run first.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace hs {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before attach there is no object to ask, and on an inactive object the world has nothing to
  // switch, so the flag is only stored.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (on) world().componentActivated(*this);
  else world().componentDeactivated(*this);
}

SequenceHandle Component::startSequence(Sequence s) {
  // Only the object's state counts here: a disabled component on an active object may still start
  // a sequence. A refused start returns a default handle.
  if (!gameObject_->activeInHierarchy()) {
    log::warn("{}: sequence not started, the object is inactive", gameObject_->path());
    return {};
  }
  return world().sequences().start(this, std::move(s), world().clockNow());
}

void Component::stopSequence(SequenceHandle& h) { world().sequences().stop(h); }
void Component::stopAllSequences() { world().sequences().stopOwner(this); }

void Component::invoke(std::string name, float delay, std::function<void()> call) {
  world().scheduler().invoke(this, std::move(name), delay, std::move(call), world().time().time);
}

void Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
  world().scheduler().invokeRepeating(this, std::move(name), delay, rate, std::move(call),
                                      world().time().time);
}

void Component::cancelInvoke(std::string_view name) { world().scheduler().cancel(this, name); }
void Component::cancelInvoke() { world().scheduler().cancelAll(this); }
bool Component::isInvoking(std::string_view name) const {
  return gameObject_->world().scheduler().isInvoking(this, name);
}

}  // namespace hs
