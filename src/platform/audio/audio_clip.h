#pragma once
// A sound held in memory as interleaved float samples in [-1, 1].
// Clips are immutable once made and shared between sources and the mixer
// through std::shared_ptr<const AudioClip>, so a voice keeps its clip alive
// for as long as it plays, even when the source that started it is gone.
// A clip is also an engine Asset, so data files name clips by their path under
// content/ (the AudioSystem registers the loader). Asset fields hold
// std::shared_ptr<AudioClip>; nothing mutates a clip through it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.h"

namespace platform {

/// Immutable PCM sound: 1 or 2 channels, interleaved, at one sample rate.
class AudioClip : public Asset {
 public:
  /// Makes a clip from interleaved samples (tests, generated sounds). Returns null and logs an
  /// error when channels is not 1 or 2, the rate is not positive, or the sample count is not a
  /// whole number of frames.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels,
                                                      int sampleRate, std::vector<float> samples);

  /// Decodes a RIFF/WAVE image (PCM 8 or 16 bit, mono or stereo, 1000 to 192000 Hz, at most 300 s)
  /// and resamples it to targetRate (0 keeps the file's rate). sourceName names the data in error
  /// messages. Returns null on failure, logs the error and, when error is given, stores the message
  /// there.
  static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                                    std::string_view sourceName, int targetRate,
                                                    std::string* error = nullptr);

  /// Reads and decodes a WAV file; the clip is named after the path. Same failure rules as
  /// DecodeWav, with the path in every message.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, int targetRate,
                                                  std::string* error = nullptr);

  /// Decodes an Ogg Vorbis image (mono or stereo, the same rates and length limit as DecodeWav,
  /// the length checked before anything is decoded) and resamples it to targetRate. Same
  /// failure rules as DecodeWav.
  static std::shared_ptr<const AudioClip> DecodeVorbis(std::span<const std::uint8_t> bytes,
                                                       std::string_view sourceName, int targetRate,
                                                       std::string* error = nullptr);

  /// Reads and decodes a sound file by its name: ".ogg" as Ogg Vorbis (the music, small to
  /// download), anything else as WAV.
  static std::shared_ptr<const AudioClip> Load(const std::string& path, int targetRate,
                                               std::string* error = nullptr);

  /// The name given at creation (a file path for loaded clips).
  const std::string& Name() const { return name_; }
  /// Interleaved channels per frame: 1 or 2.
  int Channels() const { return channels_; }
  /// Frames per second.
  int SampleRate() const { return sampleRate_; }
  /// Number of frames (one sample per channel each).
  std::int64_t FrameCount() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  /// Duration in seconds.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  /// All samples, interleaved.
  std::span<const float> Samples() const { return samples_; }

  /// The clip at another rate, by linear interpolation; the clip itself when the rate already
  /// matches (or clip is null).
  static std::shared_ptr<const AudioClip> Resampled(std::shared_ptr<const AudioClip> clip,
                                                    int targetRate);

 private:
  struct Key {};

 public:
  /// Reserved for the factories (the key is private); public so std::make_shared can call it.
  AudioClip(Key, std::string name, int channels, int sampleRate, std::vector<float> samples);

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
};

/// Linear-interpolation resampling of interleaved samples from one rate to another.
std::vector<float> ResampleLinear(std::span<const float> samples, int channels, int fromRate,
                                  int toRate);

}  // namespace platform
