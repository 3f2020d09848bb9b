/*
 * Ties one mixer to an engine and to the back end that plays it. Install adds the system,
 * registers the clip loader and binds the sources that already exist; Add and Remove then give a
 * source its mixer-bound state and take it away. A source and the system point at each other, so
 * both ends of that link are changed together. AfterFrame passes control to whichever back end the
 * constructor settled on.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"

namespace platform {

AudioSystem& AudioSystem::Install(Engine& engine, const AudioSystemSettings& settings) {
  // A second call returns the system already present, and its settings are ignored.
  if (auto* existing = engine.GetSystem<AudioSystem>()) return *existing;
  AudioSystem& system = engine.AddSystem(std::make_unique<AudioSystem>(settings));
  system.RegisterLoader(engine.Assets());
  for (AudioSource* s : engine.FindObjectsOfType<AudioSource>(true))
    system.Add(*s);  // joins silent: its creation has passed
  return system;
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(const AudioSystemSettings& settings)
    : mixer_(std::make_unique<Mixer>(settings.mixer)) {
  if (settings.backend == AudioSystemSettings::Backend::Sdl) {
    // One line says why the game is silent, instead of the sound libraries' own errors.
    if (std::string reason = SoundOutputProbe::OfThisMachine().NoOutputReason(); !reason.empty()) {
      Debug::Log("AudioSystem: " + reason + "; playing silently");
    } else {
      std::string error;
      backend_ = SdlAudioBackend::Open(*mixer_, settings.sdl, &error);
      if (!backend_) Debug::LogWarning("AudioSystem: " + error + "; playing silently");
    }
  }
  // Reached for the Offline setting, for a machine without sound output and for a device that
  // failed to open, so backend_ is set once the constructor ends. At 44100 Hz and 1/60 s per
  // frame, each update mixes 735 frames.
  if (!backend_) {
    auto offline = std::make_unique<OfflineAudioBackend>(
        *mixer_, OfflineAudioBackend::FramesPerUpdate(*mixer_, settings.frameSeconds));
    offline_ = offline.get();
    backend_ = std::move(offline);
  }
}

AudioSystem::~AudioSystem() {
  // The states were built on the mixer, so they go while it still exists.
  std::vector<AudioSource*> sources;
  sources.swap(sources_);
  for (AudioSource* s : sources) {
    s->state_.reset();
    s->system_ = nullptr;
  }
  backend_.reset();
}

void AudioSystem::AfterFrame() {
  backend_->Update();
}

void AudioSystem::RegisterLoader(AssetDatabase& assets) const {
  // Captured by value, so the loader holds no reference to this system or its mixer.
  const int rate = mixer_->SampleRate();
  assets.RegisterLoader<AudioClip>([rate](const std::string& fullPath) {
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::Load(fullPath, rate, &error);
    // The database only sets the asset path of the fresh clip; nothing else mutates it.
    return AssetLoadResult{std::const_pointer_cast<AudioClip>(clip), error};
  });
}

void AudioSystem::Add(AudioSource& source) {
  // Without this check a repeated Add would rebuild the state and list the source twice.
  if (source.system_ == this) return;
  source.system_ = this;
  source.state_ = std::make_unique<AudioSourceState>(*mixer_);
  source.state_->Clip(source.clip_);
  source.state_->Loop(source.loop_);
  source.state_->PlayOnAwake(source.playOnAwake_);
  source.state_->Volume(source.volume_);
  sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  if (source.system_ != this) return;
  source.state_.reset();
  source.system_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void RegisterAudioTypes(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace platform
