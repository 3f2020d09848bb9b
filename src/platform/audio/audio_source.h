#pragma once
// The AudioSource component: a sound source on a scene object, wrapping one
// AudioSourceState on the AudioSystem's mixer.
//
// Lifecycle: the source joins the engine's AudioSystem when it wakes (Awake); it plays
// its clip when it is enabled with playOnAwake set (at creation, and again whenever the
// object is re-activated, so a re-shown object sounds again), once every Awake and OnEnable
// of that creation has run, and not if one of them called Play or Stop on it; it stops
// everything it plays when disabled, deactivated or destroyed. Without an AudioSystem
// the source stays silent and IsPlaying() is false.
//
// Fields (reflected, so data and templates set them): clip (asset path of a .wav),
// loop, playOnAwake, volume.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source_state.h"
#include "platform/engine/component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  /// The clip Play() starts; setting another stops the main sound (one-shots go on).
  std::shared_ptr<const AudioClip> Clip() const { return clip_; }
  void Clip(std::shared_ptr<const AudioClip> clip);
  /// Whether the main sound starts again at its end (also for one already playing).
  bool Loop() const { return loop_; }
  void Loop(bool loop);
  /// Whether the source plays its clip when it is enabled.
  bool PlayOnAwake() const { return playOnAwake_; }
  void PlayOnAwake(bool on) { playOnAwake_ = on; }
  /// Gain in [0, 1] for everything the source plays, applied at once; 0 mutes without
  /// stopping (IsPlaying stays true and the sound keeps its place).
  float Volume() const { return volume_; }
  void Volume(float volume);

  /// Plays the clip from its start (restarting it). Refused with a warning while the
  /// source is disabled or on an inactive object.
  void Play();
  /// Stops the main sound and every one-shot.
  void Stop();
  /// Whether the main sound or a one-shot is sounding (true while muted).
  bool IsPlaying() const;
  /// Plays clip once over whatever else plays, at Volume() × volumeScale; one-shots
  /// overlap. Refused like Play() while disabled.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  /// Frame of the clip the main sound outputs next; -1 when it is not playing.
  std::int64_t TimeSamples() const;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  void Bind();
  void Release();

  std::shared_ptr<AudioClip> clip_;  // non-const only because asset fields need it
  bool loop_ = false;
  bool playOnAwake_ = true;
  float volume_ = 1.0f;
  std::unique_ptr<AudioSourceState> state_;  // while on an AudioSystem
  bool toldSinceEnable_ = false;  // Play or Stop since the creation that enabled it began
  AudioSystem* system_ = nullptr;
};

}  // namespace platform
