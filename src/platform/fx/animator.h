#pragma once
// The Animator component: named states, each playing one AnimationClip on the object and
// its descendants. One state plays at a time; Play(name) replaces it at once (no
// blending). While the animator is enabled its state advances each frame by the scaled
// frame time × Speed() × the state's speed, samples the clip's tracks and fires the
// clip's events.
//
// Events: each event fires exactly once per pass, in the frame whose advance reaches or
// passes its time (previous time excluded, new time included; an event at the pass's
// start time fires at the first advance of the pass), also when one frame jumps over it
// or over whole loop passes. An event that plays another state ends the old state's work at once:
// later events of the old state in the same frame do not fire.
//
// Fields: states (list of {name, clip, speed}), defaultState (played when the animator
// is first enabled; empty plays nothing), speed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/fx/animation_clip.h"

namespace platform {

class Animator : public Behaviour {
 public:
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    void Visit(FieldVisitor& v);
  };

  std::vector<State> states;
  std::string defaultState;

  /// Plays the named state from normalizedTime (0..1 of one pass), replacing the current
  /// one, and samples it at once. An unknown name is logged and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  /// Whether a state of that name exists.
  bool HasState(std::string_view stateName) const;
  /// The playing state's name; empty before the first Play.
  const std::string& CurrentStateName() const { return current_; }
  /// Passes completed plus the share of the current one (1.0 at the end of a clip
  /// that does not loop; 2.5 halfway through the third pass of a loop).
  float NormalizedTime() const;
  /// Multiplies the playback rate of every state (0 freezes).
  float Speed() const { return speed_; }
  void Speed(float speed) { speed_ = speed; }

  /// Advances the current state by seconds (Update does this with the frame time).
  void Advance(float seconds);

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

 private:
  const State* Find(std::string_view name) const;
  /// Fires the events in (from, to] ([from, to] with includeFrom); false when an event
  /// replaced the state or destroyed the object.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

  float speed_ = 1.0f;
  std::string current_;
  std::shared_ptr<AnimationClip> clip_;  // of the current state
  float stateSpeed_ = 1.0f;
  float time_ = 0;  // inside the current pass
  int passes_ = 0;  // completed passes
  bool finished_ = false;
  bool startFired_ = false;  // events at the pass's start time were considered
  uint64_t playId_ = 0;
  bool defaultPlayed_ = false;
  std::vector<std::string> warned_;
};

/// Registers Animator (running after the game's behaviours, order 100).
void RegisterAnimatorTypes(ComponentRegistry& registry);
/// Registers the AnimationClip loader (.json records).
void RegisterFxLoaders(AssetDatabase& assets);

}  // namespace platform
