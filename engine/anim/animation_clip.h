#pragma once
// An animation clip: keyed tracks of properties on the objects below an animator, and calls
// made at set times. A clip is written inline in an animator's state or as a data asset
// ({"type": "AnimationClip", ...}) that many animators share:
//   {"loop": false,
//    "tracks": [{"path": "Panel", "property": "CanvasGroup.alpha",
//                "keys": [{"time": 0, "value": 0, "ease": "OutQuad"}, {"time": 0.3, "value": 1}]}],
//    "events": [{"time": 0.3, "target": "Panel/Close", "call": "GameObject.SetActive", "arg": true}]}
// Paths are below the animator's object ("" or left out: the object itself). A key's ease, or
// its curve (an easing drawn as a Curve), shapes the way from it to the next key.

#include "engine/anim/anim_property.h"
#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "engine/math/curve.h"
#include "engine/tween/ease.h"

#include <string>
#include <vector>

namespace hs {

struct AnimKey {
  float time = 0.0f;          // seconds from the clip's start
  Json value;                 // as written; read into `parsed` by its track
  Ease ease = Ease::Linear;   // towards the next key
  Curve curve;                // when it has keys, the easing towards the next key instead
  AnimValue parsed;           // not content

  void reflect(Reflector& r);
};

struct AnimTrack {
  std::string path;                      // below the animator's object
  std::string property;                  // "Type.name" (anim_property.h)
  std::vector<AnimKey> keys;             // sorted by time once read
  const AnimProperty* target = nullptr;  // the property named; not content

  void reflect(Reflector& r);  // reading checks the property and every key's value
  AnimValue sample(float time) const;  // held before the first key and after the last
};

struct ClipEvent {
  float time = 0.0f;
  std::string target;  // below the animator's object; "" for the object itself
  std::string call;    // "Type.Operation", as in an action list
  Json arg;            // object arguments are paths below the animator's object too

  void reflect(Reflector& r);
};

struct ClipData {
  float length = -1.0f;  // seconds; below 0: the time of the last key or event
  bool loop = false;     // plays again from the start when it reaches its length
  std::vector<AnimTrack> tracks;
  std::vector<ClipEvent> events;  // sorted by time once read

  void reflect(Reflector& r);
  float duration() const;
  bool empty() const { return tracks.empty() && events.empty(); }
};

class AnimationClip : public DataAsset {
  HS_DATA_ASSET(AnimationClip)
 public:
  ClipData clip;
  void reflect(Reflector& r) override { clip.reflect(r); }
};

}  // namespace hs
