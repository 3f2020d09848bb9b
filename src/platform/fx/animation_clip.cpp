/*
 * Poses an object hierarchy from keyed tracks at a given time. Sample finds each track's target by
 * its path below the root, evaluates the keys and writes the result to the transform, colour or
 * active state. It keeps no playback position and leaves length, loop and events to its caller.
 */
#include "platform/fx/animation_clip.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/fx/color_target.h"

namespace platform {

void AnimationKey::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("value", value);
}

void AnimationTrack::Visit(FieldVisitor& v) {
  v.Field("path", path);
  v.Field("property", property);
  v.Field("keys", keys);
}

Vector4 AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys must be in ascending time order for this search. The checks above leave a time strictly
  // between the first and last key, so both neighbours exist. With values 0 at 0 s and 10 at 2 s,
  // time 0.5 gives a share of 0.25 and the value 2.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  // On and off can't be blended, so the earlier key holds until the next one is reached.
  if (property == AnimatedProperty::Active) return a.value;
  float span = b.time - a.time;
  float s = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * s;
}

void AnimationEventKey::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("function", function);
}

void AnimationClip::Visit(FieldVisitor& v) {
  v.Field("length", length);
  v.Field("loop", loop);
  v.Field("tracks", tracks);
  v.Field("events", events);
}

void AnimationClip::Sample(GameObject& root, float time) const {
  for (const AnimationTrack& track : tracks) {
    if (track.keys.empty()) continue;
    GameObject* target = &root;
    if (!track.path.empty()) {
      Transform* t = root.transform().Find(track.path);
      if (!t) continue;
      target = &t->gameObject();
    }
    Vector4 v = track.Evaluate(time);
    Transform& tr = target->transform();
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        tr.LocalPosition({v.x, v.y, v.z});
        break;
      case AnimatedProperty::LocalScale:
        tr.LocalScale({v.x, v.y, v.z});
        break;
      case AnimatedProperty::LocalRotation:
        tr.LocalEulerAngles({v.x, v.y, v.z});
        break;
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha:
        for (const auto& c : target->Components())
          if (auto* ct = dynamic_cast<IColorTarget*>(c.get()); ct && c->IsAlive()) {
            // The current colour is read first so that an Alpha track keeps red, green and blue.
            // Only the first living colour target is changed.
            platform::Color col = ct->Color();
            ct->Color(track.property == AnimatedProperty::Color
                          ? platform::Color(v.x, v.y, v.z, v.w)
                          : col.WithAlpha(v.x));
            break;
          }
        break;
      case AnimatedProperty::Active:
        if (target->ActiveSelf() != (v.x >= 0.5f)) target->SetActive(v.x >= 0.5f);
        break;
    }
    // Applying a track may end the root's life; the remaining tracks are then skipped.
    if (!root.IsAlive()) return;
  }
}

}  // namespace platform
