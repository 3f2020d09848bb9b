/*
 * Drives one main voice and a list of one-shot voices on a mixer, keeping only their ids and
 * asking the mixer whether they still sound. Loop and volume are stored for the next Play and also
 * pushed to voices already started. Finished one-shots stay listed until the next PlayOneShot or
 * Stop.
 */
#include "platform/audio/audio_source_state.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace platform {

AudioSourceState::AudioSourceState(Mixer& mixer) : mixer_(mixer) {}

AudioSourceState::~AudioSourceState() {
  Stop();
}

void AudioSourceState::Clip(std::shared_ptr<const AudioClip> clip) {
  // Setting the clip already held changes nothing, so its main sound is not cut off.
  if (clip == clip_) return;
  mixer_.Stop(main_);
  main_ = {};
  clip_ = std::move(clip);
}

void AudioSourceState::Loop(bool loop) {
  loop_ = loop;
  mixer_.SetLoop(main_, loop);
}

void AudioSourceState::Volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer_.SetVolume(main_, volume_);
  for (const OneShot& shot : oneShots_)
    mixer_.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSourceState::Awake() {
  if (playOnAwake_) Play();
}

void AudioSourceState::Play() {
  mixer_.Stop(main_);
  main_ = mixer_.Play(clip_, {.volume = volume_, .loop = loop_});
}

void AudioSourceState::Stop() {
  mixer_.Stop(main_);
  main_ = {};
  for (const OneShot& shot : oneShots_)
    mixer_.Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSourceState::IsPlaying() const {
  if (mixer_.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const OneShot& shot) { return mixer_.IsPlaying(shot.voice); });
}

void AudioSourceState::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource: PlayOneShot was given no clip");
    return;
  }
  // Pruning before each new one-shot keeps the list from growing throughout a long run.
  ForgetFinishedOneShots();
  // A negative scale counts as silence. It is stored with the voice so Volume can recompute the
  // gain later: 0.5 * 0.8 = 0.4.
  volumeScale = std::max(volumeScale, 0.0f);
  VoiceId voice = mixer_.Play(std::move(clip), {.volume = volume_ * volumeScale, .loop = false});
  if (voice.IsValid()) oneShots_.push_back({voice, volumeScale});
}

std::int64_t AudioSourceState::TimeSamples() const {
  return mixer_.Position(main_);
}

void AudioSourceState::ForgetFinishedOneShots() {
  std::erase_if(oneShots_, [this](const OneShot& shot) { return !mixer_.IsPlaying(shot.voice); });
}

}  // namespace platform
