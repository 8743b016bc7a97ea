/*
 * Converts clips to and from content and works out what a track shows at a given time. Reading a
 * track looks up its property, parses each key's raw value by that property's kind and then sorts
 * the keys; sampling depends on all three having been done. A clip's duration is either written
 * out or taken from its latest key or event.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace hs {

HS_REGISTER_ASSET(AnimationClip);

void AnimKey::reflect(Reflector& r) {
  r.field("time", time);
  r.field("value", value);
  // Most keys keep the defaults; tools write them back as short as they were typed.
  if (!(r.writing() && ease == Ease::Linear)) r.field("ease", ease);
  if (!(r.writing() && curve.keys().empty())) r.field("curve", curve);
}

void AnimTrack::reflect(Reflector& r) {
  r.field("path", path);
  r.field("property", property);
  r.field("keys", keys);
  if (!r.reading()) return;
  target = findAnimProperty(property);
  if (!target)
    throw ContentError(r.where() + ".property: unknown property \"" + property + "\" (known: " +
                       animPropertyNames() + ")");
  if (keys.empty()) throw ContentError(r.where() + ".keys: a track needs at least one key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    try {
      keys[i].parsed = readAnimValue(target->kind, keys[i].value);
    } catch (const ContentError& e) {
      throw ContentError(r.where() + ".keys[" + std::to_string(i) + "].value: " + e.what());
    }
  }
  // Sorted only after parsing, so the index in an error is the key's place as written. The sort is
  // stable: keys at the same time keep their written order, and the value jumps from the first to
  // the last of them.
  std::stable_sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}

AnimValue AnimTrack::sample(float time) const {
  if (time <= keys.front().time) return keys.front().parsed;
  if (time >= keys.back().time) return keys.back().parsed;
  // The two returns above leave only times strictly between the first and last key, so `next` is
  // neither begin nor end. It also gives a.time <= time < b.time, so the division below never has
  // a zero divisor. With keys at 0 and 0.3, time 0.15 gives s = 0.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& a = *(next - 1);
  const AnimKey& b = *next;
  if (target->kind == AnimValueKind::Bool) return a.parsed;  // switches at each key
  const float s = (time - a.time) / (b.time - a.time);
  const float eased = a.curve.keys().empty() ? applyEase(a.ease, s) : a.curve.evaluateAsEase(s);
  return mixAnimValues(target->kind, a.parsed, b.parsed, eased);
}

void ClipEvent::reflect(Reflector& r) {
  r.field("time", time);
  if (!(r.writing() && target.empty())) r.field("target", target);
  r.field("call", call);
  if (!(r.writing() && arg.is_null())) r.field("arg", arg);
}

void ClipData::reflect(Reflector& r) {
  if (!(r.writing() && length < 0.0f)) r.field("length", length);
  r.field("loop", loop);
  r.field("tracks", tracks);
  r.field("events", events);
  if (r.reading())
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

float ClipData::duration() const {
  // A written length of 0 counts as a length. At the default of -1, a last key at 0.3 and an event
  // at 0.5 give 0.5, and an empty clip gives 0.
  if (length >= 0.0f) return length;
  float end = 0.0f;
  for (const AnimTrack& t : tracks) end = std::max(end, t.keys.empty() ? 0.0f : t.keys.back().time);
  for (const ClipEvent& e : events) end = std::max(end, e.time);
  return end;
}

}  // namespace hs
