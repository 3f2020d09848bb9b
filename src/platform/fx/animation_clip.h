#pragma once
// A clip of keyframed tracks, as an asset: a JSON file loaded by the record loader
// (RegisterFxLoaders), or built in code.
//
//   { "length": 1.0, "loop": false,
//     "tracks": [ { "path": "", "property": 0,
//                   "keys": [ { "time": 0, "value": [0, 0, 0, 0] },
//                             { "time": 1, "value": [0, 2, 0, 0] } ] } ],
//     "events": [ { "time": 0.5, "function": "EventAnim" } ] }
//
// `path` names the animated object below the animator's ("" the animator's own,
// "a/b" a descendant). Values are four numbers whose meaning follows the property.

#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace platform {

class GameObject;

/// What a track drives (the numbers are the data values).
enum class AnimatedProperty {
  LocalPosition = 0,  // x, y, z
  LocalScale = 1,     // x, y, z
  LocalRotation = 2,  // Euler degrees x, y, z
  Color = 3,          // r, g, b, a of the object's IColorTarget
  Alpha = 4,          // x: alpha of the object's IColorTarget
  Active = 5,         // x ≥ 0.5: the object is active (steps, never blends)
};

struct AnimationKey {
  float time = 0;
  Vector4 value;
  void Visit(FieldVisitor& v);
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  /// In time order.
  std::vector<AnimationKey> keys;
  void Visit(FieldVisitor& v);
  /// The value at time: linear between keys, held before the first and after the last;
  /// Active steps to the last key at or before time.
  Vector4 Evaluate(float time) const;
};

struct AnimationEventKey {
  float time = 0;
  /// The method called on the animator's object (see animation_events.h).
  std::string function;
  void Visit(FieldVisitor& v);
};

class AnimationClip : public Asset {
 public:
  /// Seconds of one pass.
  float length = 1.0f;
  /// Whether the clip starts again at its end.
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventKey> events;

  void Visit(FieldVisitor& v);
  /// Applies every track at time to root and its descendants.
  void Sample(GameObject& root, float time) const;
};

}  // namespace platform
