#pragma once
// A small state machine of clips on an object: it starts in its first state each time it is
// enabled, plays that state's clip each frame (in game time, or in real time when it must run
// while the game is paused), and follows the first transition, in the order written, whose
// conditions hold (animator_state.h). Code and content bindings drive it by name:
//   "onClick": [{"target": "Notice", "call": "Animator.SetTrigger", "arg": "Unlocked"}]
// Every track, event, state and transition is bound and checked when the content loads.

#include "engine/anim/animator_state.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hs {

class Animator : public Component {
  HS_COMPONENT(Animator)
 public:
  bool unscaledTime = false;  // real time: plays on at a time scale of 0
  // Bound by bind(), which keeps pointers into them: call it again after changing them.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  // A trigger stays set until a transition uses it or it is reset.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;  // false until set
  // Jumps to the start of a state; a name that is no state is logged and ignored.
  void play(const std::string& state);

  const std::string& currentState() const;  // "" before it first plays
  const ClipPlayback* playback() const;     // of the current state, or null

  // Binds the states' clips to the objects below and checks the transitions; content does this
  // at load, and enabling does it for an animator code filled in. A playing animator starts
  // again from its first state. Throws ContentError naming the member at fault.
  void bind();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void update() override;

 private:
  void setBoolTrue(const std::string& name) { setBool(name, true); }
  void setBoolFalse(const std::string& name) { setBool(name, false); }
  int stateIndex(const std::string& name) const;  // -1 when none
  bool holds(const AnimatorTransition& t) const;
  void enter(int state);

  std::vector<ClipPlayback> playbacks_;  // one per state, once bound
  bool bound_ = false;
  int current_ = -1;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace hs
