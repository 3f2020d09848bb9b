#include "profile/player_profile.h"

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "telemetry/analytic_manager.h"

namespace {

// Stored values are kept as stored; these only say when one is not what the game writes, so
// a damaged or hand-edited store is visible in the log.
void WarnUnlessSwitch(const std::string& key, int value, const char* readsAs) {
  if (value != 0 && value != 1)
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + key + "\" holds " +
                                std::to_string(value) + ", not 0 or 1; read as " + readsAs);
}

void WarnIfNegative(const std::string& key, int value) {
  if (value < 0)
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + key + "\" holds " +
                                std::to_string(value) + ", below 0; kept as stored");
}

}  // namespace

std::string SCR_PlayerProfile::PRIVACY_POLICY_URL() {
  return GameServices::Configuration()->privacyPolicyUrl;
}

void SCR_PlayerProfile::LoadProfile(const SCR_EraserInfo& eraserInfo, bool /*force*/) {
  platform::Debug::Log("load profile");
  const auto store = GameServices::Settings();
  currentLevel = store->GetInt(PLAYER_CURRENT_LEVEL, 0);
  unlockedLevel = store->GetInt(PLAYER_UNLOCKED_LEVEL, 0);
  isNotificationEnable = store->GetInt(NOTIFICATION_ENABLE, 1);
  isSoundEnable = store->GetInt(SOUND_ENABLE, 1);
  isMusicEnable = store->GetInt(MUSIC_ENABLE, 1);
  playerCoin = store->GetInt(PLAYER_COIN, 0);
  tryNumber = store->GetInt(TRY_NUMBER, 0);
  isAdsDisable = store->GetInt(ADS_DISABLE, 0);
  nextSpinnerClock = store->GetString(DAILY_SPINNER_CLOCK, GameServices::Clock()->Now().ToText());
  numberOfFreeSpin = store->GetInt(DAILY_SPINNER_FREE, 1);
  watchAdsSpinnerAvailable = store->GetInt(DAILY_WATCH_ADS_SPINNER_REMAINING, NUMBER_WATCH_ADS);
  currentEraser = store->GetString(CURRENT_ERASER_ID, DEFAULT_OWNED_ERASER);

  WarnIfNegative(PLAYER_CURRENT_LEVEL, currentLevel);
  WarnIfNegative(PLAYER_UNLOCKED_LEVEL, unlockedLevel);
  WarnUnlessSwitch(NOTIFICATION_ENABLE, isNotificationEnable, "off");
  WarnUnlessSwitch(SOUND_ENABLE, isSoundEnable, "off");
  WarnUnlessSwitch(MUSIC_ENABLE, isMusicEnable, "off");
  WarnIfNegative(PLAYER_COIN, playerCoin);
  WarnIfNegative(TRY_NUMBER, tryNumber);
  WarnIfNegative(DAILY_SPINNER_FREE, numberOfFreeSpin);
  WarnIfNegative(DAILY_WATCH_ADS_SPINNER_REMAINING, watchAdsSpinnerAvailable);
  if (auto parsed = platform::ParseDateTime(nextSpinnerClock); !parsed)
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + DAILY_SPINNER_CLOCK + "\" holds '" +
                                nextSpinnerClock + "', not a date-time text (" + parsed.error +
                                "); kept as stored");

  trackOwnedErasers = {};
  for (const Eraser& eraser : eraserInfo.erasers) {
    const int fallback = eraser.id == DEFAULT_OWNED_ERASER ? 1 : 0;
    const int value = store->GetInt(ERASER_STATE + eraser.id, fallback);
    trackOwnedErasers[eraser.id] = value;
    platform::Debug::Log("trackOwnedErasers EraserState_" + eraser.id + ": " +
                         std::to_string(value));
    WarnUnlessSwitch(ERASER_STATE + eraser.id, value, "not owned");
  }
}

int SCR_PlayerProfile::CurrentPlayerLevel() {
  return currentLevel;
}
void SCR_PlayerProfile::CurrentPlayerLevel(int value) {
  currentLevel = value;
  GameServices::Settings()->SetInt(PLAYER_CURRENT_LEVEL, value);
}

int SCR_PlayerProfile::PlayerUnlockedLevel() {
  return unlockedLevel;
}
void SCR_PlayerProfile::PlayerUnlockedLevel(int value) {
  unlockedLevel = value;
  GameServices::Settings()->SetInt(PLAYER_UNLOCKED_LEVEL, value);
}

bool SCR_PlayerProfile::IsSoundEnable() {
  return isSoundEnable == 1;
}
void SCR_PlayerProfile::IsSoundEnable(bool value) {
  isSoundEnable = value ? 1 : 0;
  GameServices::Settings()->SetInt(SOUND_ENABLE, isSoundEnable);
}

bool SCR_PlayerProfile::IsMusicEnable() {
  return isMusicEnable == 1;
}
void SCR_PlayerProfile::IsMusicEnable(bool value) {
  isMusicEnable = value ? 1 : 0;
  GameServices::Settings()->SetInt(MUSIC_ENABLE, isMusicEnable);
}

bool SCR_PlayerProfile::IsNotificationEnable() {
  return isNotificationEnable == 1;
}
void SCR_PlayerProfile::IsNotificationEnable(bool value) {
  isNotificationEnable = value ? 1 : 0;
  GameServices::Settings()->SetInt(NOTIFICATION_ENABLE, isNotificationEnable);
}

int SCR_PlayerProfile::TryNumber() {
  return tryNumber;
}
void SCR_PlayerProfile::TryNumber(int value) {
  tryNumber = value;
  GameServices::Settings()->SetInt(TRY_NUMBER, value);
}

int SCR_PlayerProfile::IsAdsDisable() {
  return isAdsDisable;
}
void SCR_PlayerProfile::IsAdsDisable(int value) {
  isAdsDisable = value;
  GameServices::Settings()->SetInt(ADS_DISABLE, value);
}

int SCR_PlayerProfile::PlayerCoin() {
  return playerCoin;
}
void SCR_PlayerProfile::PlayerCoin(int value) {
  playerCoin = value;
  GameServices::Settings()->SetInt(PLAYER_COIN, value);
  // After the write: whoever the report reaches reads the new balance, in memory and stored.
  AnalyticManager::GetInstance().SetCoinProperty(value);
}

const std::string& SCR_PlayerProfile::NextSpinnerClock() {
  return nextSpinnerClock;
}
void SCR_PlayerProfile::NextSpinnerClock(const std::string& value) {
  nextSpinnerClock = value;
  GameServices::Settings()->SetString(DAILY_SPINNER_CLOCK, value);
}

int SCR_PlayerProfile::NumberOfFreeSpin() {
  return numberOfFreeSpin;
}
void SCR_PlayerProfile::NumberOfFreeSpin(int value) {
  numberOfFreeSpin = value;
  GameServices::Settings()->SetInt(DAILY_SPINNER_FREE, value);
}

int SCR_PlayerProfile::WatchAdsSpinnerAvailable() {
  return watchAdsSpinnerAvailable;
}
void SCR_PlayerProfile::WatchAdsSpinnerAvailable(int value) {
  watchAdsSpinnerAvailable = value;
  GameServices::Settings()->SetInt(DAILY_WATCH_ADS_SPINNER_REMAINING, value);
}

const std::string& SCR_PlayerProfile::CurrentEraser() {
  return currentEraser;
}
void SCR_PlayerProfile::CurrentEraser(const std::string& value) {
  // Before anything is stored, so the event carries the id in use until now.
  AnalyticManager::GetInstance().TrackEraserSelectEvent(
      currentEraser, value, AnalyticManager::game_location_eraser_select);
  currentEraser = value;
  GameServices::Settings()->SetString(CURRENT_ERASER_ID, value);
}

std::optional<platform::DateTime> SCR_PlayerProfile::NextSpinnerClockTime() {
  platform::DateTimeParseResult parsed = platform::ParseDateTime(nextSpinnerClock);
  if (!parsed)
    platform::Debug::LogError("SCR_PlayerProfile: \"" + DAILY_SPINNER_CLOCK + "\" holds '" +
                              nextSpinnerClock + "', not a date-time text: " + parsed.error);
  return parsed.value;
}

void SCR_PlayerProfile::UnlockEraser(const std::string& id) {
  auto entry = trackOwnedErasers.find(id);
  if (entry == trackOwnedErasers.end()) return;
  entry->second = 1;
  GameServices::Settings()->SetInt(ERASER_STATE + id, 1);
  platform::Debug::Log("buy eraser " + id + ", " + std::to_string(entry->second));
}

bool SCR_PlayerProfile::IsOwnedEraser(const std::string& id) {
  auto entry = trackOwnedErasers.find(id);
  return entry != trackOwnedErasers.end() && entry->second == 1;
}

bool SCR_PlayerProfile::HasUnownedAdsEraser(const SCR_EraserInfo& catalogue) {
  for (const Eraser& eraser : catalogue.erasers)
    if (eraser.type == TypeGetEraser::ADS && !IsOwnedEraser(eraser.id)) return true;
  return false;
}

std::optional<Eraser> SCR_PlayerProfile::GetCurrentEraser(const SCR_EraserInfo& eraserInfo) {
  std::optional<Eraser> found;
  for (const Eraser& eraser : eraserInfo.erasers)
    if (eraser.id == currentEraser) found = eraser;
  return found;
}
