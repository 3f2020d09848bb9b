#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace platform {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  Release();
}

void AudioSource::Bind() {
  if (state_) return;
  Engine* engine = gameObject().GetEngine();
  AudioSystem* system = engine ? engine->GetSystem<AudioSystem>() : nullptr;
  if (!system) return;
  system->Add(*this);
}

void AudioSource::Release() {
  if (system_) system_->Remove(*this);  // also drops state_, stopping its voices
}

void AudioSource::Clip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::const_pointer_cast<AudioClip>(std::move(clip));
  if (state_) state_->Clip(clip_);
}

void AudioSource::Loop(bool loop) {
  loop_ = loop;
  if (state_) state_->Loop(loop);
}

void AudioSource::Volume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  if (state_) state_->Volume(volume_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + gameObject().Name() +
                      "': cannot play a disabled audio source");
    return;
  }
  toldSinceEnable_ = true;
  Bind();  // asked by a component that woke before this one
  if (state_) state_->Play();
}

void AudioSource::Stop() {
  if (IsActiveAndEnabled()) toldSinceEnable_ = true;
  if (state_) state_->Stop();
}

bool AudioSource::IsPlaying() const {
  return state_ && state_->IsPlaying();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + gameObject().Name() +
                      "': cannot play a disabled audio source");
    return;
  }
  if (state_) state_->PlayOneShot(std::move(clip), volumeScale);
}

std::int64_t AudioSource::TimeSamples() const {
  return state_ ? state_->TimeSamples() : -1;
}

void AudioSource::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("clip", clip_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake_);
  v.Field("volume", volume_);
}

void AudioSource::Awake() {
  Bind();
}

void AudioSource::OnEnable() {
  Bind();
  if (!playOnAwake_) return;
  // Play once every Awake of this creation has run, so a component that stops the source (or
  // plays it) in its own Awake wins whichever of the two woke first.
  Engine* engine = gameObject().GetEngine();
  if (!engine) return;  // no system to play on either
  engine->AfterCreation(*this, [this] {
    if (!toldSinceEnable_ && playOnAwake_ && clip_ && state_ && IsActiveAndEnabled())
      state_->Play();
    toldSinceEnable_ = false;
  });
}

void AudioSource::OnDisable() {
  Stop();
  toldSinceEnable_ = false;
}

void AudioSource::OnDestroy() {
  Release();
}

}  // namespace platform
