/*
 * Keeps one ClipPlayback for each state, at the same index, and each frame advances the current
 * one before testing the transitions against the triggers, bools and time played. Entering a state
 * indexes playbacks_, so bind() has to come first; loading, enabling and play() each see to that.
 * While current_ is -1 no state has been entered and update() does nothing.
 */
#include "engine/anim/animator.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"


namespace hs {

HS_REGISTER_COMPONENT(Animator);

void Animator::reflect(Reflector& r) {
  r.field("unscaledTime", unscaledTime);
  r.field("states", states);
  r.field("transitions", transitions);
  r.action("Play", &Animator::play);
  r.action("SetTrigger", &Animator::setTrigger);
  r.action("ResetTrigger", &Animator::resetTrigger);
  r.action("SetBoolTrue", &Animator::setBoolTrue);
  r.action("SetBoolFalse", &Animator::setBoolFalse);
  if (!r.reading()) return;
  // Binding reads each state's clip reference to choose what it plays, so it waits until
  // references are resolved. `where` is captured by value because the callback runs after this
  // method.
  r.afterResolve([this, where = r.where()](RefCodec&) {
    try {
      bind();
    } catch (const ContentError& e) {
      throw ContentError(where + "." + e.what());
    }
  });
}

void Animator::bind() {
  // Built in a local and moved in after the last check, so a throw leaves the earlier playbacks,
  // bound_ and current_ as they were.
  std::vector<ClipPlayback> playbacks;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    std::string at = "states[" + std::to_string(i) + "]";
    if (s.clip && !s.motion.empty())
      throw ContentError(at + ": a state plays its clip asset or the tracks and events written in it, not both");
    if (s.clip) at += " (@" + world().system<ContentLibrary>().pathOf(*s.clip) + ")";
    try {
      playbacks.emplace_back(s.played(), gameObject());
    } catch (const ContentError& e) {
      throw ContentError(at + "." + e.what());
    }
  }
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string at = "transitions[" + std::to_string(i) + "]";
    if (t.from != AnimatorTransition::kAnyState && stateIndex(t.from) < 0)
      throw ContentError(at + ".from: no state \"" + t.from + "\"");
    if (stateIndex(t.to) < 0) throw ContentError(at + ".to: no state \"" + t.to + "\"");
    // With none of the three, holds() would be true at once and the state would be left on its
    // first update.
    if (t.trigger.empty() && t.when.empty() && t.exitTime < 0.0f)
      throw ContentError(at + ": needs a trigger, a \"when\" or an exitTime");
    for (const std::string& b : t.when)
      if (b.empty() || b == "!") throw ContentError(at + ".when: a bool needs a name");
  }
  playbacks_ = std::move(playbacks);
  bound_ = true;
  current_ = -1;
  if (isActiveAndEnabled() && !states.empty()) enter(0);
}

void Animator::onEnable() {
  // bind() enters the first state itself when the animator is active, so a second enter(0) after
  // it would fire the events at time 0 twice.
  if (!bound_) bind();
  else if (!states.empty()) enter(0);
}

void Animator::update() {
  if (current_ < 0) return;
  const Time& time = world().time();
  const float delta = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  playbacks_[current_].advance(delta * states[current_].speed);
  for (const AnimatorTransition& t : transitions) {
    const bool fromHere = t.from == states[current_].name;
    // "Any" skips the state already playing; otherwise Any to Closed on "!open" would restart
    // Closed every frame while open is false. A transition that names the same state in both from
    // and to still restarts it, through fromHere.
    const bool fromAny = t.from == AnimatorTransition::kAnyState && t.to != states[current_].name;
    if (!(fromHere || fromAny) || !holds(t)) continue;
    // Only the trigger of the transition taken is used up; others that are set wait for a later
    // frame.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    enter(stateIndex(t.to));
    return;  // one transition a frame
  }
}

bool Animator::holds(const AnimatorTransition& t) const {
  if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
  for (const std::string& b : t.when) {
    // bind() refuses "" and "!", so there is a first character to read and a name left after the
    // "!". "!open" looks up open and wants false, which also holds for a bool that was never set.
    const bool wanted = b[0] != '!';
    if (getBool(wanted ? b : b.substr(1)) != wanted) return false;
  }
  // Counts all time played, not the place in the loop: with a 0.5 second clip, exitTime 2 holds
  // after 1 second. A clip of no duration reports infinity, so its exit time is met at once.
  return t.exitTime < 0.0f || playbacks_[current_].normalizedTime() >= t.exitTime;
}

void Animator::enter(int state) {
  current_ = state;
  playbacks_[state].restart();
}

void Animator::setTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::setBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) {
  const int i = stateIndex(state);
  if (i < 0) {  // a binding's argument is only a string: say what it missed and carry on
    log::error("Animator on \"{}\" has no state \"{}\"", gameObject().path(), state);
    return;
  }
  // Code may call this before the animator was first enabled, and enter() needs the playbacks to
  // exist.
  if (!bound_) bind();
  enter(i);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ < 0 ? none : states[current_].name;
}

const ClipPlayback* Animator::playback() const { return current_ < 0 ? nullptr : &playbacks_[current_]; }

int Animator::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

}  // namespace hs
