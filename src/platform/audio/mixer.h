#pragma once
// Our software mixer: a fixed pool of voices, each playing one clip, summed in float
// and clipped to [-1, 1] at the output.
//
// Threads: Mix() is called by the audio device's thread; every other method belongs to
// the main thread. Both sides take one short lock. Mix() never allocates or frees: a
// voice that finishes inside Mix() keeps its clip reference until the main thread reuses
// or stops the voice, so the last release of a clip never happens on the device thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

/// Names one playback on the mixer. Versioned: once the voice is reused for another
/// playback, the old id reads as stopped instead of reaching the new sound.
struct VoiceId {
  /// Slot in the mixer's pool.
  std::uint32_t index = 0;
  /// Playback counter of that slot; 0 never names a playback.
  std::uint32_t generation = 0;
  /// Whether this id was ever handed out by Play().
  bool IsValid() const { return generation != 0; }
  /// Ids are equal when they name the same playback.
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// How a mixer is made. No reference to the settings is kept.
struct MixerSettings {
  /// Output frames per second; clips at other rates are converted when played.
  int sampleRate = 44100;
  /// Output channels, interleaved: 1 or 2.
  int channels = 2;
  /// Voices that can sound at once; further Play() calls are refused with a warning.
  int maxVoices = 32;
};

/// What a new playback starts with.
struct VoiceParams {
  /// Gain applied to the clip, clamped to [0, 1]; 0 plays silently (the position still
  /// advances).
  float volume = 1.0f;
  /// Whether the clip starts again from its first frame when it ends.
  bool loop = false;
};

/// Sums voices into an interleaved float output buffer.
class Mixer {
 public:
  /// Allocates the voice pool once; nothing is allocated per mix.
  explicit Mixer(const MixerSettings& settings = {});
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Output frames per second.
  int SampleRate() const { return sampleRate_; }
  /// Output channels per frame.
  int Channels() const { return channels_; }
  /// Size of the voice pool.
  int MaxVoices() const { return static_cast<int>(voices_.size()); }

  /// Starts clip from its first frame on a free voice. A clip at another rate is
  /// resampled here, on the calling thread. Returns an invalid id (and logs a warning)
  /// when every voice is busy, and an invalid id for a null or empty clip.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
  /// Stops the playback and releases its clip; an id that is no longer playing is ignored.
  void Stop(VoiceId id);
  /// Stops every voice.
  void StopAll();
  /// Whether the playback is still sounding (true at volume 0 too).
  bool IsPlaying(VoiceId id) const;
  /// Changes the gain of a running playback; values are clamped to [0, 1].
  void SetVolume(VoiceId id, float volume);
  /// Switches looping of a running playback; turning it off lets the clip run to its end.
  void SetLoop(VoiceId id, bool loop);
  /// Frame of the clip the playback will output next; -1 when it is not playing.
  std::int64_t Position(VoiceId id) const;
  /// How many voices are sounding.
  int ActiveVoiceCount() const;

  /// Overwrites out (frames × Channels() floats) with the sum of all voices, clipped to
  /// [-1, 1], and advances them. Device-thread safe; never allocates.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::int64_t position = 0;
    float volume = 1.0f;
    bool loop = false;
    bool active = false;
    std::uint32_t generation = 0;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void MixVoice(Voice& voice, float* out, int frames);

  int sampleRate_;
  int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace platform
