/*
 * Plays one clip at a time on an object: Play selects a state and samples its opening pose, then
 * Update feeds frame time to Advance, which fires events before it samples the tracks. Event
 * handlers may call Play or destroy the object in the middle of an advance. The play counter
 * exposes that, and the old advance then stops without touching the new state's clock.
 */
#include "platform/fx/animator.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/fx/animation_events.h"

namespace platform {

void Animator::State::Visit(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("clip", clip);
  v.Field("speed", speed);
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
  return Find(stateName) != nullptr;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const State* s = Find(stateName);
  if (!s) {
    Debug::LogWarning("Animator on '" + gameObject().Name() + "': no state '" +
                      std::string(stateName) + "'");
    return;
  }
  // Counts every successful Play, even of the state already playing, so a restart from inside an
  // event is noticed too.
  ++playId_;
  current_ = s->name;
  clip_ = s->clip;
  stateSpeed_ = s->speed;
  passes_ = 0;
  finished_ = false;
  // Leaves the starting time itself open for the first advance: starting at 0.5 of a 2 second clip
  // still fires an event at 1.0, but none before it.
  startFired_ = false;
  time_ = 0;
  if (clip_) {
    float len = std::max(clip_->length, 0.0f);
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * len;
    clip_->Sample(gameObject(), time_);
  }
}

float Animator::NormalizedTime() const {
  if (!clip_) return 0;
  // A clip without length has no share to divide by, so it reports 0 until its single advance and
  // 1 afterwards.
  if (clip_->length <= 0) return finished_ ? 1.0f : 0.0f;
  return static_cast<float>(passes_) + time_ / clip_->length;
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  const uint64_t id = playId_;
  // Events of one pass in time order (the list may be unsorted in data).
  std::vector<const AnimationEventKey*> due;
  for (const AnimationEventKey& e : clip.events)
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(&e);
  // Stable, so events sharing a time keep their order in the clip.
  std::stable_sort(
      due.begin(), due.end(),
      [](const AnimationEventKey* a, const AnimationEventKey* b) { return a->time < b->time; });
  for (const AnimationEventKey* e : due) {
    int called = AnimationEvents::Invoke(gameObject(), e->function);
    if (called == 0 && std::find(warned_.begin(), warned_.end(), e->function) == warned_.end()) {
      warned_.push_back(e->function);
      Debug::LogWarning("Animator on '" + gameObject().Name() + "': no receiver for event '" +
                        e->function + "'");
    }
    if (!IsAlive() || playId_ != id) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!clip_ || finished_) return;
  std::shared_ptr<AnimationClip> clip = clip_;  // an event may replace the state
  const uint64_t id = playId_;
  // Clamped at 0, so a negative speed holds the clip instead of playing it backwards.
  float remaining = std::max(seconds * speed_ * stateSpeed_, 0.0f);
  const float len = std::max(clip->length, 0.0f);
  if (len <= 0) {  // a pose: events at 0 fire once, then it is done
    finished_ = true;
    if (!FireEvents(*clip, 0, 0, true)) return;
    clip->Sample(gameObject(), 0);
    return;
  }
  if (remaining <= 0) return;
  // Each turn covers at most one pass. With length 1, time 0.9 and 0.3 to go, a looping clip fires
  // (0.9, 1], then [0, 0.2], and ends at 0.2 with one more pass counted. The guard bounds the work
  // for very short clips.
  for (int guard = 0; guard < 10000 && remaining > 0; ++guard) {
    float end = std::min(time_ + remaining, len);
    bool passEnds = end >= len;
    bool includeFrom = !startFired_;
    startFired_ = true;
    if (!FireEvents(*clip, time_, end, includeFrom)) return;
    remaining -= end - time_;
    time_ = end;
    if (!passEnds) break;
    if (!clip->loop) {
      finished_ = true;
      break;
    }
    ++passes_;
    time_ = 0;
    startFired_ = false;
  }
  if (IsAlive() && playId_ == id) clip->Sample(gameObject(), time_);
}

void Animator::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("states", states);
  v.Field("defaultState", defaultState);
  v.Field("speed", speed_);
}

void Animator::OnEnable() {
  // An earlier Play leaves a current name and so suppresses the default; enabling again later
  // carries on with the state that was playing.
  if (!defaultPlayed_ && current_.empty() && !defaultState.empty()) {
    defaultPlayed_ = true;
    Play(defaultState);
  }
}

void Animator::Update() {
  Advance(Time::DeltaTime());
}

void RegisterAnimatorTypes(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", 100);
}

void RegisterFxLoaders(AssetDatabase& assets) {
  RegisterRecordLoader<AnimationClip>(assets);
}

}  // namespace platform
