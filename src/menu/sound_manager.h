#pragma once
// The music and every sound effect of a screen.
//
// One per screen (a Singleton): other components reach it through SCR_SoundManager::Instance()
// and call its play operations. The player's music and sound switches set source volumes, never
// refuse a sound: a muted sound still runs, silently, so switching the music back on continues
// it where it had reached. The switches are applied in the first frame after
// `volumeMusicSoundChange` is raised (the settings panel raises it after writing the profile).
//
// Sources, added to the manager's own object before the first frame, in this order:
//   one-shot  every short effect, overlapping            follows the sound switch
//   music     backgroundMusic, looping, started at once  follows the music switch
//   erasing   sfx_erasing, looping, started on request   follows the sound switch
//   wheel     sfx_wheelRotation, once per start          always full volume

#include <memory>

#include "floor/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

class SCR_SoundManager : public Singleton<SCR_SoundManager> {
 public:
  /// Set once start-up has made the sources; start-up does nothing when it is already set.
  bool created = false;

  std::shared_ptr<platform::AudioClip> backgroundMusic;
  std::shared_ptr<platform::AudioClip> sfx_buttonPress;
  std::shared_ptr<platform::AudioClip> sfx_winSound;
  std::shared_ptr<platform::AudioClip> sfx_wrong;
  std::shared_ptr<platform::AudioClip> sfx_erasing;
  std::shared_ptr<platform::AudioClip> sfx_wheelRotation;
  std::shared_ptr<platform::AudioClip> sfxNointernet;
  std::shared_ptr<platform::AudioClip> sfxPopup;
  std::shared_ptr<platform::AudioClip> sfxReward;
  /// One right part found while others remain (lighter than the win).
  std::shared_ptr<platform::AudioClip> sfx_partFound;

  /// Pending request: apply the music and sound switches at the next frame.
  bool volumeMusicSoundChange = false;

  /// Any button press.
  void PlaySfxButtonPress();
  /// The level is solved.
  void PlaySfxWinSound();
  /// A wrong part was erased.
  void PlaySfxWRong();
  /// A right part was revealed and others remain.
  void PlaySfxPartFound();
  /// Starts the erasing loop unless it is already playing (call it every frame of a rub).
  void PlayErasing();
  /// Stops the erasing loop; the next PlayErasing starts it from its beginning.
  void PauseErasing();
  /// Starts the wheel's turning sound unless it is already playing.
  void PlaySpinWheel();
  /// Stops the wheel's turning sound.
  void StopSpinWheel();
  /// The no-connection popup is shown.
  void PlayNoInteretPopupSfx();
  /// A popup opens.
  void PlayPopupSfx();
  /// The wheel's reward is shown.
  void PlaySfxReward();

  /// The sources (null before start-up): for tests and diagnostics.
  platform::AudioSource* OneShotSource() const { return playSoundOneSource.Get(); }
  platform::AudioSource* MusicSource() const { return backgroundMusicSource.Get(); }
  platform::AudioSource* ErasingSource() const { return erasingMusicSource.Get(); }
  platform::AudioSource* WheelSource() const { return spinnerAudioSource.Get(); }

  /// Makes the four sources and starts the music.
  void Start() override;
  /// Applies the switches when asked to.
  void Update() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void OnMusicSoundChange();
  void PlayOneShot(const std::shared_ptr<platform::AudioClip>& clip, const char* name);

  platform::Ref<platform::AudioSource> playSoundOneSource;
  platform::Ref<platform::AudioSource> backgroundMusicSource;
  platform::Ref<platform::AudioSource> erasingMusicSource;
  platform::Ref<platform::AudioSource> spinnerAudioSource;
};
