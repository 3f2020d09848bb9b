#pragma once
// The audio of one engine as an EngineSystem: it owns the mixer and one back end, mixes
// once a frame (after the frame's deferred destruction, so what a frame started and
// stopped is what that frame's buffer holds), and registers the AudioClip loader with
// the engine's asset database, so data names clips by path ("sounds/win.wav").
//
// Install it once per engine: `AudioSystem::Install(engine)` gives the deterministic
// offline back end (tests, headless runs); settings with `backend = Sdl` open SDL's
// default audio device and fall back to the offline back end, with a warning, when the
// device cannot be opened.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"
#include "platform/audio/offline_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/engine/engine.h"

namespace platform {

class AudioSource;

/// How the audio system is made. No reference to the settings is kept.
struct AudioSystemSettings {
  enum class Backend { Offline, Sdl };
  MixerSettings mixer;
  Backend backend = Backend::Offline;
  /// Frame time the offline back end mixes per frame.
  double frameSeconds = 1.0 / 60.0;
  SdlAudioSettings sdl;
};

class AudioSystem : public EngineSystem {
 public:
  /// The engine's audio system, added when it has none, with its clip loader registered.
  /// Sources already awake join it. Call it outside the frame's system callbacks.
  static AudioSystem& Install(Engine& engine, const AudioSystemSettings& settings = {});
  /// The current engine's audio system, or null.
  static AudioSystem* Current();

  explicit AudioSystem(const AudioSystemSettings& settings = {});
  /// Silences and detaches every source still bound, then closes the back end before
  /// the mixer.
  ~AudioSystem() override;

  /// Mixes one frame (the offline back end) or nothing (SDL pulls on its own thread).
  void AfterFrame() override;

  Mixer& GetMixer() { return *mixer_; }
  AudioBackend& Backend() { return *backend_; }
  /// The offline back end, or null when the SDL device is in use.
  OfflineAudioBackend* Offline() { return offline_; }

  /// Registers the clip loader (.wav, and .ogg for Ogg Vorbis) for AudioClip at this mixer's
  /// rate.
  void RegisterLoader(AssetDatabase& assets) const;

  // Called by the sources.
  void Add(AudioSource& source);
  void Remove(AudioSource& source);

 private:
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;  // destroyed before the mixer
  OfflineAudioBackend* offline_ = nullptr;
  std::vector<AudioSource*> sources_;
};

/// Registers AudioSource.
void RegisterAudioTypes(ComponentRegistry& registry);

}  // namespace platform
