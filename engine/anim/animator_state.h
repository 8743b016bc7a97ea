#pragma once
// The states and transitions an animator is written with. A state plays one clip: a clip
// asset ("clip": "@anim/pop.json") or the clip's members written in the state itself. A
// transition leaves its state when all its conditions hold:
//   {"from": "Idle", "to": "Pop", "trigger": "Unlocked"}         a trigger was set (and is used up)
//   {"from": "Any", "to": "Closed", "when": ["!open"]}            bools: "name" true, "!name" false
//   {"from": "Pop", "to": "Idle", "exitTime": 1}                 the state's clip played that far
//                                                                (normalised: 1 is its first end)

#include "engine/anim/animation_clip.h"

#include <string>
#include <vector>

namespace hs {

struct AnimatorState {
  std::string name;
  float speed = 1.0f;       // of the clip: 2 plays it twice as fast
  Ref<AnimationClip> clip;  // null: the state's own clip members below
  ClipData motion;          // the clip written in the state

  const ClipData& played() const { return clip ? clip->clip : motion; }
  void reflect(Reflector& r);
};

struct AnimatorTransition {
  static constexpr std::string_view kAnyState = "Any";

  std::string from;               // a state's name, or "Any" (never into the state playing)
  std::string to;
  std::string trigger;            // "": none needed
  std::vector<std::string> when;  // bools that must be true; "!name" for false
  float exitTime = -1.0f;         // below 0: none

  void reflect(Reflector& r);
};

}  // namespace hs
