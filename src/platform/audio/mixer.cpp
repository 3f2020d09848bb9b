/*
 * Play puts a clip on a free voice and returns an id; the other controls reach that voice through
 * Find, and Mix adds the active voices into the output and moves them forward. The voices are
 * shared between threads, so they are read and written under mutex_. Clip references are moved out
 * to locals that outlive the lock, which keeps a clip's destruction out of the locked section.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace platform {

// Out-of-range settings are corrected: a rate of 0 or less becomes 44100, channels are held to 1
// or 2, and there is at least one voice. The pool is not resized afterwards, so a slot index stays
// valid.
Mixer::Mixer(const MixerSettings& settings)
    : sampleRate_(settings.sampleRate > 0 ? settings.sampleRate : 44100),
      channels_(std::clamp(settings.channels, 1, 2)),
      voices_(static_cast<std::size_t>(std::max(settings.maxVoices, 1))) {}

Mixer::~Mixer() = default;

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  // An empty clip must not reach a looping voice: MixVoice would compute runs of 0 frames and
  // never fill the buffer.
  if (!clip || clip->FrameCount() == 0) return {};
  // Converted here, on the caller's thread, so that Mix() reads every clip at its own rate.
  clip = AudioClip::Resampled(std::move(clip), sampleRate_);
  // Declared before the lock because locals are destroyed in reverse order: the mutex is unlocked
  // first, then the clip is released.
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& voice = voices_[i];
    if (voice.active) continue;
    // The finished playback's clip is released after the lock, not under it.
    released = std::move(voice.clip);
    voice.clip = std::move(clip);
    voice.position = 0;
    voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
    voice.loop = params.loop;
    voice.active = true;
    // Skips 0 when the counter wraps, since 0 marks an invalid id. If slot 3 first gave out {3,
    // 1}, its next playback is {3, 2}, and Find no longer matches the old id.
    if (++voice.generation == 0) voice.generation = 1;
    return {static_cast<std::uint32_t>(i), voice.generation};
  }
  Debug::LogWarning("Mixer: all " + std::to_string(voices_.size()) + " voices are busy; '" +
                    clip->Name() + "' is not played");
  return {};
}

// Call with mutex_ held. A stopped or finished voice still matches until its slot is reused, so
// callers that need a sounding voice also test active.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (!id.IsValid() || id.index >= voices_.size()) return nullptr;
  Voice& voice = voices_[id.index];
  return voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::Stop(VoiceId id) {
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  // A voice that ended by itself still matches here, so stopping it late releases the clip it
  // kept.
  if (Voice* voice = Find(id)) {
    voice->active = false;
    released = std::move(voice->clip);
  }
}

void Mixer::StopAll() {
  std::vector<std::shared_ptr<const AudioClip>> released;
  // Reserved before locking, so that push_back does not allocate while the device thread may be
  // waiting.
  released.reserve(voices_.size());
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    voice.active = false;
    if (voice.clip) released.push_back(std::move(voice.clip));
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* voice = Find(id);
  return voice && voice->active;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->loop = loop;
}

std::int64_t Mixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* voice = Find(id);
  return voice && voice->active ? voice->position : -1;
}

int Mixer::ActiveVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  std::fill(out, out + count, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
      if (voice.active) MixVoice(voice, out, frames);
    }
  }
  // Clipped once, after summing, so overlapping sounds add before they saturate.
  for (std::size_t i = 0; i < count; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
  // An active voice has a clip, because Play and Stop change both under the lock. Taking a plain
  // reference leaves the reference count alone.
  const AudioClip& clip = *voice.clip;
  const float* samples = clip.Samples().data();
  const std::int64_t clipFrames = clip.FrameCount();
  const int clipChannels = clip.Channels();
  const float gain = voice.volume;
  std::int64_t position = voice.position;
  int written = 0;
  // Every voice is mixed, also at volume 0: a muted sound keeps its place in the clip.
  while (written < frames) {
    if (position >= clipFrames) {
      if (!voice.loop) break;
      position = 0;
    }
    // A run ends at the buffer's end or the clip's end, whichever comes first. With 735 frames
    // wanted and a 1000-frame clip at 900, the first run is 100 frames; a looping voice then takes
    // 635 from the start, while any other stops and adds nothing to the rest.
    const auto run =
        static_cast<int>(std::min<std::int64_t>(frames - written, clipFrames - position));
    const float* in = samples + position * clipChannels;
    float* dst = out + static_cast<std::ptrdiff_t>(written) * channels_;
    if (clipChannels == channels_) {
      for (int i = 0; i < run * channels_; ++i)
        dst[i] += in[i] * gain;
    } else if (clipChannels == 1) {
      // Mono clip on a stereo output: the same sample on both sides.
      for (int f = 0; f < run; ++f) {
        dst[2 * f] += in[f] * gain;
        dst[2 * f + 1] += in[f] * gain;
      }
    } else {
      // Stereo clip on a mono output: the average of both sides.
      for (int f = 0; f < run; ++f)
        dst[f] += 0.5f * (in[2 * f] + in[2 * f + 1]) * gain;
    }
    written += run;
    position += run;
  }
  // A clip that ends exactly with the buffer is settled now, not in the next Mix, so IsPlaying
  // turns false at once and an active voice's position stays below clipFrames.
  if (position >= clipFrames) {
    if (voice.loop) {
      position = 0;
    } else {
      voice.active = false;
    }
  }
  voice.position = position;
}

}  // namespace platform
