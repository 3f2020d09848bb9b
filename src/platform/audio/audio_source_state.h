#pragma once
// The state of one sound source, without any scene object around it: the clip it
// plays, its loop and play-on-creation flags, its volume, the voice of its main sound
// and the voices of its one-shots. The AudioSource component wraps one of these;
// tests and tools use it directly.
//
// Main thread only. The mixer must outlive every source made on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace platform {

/// A source: one main sound (Play/Stop) plus any number of overlapping one-shots.
class AudioSourceState {
 public:
  /// A silent source on mixer, with volume 1, no loop and play-on-creation on.
  explicit AudioSourceState(Mixer& mixer);
  /// Stops everything the source started.
  ~AudioSourceState();
  AudioSourceState(const AudioSourceState&) = delete;
  AudioSourceState& operator=(const AudioSourceState&) = delete;

  /// The clip Play() starts.
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  /// Sets the clip; a main sound that is playing stops, so it never plays a clip the
  /// source no longer names. One-shots go on.
  void Clip(std::shared_ptr<const AudioClip> clip);

  /// Whether the main sound starts again at its end.
  bool Loop() const { return loop_; }
  /// Sets looping, also for a main sound already playing.
  void Loop(bool loop);

  /// Whether the owner should call Play() when the source is created.
  bool PlayOnAwake() const { return playOnAwake_; }
  /// Sets the play-on-creation flag; it has no effect of its own until Awake().
  void PlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  /// Gain of the main sound and of every one-shot (scaled by its own volume scale).
  float Volume() const { return volume_; }
  /// Sets the gain, clamped to [0, 1], at once for everything playing. 0 mutes without
  /// stopping: IsPlaying() stays true and the sound keeps its place.
  void Volume(float volume);

  /// Called by the owner at creation: plays when PlayOnAwake() is set.
  void Awake();
  /// Plays the clip from its first frame, restarting it when it is already playing.
  void Play();
  /// Stops the main sound and every one-shot; the next Play() starts from the beginning.
  void Stop();
  /// Whether the main sound or a one-shot is still sounding (true while muted).
  bool IsPlaying() const;
  /// Plays clip once on top of anything else playing, at Volume() × volumeScale (the
  /// product is clamped to [0, 1]). A null clip is reported as a warning.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  /// Frame of the clip the main sound outputs next; -1 when it is not playing.
  std::int64_t TimeSamples() const;
  /// The mixer this source plays on.
  Mixer& GetMixer() const { return mixer_; }

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  void ForgetFinishedOneShots();

  Mixer& mixer_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float volume_ = 1.0f;
  VoiceId main_;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
