/*
 * Gives a screen its music and sound effects through four audio sources that Start adds to the
 * manager's own object. Short effects share one source through PlayOneShot, while the music, the
 * erasing loop and the wheel have a source each, so they can be started and stopped separately.
 * The player's switches reach the sources through a flag: whoever changes them raises
 * volumeMusicSoundChange, and the next Update sets the volumes and clears it. Until Start has run,
 * the play operations do nothing beyond a possible warning.
 */
#include "menu/sound_manager.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "profile/player_profile.h"

namespace {
float SwitchVolume(bool on) {
  return on ? 1.0f : 0.0f;
}
}  // namespace

void SCR_SoundManager::Start() {
  // A second run would add four more sources and leave the first music playing beside the new one.
  if (created) return;
  platform::GameObject& self = gameObject();
  // Added without a clip, so being enabled plays nothing whatever the play-on-creation flag.
  playSoundOneSource = self.AddComponent<platform::AudioSource>();
  backgroundMusicSource = self.AddComponent<platform::AudioSource>();
  erasingMusicSource = self.AddComponent<platform::AudioSource>();
  spinnerAudioSource = self.AddComponent<platform::AudioSource>();

  platform::AudioSource* music = backgroundMusicSource.Get();
  music->Clip(backgroundMusic);
  music->Loop(true);
  // A missing music clip costs only the music: set-up goes on, so the effects still work.
  if (backgroundMusic)
    music->Play();
  else
    platform::Debug::LogWarning("SCR_SoundManager: no backgroundMusic on '" + self.Name() + "'");

  playSoundOneSource->PlayOnAwake(false);

  platform::AudioSource* erasing = erasingMusicSource.Get();
  erasing->Clip(sfx_erasing);
  erasing->Loop(true);
  erasing->PlayOnAwake(false);

  // Not set to loop, unlike the erasing source, so one start gives one run of the clip.
  platform::AudioSource* wheel = spinnerAudioSource.Get();
  wheel->PlayOnAwake(false);
  wheel->Clip(sfx_wheelRotation);

  created = true;
  // Makes the first Update apply the profile's switches to the new sources.
  volumeMusicSoundChange = true;
}

void SCR_SoundManager::Update() {
  if (volumeMusicSoundChange) OnMusicSoundChange();
}

// The wheel's source is deliberately absent from this list of volumes, and a source that does not
// exist is passed over. Clearing the flag at the end means several requests raised before one
// Update are answered once.
void SCR_SoundManager::OnMusicSoundChange() {
  if (auto* music = backgroundMusicSource.Get())
    music->Volume(SwitchVolume(SCR_PlayerProfile::IsMusicEnable()));
  const float sound = SwitchVolume(SCR_PlayerProfile::IsSoundEnable());
  if (auto* oneShot = playSoundOneSource.Get()) oneShot->Volume(sound);
  if (auto* erasing = erasingMusicSource.Get()) erasing->Volume(sound);
  volumeMusicSoundChange = false;
}

// The name serves only the warnings, which tell a call made too early from a clip that was not
// assigned.
void SCR_SoundManager::PlayOneShot(const std::shared_ptr<platform::AudioClip>& clip,
                                   const char* name) {
  platform::AudioSource* source = playSoundOneSource.Get();
  if (!source) {
    platform::Debug::LogWarning(std::string("SCR_SoundManager: ") + name +
                                " before the sources were made");
    return;
  }
  if (!clip) {
    platform::Debug::LogWarning(std::string("SCR_SoundManager: no ") + name + " clip");
    return;
  }
  // Played at full scale, so the loudness is decided by the source's volume, which the sound
  // switch sets.
  source->PlayOneShot(clip, 1.0f);
}

void SCR_SoundManager::PlaySfxButtonPress() {
  PlayOneShot(sfx_buttonPress, "sfx_buttonPress");
}
void SCR_SoundManager::PlaySfxWinSound() {
  PlayOneShot(sfx_winSound, "sfx_winSound");
}
void SCR_SoundManager::PlaySfxWRong() {
  PlayOneShot(sfx_wrong, "sfx_wrong");
}
void SCR_SoundManager::PlaySfxPartFound() {
  PlayOneShot(sfx_partFound, "sfx_partFound");
}
void SCR_SoundManager::PlayNoInteretPopupSfx() {
  PlayOneShot(sfxNointernet, "sfxNointernet");
}
void SCR_SoundManager::PlayPopupSfx() {
  PlayOneShot(sfxPopup, "sfxPopup");
}
void SCR_SoundManager::PlaySfxReward() {
  PlayOneShot(sfxReward, "sfxReward");
}

void SCR_SoundManager::PlayErasing() {
  platform::AudioSource* erasing = erasingMusicSource.Get();
  // The clip test covers a layout without sfx_erasing; the playing test keeps repeated calls
  // during a rub from issuing Play again on a running loop.
  if (erasing && erasing->Clip() && !erasing->IsPlaying()) erasing->Play();
}

void SCR_SoundManager::PauseErasing() {
  if (auto* erasing = erasingMusicSource.Get()) erasing->Stop();
}

void SCR_SoundManager::PlaySpinWheel() {
  platform::AudioSource* wheel = spinnerAudioSource.Get();
  // Once the clip has run out, the next call starts it again.
  if (wheel && wheel->Clip() && !wheel->IsPlaying()) wheel->Play();
}

void SCR_SoundManager::StopSpinWheel() {
  if (auto* wheel = spinnerAudioSource.Get()) wheel->Stop();
}

// Only the clips are visited; the sources, created and the pending flag come about at run time.
void SCR_SoundManager::Visit(platform::FieldVisitor& v) {
  Singleton<SCR_SoundManager>::Visit(v);
  v.Field("backgroundMusic", backgroundMusic);
  v.Field("sfx_buttonPress", sfx_buttonPress);
  v.Field("sfx_winSound", sfx_winSound);
  v.Field("sfx_wrong", sfx_wrong);
  v.Field("sfx_erasing", sfx_erasing);
  v.Field("sfx_wheelRotation", sfx_wheelRotation);
  v.Field("sfxNointernet", sfxNointernet);
  v.Field("sfxPopup", sfxPopup);
  v.Field("sfxReward", sfxReward);
  v.Field("sfx_partFound", sfx_partFound);
}
