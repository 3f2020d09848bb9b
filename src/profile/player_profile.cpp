/*
 * Holds the player's levels, coins, switches, erasers and pending wheel prize in memory and
 * mirrors changes to the settings store. LoadProfile has to run first, because the getters answer
 * from memory alone. Simple setters write one key each; purchases, level pay and wheel spins
 * change memory, collect the matching keys in a SettingsChanges and pass them to Commit as one
 * batch. AddReward is the step they share for paying coins or an eraser. Analytics hears of a new
 * balance after the write, but of an eraser choice before it.
 */
#include "profile/player_profile.h"

#include <algorithm>
#include <cassert>
#include <sstream>

#include "floor/game_services.h"
#include "floor/saturating.h"
#include "platform/engine/log.h"
#include "platform/services/settings_store.h"
#include "telemetry/analytic_manager.h"

namespace {

// Stored values are kept as stored; these only say when one is not what the game writes, so
// a damaged or hand-edited store is visible in the log.
void WarnUnlessSwitch(const std::string& key, int value, const char* readsAs) {
  // The readers test for exactly 1, so a stored 2 counts as off or not owned just as 0 does.
  if (value != 0 && value != 1)
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + key + "\" holds " +
                                std::to_string(value) + ", not 0 or 1; read as " + readsAs);
}

void WarnIfNegative(const std::string& key, int value) {
  if (value < 0)
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + key + "\" holds " +
                                std::to_string(value) + ", below 0; kept as stored");
}

// The stored form of a pending prize: "free coin 50", "earned eraser 0003".
std::string PrizeText(const SCR_PlayerProfile::PendingPrize& prize) {
  const bool coins = prize.reward.kind == SCR_PlayerProfile::Reward::Kind::Coins;
  // ParsePrize reads these three words back, so the two must change together. An eraser id must
  // hold no space, or it would come back as more than one word.
  return std::string(prize.isFree ? "free" : "earned") + (coins ? " coin " : " eraser ") +
         (coins ? std::to_string(prize.reward.coins) : prize.reward.eraserId);
}

std::optional<SCR_PlayerProfile::PendingPrize> ParsePrize(const std::string& text) {
  std::istringstream in(text);
  std::string origin, kind, value, extra;
  // Exactly three words are accepted: "free coin" fails on the missing value, and "free coin 50 x"
  // on the extra one.
  if (!(in >> origin >> kind >> value) || (in >> extra)) return std::nullopt;
  if (origin != "free" && origin != "earned") return std::nullopt;
  SCR_PlayerProfile::PendingPrize prize;
  prize.isFree = origin == "free";
  // The id is taken as it stands; whether the catalogue knows it is settled in AddReward when the
  // prize is paid.
  if (kind == "eraser") {
    prize.reward = SCR_PlayerProfile::Reward::OfEraser(value);
    return prize;
  }
  if (kind != "coin") return std::nullopt;
  std::size_t used = 0;
  try {
    const int coins = std::stoi(value, &used);
    // std::stoi stops at the first character that is not part of the number: "50x" gives 50 with
    // used at 2 against a size of 3, and is refused. Text without a number, or one too large for
    // int, throws and ends in the catch below.
    if (used != value.size() || coins < 0) return std::nullopt;
    prize.reward = SCR_PlayerProfile::Reward::Coins(coins);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return prize;
}

// A write the store could not make is logged by the store and kept as its SaveProblem for the
// save notice; the value in memory still holds for this run, so a setter has nothing to add.
void Store(bool /*written*/) {}
}  // namespace

std::string SCR_PlayerProfile::PRIVACY_POLICY_URL() {
  return GameServices::Configuration()->privacyPolicyUrl;
}

// Replaces what is in memory with the stored values, or with the defaults given here for keys the
// store lacks: a new player has level 0, no coins, the three switches on and one free spin. The
// second parameter has no effect.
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
  // Without a stored clock the default is the present moment, so a new player has no day to wait
  // for the first free spin.
  nextSpinnerClock = store->GetString(DAILY_SPINNER_CLOCK, GameServices::Clock()->Now().ToText());
  numberOfFreeSpin = store->GetInt(DAILY_SPINNER_FREE, 1);
  watchAdsSpinnerAvailable = store->GetInt(DAILY_WATCH_ADS_SPINNER_REMAINING, NUMBER_WATCH_ADS);
  currentEraser = store->GetString(CURRENT_ERASER_ID, DEFAULT_OWNED_ERASER);
  pendingSpinPrize = store->GetString(PENDING_SPIN_PRIZE, "");

  WarnIfNegative(PLAYER_CURRENT_LEVEL, currentLevel);
  WarnIfNegative(PLAYER_UNLOCKED_LEVEL, unlockedLevel);
  WarnUnlessSwitch(NOTIFICATION_ENABLE, isNotificationEnable, "off");
  WarnUnlessSwitch(SOUND_ENABLE, isSoundEnable, "off");
  WarnUnlessSwitch(MUSIC_ENABLE, isMusicEnable, "off");
  WarnIfNegative(PLAYER_COIN, playerCoin);
  WarnIfNegative(TRY_NUMBER, tryNumber);
  WarnIfNegative(DAILY_SPINNER_FREE, numberOfFreeSpin);
  WarnIfNegative(DAILY_WATCH_ADS_SPINNER_REMAINING, watchAdsSpinnerAvailable);
  if (auto parsed = platform::ParseDateTime(nextSpinnerClock); !parsed) {
    platform::Debug::LogWarning("SCR_PlayerProfile: \"" + DAILY_SPINNER_CLOCK + "\" holds '" +
                                nextSpinnerClock + "', not a date-time text (" + parsed.error +
                                "); kept as stored");
  } else {
    // A free spin is never more than a day away: one further ahead was written by a clock that
    // has since gone back, and waiting it out would cost the player every spin until then.
    const platform::DateTime now = GameServices::Clock()->Now();
    // The margin keeps a small step back of the clock from counting as an error. At 10:00 on the
    // 5th, a spin due at 10:00 on the 6th is left alone, while one due on the 8th is brought back
    // to 10:00 on the 6th.
    const platform::DateTime latest =
        now.AddDays(1) + platform::TimeSpan::FromSeconds(CLOCK_AHEAD_MARGIN_SECONDS);
    if (*parsed.value > latest) {
      const std::string brought = now.AddDays(1).ToText();
      platform::Debug::LogWarning("SCR_PlayerProfile: the next free spin " + nextSpinnerClock +
                                  " is more than a day ahead of the clock (" + now.ToText() +
                                  "); brought back to " + brought);
      // Goes through the setter, so the corrected time is stored as well and the next start does
      // not meet the old one again.
      NextSpinnerClock(brought);
    }
  }

  // Rebuilt from the catalogue, so the table has an entry for just the ids it lists. The rest of
  // the class takes a missing entry to mean an unknown eraser, which cannot be granted or bought.
  trackOwnedErasers = {};
  for (const Eraser& eraser : eraserInfo.erasers) {
    // Only the default eraser counts as owned when the store has no entry for it.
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
  Store(GameServices::Settings()->SetInt(PLAYER_CURRENT_LEVEL, value));
}

int SCR_PlayerProfile::PlayerUnlockedLevel() {
  return unlockedLevel;
}
void SCR_PlayerProfile::PlayerUnlockedLevel(int value) {
  unlockedLevel = value;
  Store(GameServices::Settings()->SetInt(PLAYER_UNLOCKED_LEVEL, value));
}

bool SCR_PlayerProfile::IsSoundEnable() {
  return isSoundEnable == 1;
}
void SCR_PlayerProfile::IsSoundEnable(bool value) {
  // Writes 0 or 1 whatever was there before, so setting a switch also replaces an odd stored
  // value.
  isSoundEnable = value ? 1 : 0;
  Store(GameServices::Settings()->SetInt(SOUND_ENABLE, isSoundEnable));
}

bool SCR_PlayerProfile::IsMusicEnable() {
  return isMusicEnable == 1;
}
void SCR_PlayerProfile::IsMusicEnable(bool value) {
  isMusicEnable = value ? 1 : 0;
  Store(GameServices::Settings()->SetInt(MUSIC_ENABLE, isMusicEnable));
}

bool SCR_PlayerProfile::IsNotificationEnable() {
  return isNotificationEnable == 1;
}
void SCR_PlayerProfile::IsNotificationEnable(bool value) {
  isNotificationEnable = value ? 1 : 0;
  Store(GameServices::Settings()->SetInt(NOTIFICATION_ENABLE, isNotificationEnable));
}

int SCR_PlayerProfile::TryNumber() {
  return tryNumber;
}
void SCR_PlayerProfile::TryNumber(int value) {
  tryNumber = value;
  Store(GameServices::Settings()->SetInt(TRY_NUMBER, value));
}

int SCR_PlayerProfile::IsAdsDisable() {
  return isAdsDisable;
}
// Kept and stored as given, with no reduction to 0 or 1 as for the switches above.
void SCR_PlayerProfile::IsAdsDisable(int value) {
  isAdsDisable = value;
  Store(GameServices::Settings()->SetInt(ADS_DISABLE, value));
}

int SCR_PlayerProfile::PlayerCoin() {
  return playerCoin;
}
void SCR_PlayerProfile::PlayerCoin(int value) {
  playerCoin = value;
  Store(GameServices::Settings()->SetInt(PLAYER_COIN, value));
  // After the write: whoever the report reaches reads the new balance, in memory and stored.
  AnalyticManager::GetInstance().SetCoinProperty(value);
}

const std::string& SCR_PlayerProfile::NextSpinnerClock() {
  return nextSpinnerClock;
}
// Takes any text. It is parsed by NextSpinnerClockTime when the time is asked for, and by the next
// LoadProfile.
void SCR_PlayerProfile::NextSpinnerClock(const std::string& value) {
  nextSpinnerClock = value;
  Store(GameServices::Settings()->SetString(DAILY_SPINNER_CLOCK, value));
}

int SCR_PlayerProfile::NumberOfFreeSpin() {
  return numberOfFreeSpin;
}
void SCR_PlayerProfile::NumberOfFreeSpin(int value) {
  numberOfFreeSpin = value;
  Store(GameServices::Settings()->SetInt(DAILY_SPINNER_FREE, value));
}

int SCR_PlayerProfile::WatchAdsSpinnerAvailable() {
  return watchAdsSpinnerAvailable;
}
void SCR_PlayerProfile::WatchAdsSpinnerAvailable(int value) {
  watchAdsSpinnerAvailable = value;
  Store(GameServices::Settings()->SetInt(DAILY_WATCH_ADS_SPINNER_REMAINING, value));
}

const std::string& SCR_PlayerProfile::CurrentEraser() {
  return currentEraser;
}
// Checks neither that the eraser is owned nor that it is in the catalogue; the caller chooses from
// what the player may use.
void SCR_PlayerProfile::CurrentEraser(const std::string& value) {
  // Before anything is stored, so the event carries the id in use until now.
  AnalyticManager::GetInstance().TrackEraserSelectEvent(
      currentEraser, value, AnalyticManager::game_location_eraser_select);
  currentEraser = value;
  Store(GameServices::Settings()->SetString(CURRENT_ERASER_ID, value));
}

// Parses the text on each call, so an unreadable clock is logged as an error every time it is
// asked for, whereas LoadProfile warns once per load.
std::optional<platform::DateTime> SCR_PlayerProfile::NextSpinnerClockTime() {
  platform::DateTimeParseResult parsed = platform::ParseDateTime(nextSpinnerClock);
  if (!parsed)
    platform::Debug::LogError("SCR_PlayerProfile: \"" + DAILY_SPINNER_CLOCK + "\" holds '" +
                              nextSpinnerClock + "', not a date-time text: " + parsed.error);
  return parsed.value;
}

void SCR_PlayerProfile::UnlockEraser(const std::string& id) {
  // An unknown id is dropped silently here; passed on, it would make AddReward log a warning.
  if (trackOwnedErasers.find(id) == trackOwnedErasers.end()) return;
  GrantReward(Reward::OfEraser(id));
}

// One Apply for the batch, so values that belong together, such as a price paid and the eraser it
// bought, are handed to the store in one call.
void SCR_PlayerProfile::Commit(const platform::SettingsChanges& changes) {
  // The values in memory have changed already: a store that cannot be written leaves the game
  // playing on them, as a failed single set does.
  Store(GameServices::Settings()->Apply(changes));
}

// Changes memory at once but only notes the key in changes, so the caller must still Commit. On
// false neither memory nor changes has been touched.
bool SCR_PlayerProfile::AddReward(const Reward& reward, platform::SettingsChanges& changes) {
  if (reward.kind == Reward::Kind::Coins) {
    // A plain + could overflow int on a very large balance, which is undefined behaviour.
    playerCoin = SaturatingAdd(playerCoin, reward.coins);
    changes.SetInt(PLAYER_COIN, playerCoin);
    return true;
  }
  auto entry = trackOwnedErasers.find(reward.eraserId);
  if (entry == trackOwnedErasers.end()) {
    platform::Debug::LogWarning("SCR_PlayerProfile: the eraser '" + reward.eraserId +
                                "' is not in the catalogue; nothing granted");
    return false;
  }
  // Granting an eraser the player already owns leaves it at 1.
  entry->second = 1;
  changes.SetInt(ERASER_STATE + reward.eraserId, 1);
  platform::Debug::Log("buy eraser " + reward.eraserId + ", " + std::to_string(entry->second));
  return true;
}

bool SCR_PlayerProfile::BuyEraser(const Eraser& eraser) {
  // A negative price would add coins in the subtraction below, so it is refused. A price equal to
  // the balance passes and leaves 0.
  if (eraser.price < 0 || eraser.price > playerCoin) return false;
  if (trackOwnedErasers.find(eraser.id) == trackOwnedErasers.end()) return false;
  // The report comes first so that it carries the eraser in use until now.
  AnalyticManager::GetInstance().TrackEraserSelectEvent(
      currentEraser, eraser.id, AnalyticManager::game_location_eraser_select);
  // Ownership, the eraser in use and the balance go into one batch. With 500 coins and a price of
  // 300 it holds state 1, the new id and 200.
  platform::SettingsChanges changes;
  [[maybe_unused]] const bool known = AddReward(Reward::OfEraser(eraser.id), changes);
  assert(known && "the eraser was found in the table above");
  currentEraser = eraser.id;
  changes.SetString(CURRENT_ERASER_ID, currentEraser);
  playerCoin -= eraser.price;  // 0 <= price <= coins: no overflow
  changes.SetInt(PLAYER_COIN, playerCoin);
  Commit(changes);
  AnalyticManager::GetInstance().SetCoinProperty(playerCoin);
  return true;
}

// Both levels are stored as given, without comparing them with the old ones, so the caller must
// pass a furthest level that already takes earlier progress into account.
void SCR_PlayerProfile::PayLevel(int currentLevelValue, int furthestLevel, int coins) {
  currentLevel = currentLevelValue;
  unlockedLevel = furthestLevel;
  platform::SettingsChanges changes;
  changes.SetInt(PLAYER_CURRENT_LEVEL, currentLevel).SetInt(PLAYER_UNLOCKED_LEVEL, unlockedLevel);
  // With no coins to pay, the balance key stays out of the batch and no balance is reported.
  if (coins != 0) {
    [[maybe_unused]] const bool paid = AddReward(Reward::Coins(coins), changes);
    assert(paid && "a coin reward always pays");
  }
  Commit(changes);
  if (coins != 0) AnalyticManager::GetInstance().SetCoinProperty(playerCoin);
}

// Uses up a spin and records its prize without paying it; PayPendingSpinPrize does that later.
// Because the prize is stored, it can still be paid after a restart in between. A prize still
// pending is overwritten, so it has to be settled before the next spin.
void SCR_PlayerProfile::SpendSpin(bool isFree, const platform::DateTime& now, const Reward& prize) {
  platform::SettingsChanges changes;
  if (isFree) {
    nextSpinnerClock = now.AddDays(1).ToText();  // held to 9999-12-31 23:59:59, still readable
    changes.SetString(DAILY_SPINNER_CLOCK, nextSpinnerClock);
  } else {
    // Held at 0: 3 becomes 2, 0 stays 0, and a negative count kept from the store comes back to 0.
    watchAdsSpinnerAvailable = std::max(SaturatingAdd(watchAdsSpinnerAvailable, -1), 0);
    changes.SetInt(DAILY_WATCH_ADS_SPINNER_REMAINING, watchAdsSpinnerAvailable);
  }
  // In the same batch as the spent spin, so that the store is given the cost and the prize
  // together.
  pendingSpinPrize = PrizeText({prize, isFree});
  changes.SetString(PENDING_SPIN_PRIZE, pendingSpinPrize);
  Commit(changes);
}

std::optional<SCR_PlayerProfile::PendingPrize> SCR_PlayerProfile::PendingSpinPrize() {
  // Empty text means that no prize is waiting, which is the normal state and is not logged.
  if (pendingSpinPrize.empty()) return std::nullopt;
  std::optional<PendingPrize> prize = ParsePrize(pendingSpinPrize);
  if (!prize)
    platform::Debug::LogError("SCR_PlayerProfile: \"" + PENDING_SPIN_PRIZE + "\" holds '" +
                              pendingSpinPrize + "', not a wheel prize; kept as stored");
  return prize;
}

// Pays the waiting prize and returns it so the caller can show it; an empty result means there was
// none, or its text could not be read.
std::optional<SCR_PlayerProfile::PendingPrize> SCR_PlayerProfile::PayPendingSpinPrize() {
  std::optional<PendingPrize> prize = PendingSpinPrize();
  if (!prize) return std::nullopt;
  platform::SettingsChanges changes;
  // A stored eraser the table no longer knows pays nothing (AddReward warns); the prize is
  // settled all the same, so it is not offered again at every start.
  static_cast<void>(AddReward(prize->reward, changes));
  // Cleared in memory as well as in the store: a second call in the same run would otherwise pay
  // the prize again.
  pendingSpinPrize.clear();
  changes.DeleteKey(PENDING_SPIN_PRIZE);
  Commit(changes);
  if (prize->reward.kind == Reward::Kind::Coins)
    AnalyticManager::GetInstance().SetCoinProperty(playerCoin);
  return prize;
}

void SCR_PlayerProfile::GrantReward(const Reward& reward) {
  platform::SettingsChanges changes;
  // For an unknown eraser it ends here, with no write and no report.
  if (!AddReward(reward, changes)) return;
  Commit(changes);
  if (reward.kind == Reward::Kind::Coins)
    AnalyticManager::GetInstance().SetCoinProperty(playerCoin);
}

bool SCR_PlayerProfile::IsOwnedEraser(const std::string& id) {
  // find rather than [], which would add an unknown id to the table and make later lookups take it
  // for a catalogue eraser.
  auto entry = trackOwnedErasers.find(id);
  return entry != trackOwnedErasers.end() && entry->second == 1;
}

// An advertisement eraser that is missing from the loaded table counts as unowned, since
// IsOwnedEraser answers false for it.
bool SCR_PlayerProfile::HasUnownedAdsEraser(const SCR_EraserInfo& catalogue) {
  for (const Eraser& eraser : catalogue.erasers)
    if (eraser.type == TypeGetEraser::ADS && !IsOwnedEraser(eraser.id)) return true;
  return false;
}

std::optional<Eraser> SCR_PlayerProfile::GetCurrentEraser(const SCR_EraserInfo& eraserInfo) {
  std::optional<Eraser> found;
  // The scan runs to the end, so with duplicate ids the last one wins. The result is a copy, and
  // is empty when the stored id is not in the catalogue.
  for (const Eraser& eraser : eraserInfo.erasers)
    if (eraser.id == currentEraser) found = eraser;
  return found;
}
