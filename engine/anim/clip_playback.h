#pragma once
// One clip bound to the objects below an animator, and where its playing has got to. Each
// event fires once each time the play passes its time, in time order, after the properties
// show that frame; a looping clip fires them again every loop.

#include "engine/anim/anim_property.h"
#include "engine/anim/animation_clip.h"
#include "engine/content/action_list.h"

#include <vector>

namespace hs {

class ClipPlayback {
 public:
  ClipPlayback() = default;
  // Binds every track and event to the objects below `root`; throws ContentError starting
  // with the member at fault ("tracks[1].path: ...").
  ClipPlayback(const ClipData& clip, GameObject& root);

  // Back to the start: shows the clip's first frame and fires the events at time 0.
  void restart();
  // Plays on by `seconds` (of whatever time its animator follows).
  void advance(float seconds);

  float time() const { return time_; }  // into the current loop
  // Seconds played over the clip's duration: 1 at the end of the first loop, and beyond.
  float normalizedTime() const;
  bool finished() const { return finished_; }  // a clip that does not loop reached its end

 private:
  void show(float time) const;
  // Fires events with from < time <= to, or from <= time when `fromIncluded`.
  void fire(float from, float to, bool fromIncluded) const;

  const ClipData* clip_ = nullptr;
  float duration_ = 0.0f;
  std::vector<PropertyBinding> tracks_;  // one per track of the clip
  std::vector<BoundAction> events_;      // one per event of the clip
  float time_ = 0.0f;
  double played_ = 0.0;
  bool finished_ = false;
};

}  // namespace hs
