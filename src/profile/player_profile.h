#pragma once
// The persisted state of the one player: level progress, coins, the three switches, the
// eraser in use and the owned ones, the try counter, the remove-advertisements switch and the
// reward-wheel timers.
//
// Every value lives twice: in memory, where the game reads it, and in the settings store,
// where each setter writes it at once, so there is no save step. Values hold zeros and empty
// texts until the first LoadProfile. Main thread only; no instance is ever made.
//
// Date-time text: "NextSpinnerClock" holds platform::DateTime::ToText() of a local time
// ("YYYY-MM-DD HH:MM:SS", whole seconds), read back with platform::ParseDateTime (or
// NextSpinnerClockTime). Every writer and reader uses that pair and no other form.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "floor/eraser.h"
#include "platform/services/date_time.h"

namespace platform {
class SettingsChanges;
}

/// The player profile: static values and operations.
class SCR_PlayerProfile {
 public:
  // Settings-store keys of the profile (the persisted format).
  /// "PlayerLevel": the level the game screen opens with.
  static inline const std::string PLAYER_CURRENT_LEVEL = "PlayerLevel";
  /// "PlayerUnlockedLevel": the furthest level reached.
  static inline const std::string PLAYER_UNLOCKED_LEVEL = "PlayerUnlockedLevel";
  /// "SoundEnable"
  static inline const std::string SOUND_ENABLE = "SoundEnable";
  /// "MusicEnable"
  static inline const std::string MUSIC_ENABLE = "MusicEnable";
  /// "NotificationEnable"
  static inline const std::string NOTIFICATION_ENABLE = "NotificationEnable";
  /// "Coin"
  static inline const std::string PLAYER_COIN = "Coin";
  /// "FreeSpinner"
  static inline const std::string DAILY_SPINNER_FREE = "FreeSpinner";
  /// "NextSpinnerClock"
  static inline const std::string DAILY_SPINNER_CLOCK = "NextSpinnerClock";
  /// "watchAdsSpinnerRemaining"
  static inline const std::string DAILY_WATCH_ADS_SPINNER_REMAINING = "watchAdsSpinnerRemaining";
  /// "EraserState_": prefix, followed by the eraser's id.
  static inline const std::string ERASER_STATE = "EraserState_";
  /// "CurrentEraserID"
  static inline const std::string CURRENT_ERASER_ID = "CurrentEraserID";
  /// "tryNumber"
  static inline const std::string TRY_NUMBER = "tryNumber";
  /// "AdsDisable"
  static inline const std::string ADS_DISABLE = "AdsDisable";
  /// "0000": the eraser every player owns.
  static inline const std::string DEFAULT_OWNED_ERASER = "0000";
  /// Wheel spins that can be earned by advertisements until the next free spin.
  static constexpr int NUMBER_WATCH_ADS = 3;
  /// "PendingSpinPrize" (string, absent when none): the wheel's prize, committed with the spin
  /// at the tap and not paid yet (see SpendSpin and PayPendingSpinPrize).
  static inline const std::string PENDING_SPIN_PRIZE = "PendingSpinPrize";
  /// A next free spin further ahead than a day and this much is taken for a clock that was
  /// set back after a jump forward, and brought back to a day from now. The hours cover a
  /// daylight-saving change, which can make the last day up to an hour longer.
  static constexpr std::int64_t CLOCK_AHEAD_MARGIN_SECONDS = 2 * 3600;
  /// The privacy-policy page opened from the settings panel (a configuration value).
  static std::string PRIVACY_POLICY_URL();

  // Keys other parts of the game keep in the same store.
  /// "completeTutorial" (int, tested for presence; set to 1): the first-touch tutorial ran.
  static inline const std::string COMPLETE_TUTORIAL = "completeTutorial";
  /// "offBlackScreen" (int, default 0).
  static inline const std::string OFF_BLACK_SCREEN = "offBlackScreen";
  /// "user_id" (string, default empty): the analytics user identifier.
  static inline const std::string USER_ID = "user_id";
  /// "TotalTimeplay" (int, default 0): accumulated play time.
  static inline const std::string TOTAL_TIMEPLAY = "TotalTimeplay";
  /// "limitTimeshowInter" (float, default 19): seconds between two interstitials.
  static inline const std::string LIMIT_TIMESHOW_INTER = "limitTimeshowInter";
  /// The default of LIMIT_TIMESHOW_INTER.
  static constexpr float LIMIT_TIMESHOW_INTER_DEFAULT = 19.0f;

  /// Fills every in-memory value from the store, with the defaults of absent keys, and the
  /// ownership table from one key per catalogue entry. `force` changes nothing: every call
  /// reads afresh. Stored values are kept as they are; odd ones (a switch of 5, a negative
  /// balance, an unreadable clock) are named in a warning.
  static void LoadProfile(const SCR_EraserInfo& eraserInfo, bool force);

  /// 0-based index of the level the game screen opens with.
  static int CurrentPlayerLevel();
  /// Sets and stores the current level.
  static void CurrentPlayerLevel(int value);
  /// 0-based index of the furthest level reached.
  static int PlayerUnlockedLevel();
  /// Sets and stores the furthest level.
  static void PlayerUnlockedLevel(int value);
  /// Sound effects on (the stored value is exactly 1).
  static bool IsSoundEnable();
  /// Stores 1 for on, 0 for off.
  static void IsSoundEnable(bool value);
  /// Music on (the stored value is exactly 1).
  static bool IsMusicEnable();
  /// Stores 1 for on, 0 for off.
  static void IsMusicEnable(bool value);
  /// Notifications on (the stored value is exactly 1).
  static bool IsNotificationEnable();
  /// Stores 1 for on, 0 for off.
  static void IsNotificationEnable(bool value);
  /// Touch-ups on the current level since it was last completed.
  static int TryNumber();
  /// Sets and stores the try counter.
  static void TryNumber(int value);
  /// 1 once advertisements were removed (the raw stored int).
  static int IsAdsDisable();
  /// Sets and stores the remove-advertisements switch.
  static void IsAdsDisable(int value);
  /// The coin balance.
  static int PlayerCoin();
  /// Sets and stores the complete new balance, then reports it to analytics.
  static void PlayerCoin(int value);
  /// The next free wheel spin, as date-time text.
  static const std::string& NextSpinnerClock();
  /// Sets and stores the next free spin (date-time text).
  static void NextSpinnerClock(const std::string& value);
  /// Free wheel spins.
  static int NumberOfFreeSpin();
  /// Sets and stores the free spins.
  static void NumberOfFreeSpin(int value);
  /// Spins still obtainable by advertisements before the next free spin.
  static int WatchAdsSpinnerAvailable();
  /// Sets and stores the advertisement spins.
  static void WatchAdsSpinnerAvailable(int value);
  /// The id of the eraser in use.
  static const std::string& CurrentEraser();
  /// Reports the change to analytics (old id, new id, the eraser picker), then sets and
  /// stores the id. Ownership is the caller's to check.
  static void CurrentEraser(const std::string& value);

  /// The next free spin as a moment; none (with an error naming the key and the text) when
  /// the stored text is not a date-time text.
  static std::optional<platform::DateTime> NextSpinnerClockTime();

  // ---- value-changing operations ---------------------------------------------------------
  // Each one writes every key it touches in one settings-store transaction, so a crash or a
  // kill leaves the store as it was before the operation or as it is after it, never between.
  // Coins and counters saturate instead of wrapping. These are the only writers of coins.

  /// What the wheel or an advertisement gives: coins, or an eraser of the catalogue.
  struct Reward {
    /// Which of the two.
    enum class Kind { Coins, Eraser };
    /// Coins or an eraser.
    Kind kind = Kind::Coins;
    /// The coins of a coin reward.
    int coins = 0;
    /// The eraser of an eraser reward.
    std::string eraserId;
    /// A reward of coins.
    static Reward Coins(int coins) { return {Kind::Coins, coins, {}}; }
    /// A reward of one eraser.
    static Reward OfEraser(std::string id) { return {Kind::Eraser, 0, std::move(id)}; }
    /// Rewards compare field by field.
    bool operator==(const Reward&) const = default;
  };
  /// A wheel prize committed with its spin and not paid yet.
  struct PendingPrize {
    /// What it pays.
    Reward reward;
    /// It came from the daily free spin (for the telemetry event when it is paid).
    bool isFree = false;
    /// Prizes compare field by field.
    bool operator==(const PendingPrize&) const = default;
  };

  /// Buys a catalogue eraser: the price is debited, the eraser owned and made current, in one
  /// transaction (with the eraser-select report before it and the balance report after). Does
  /// nothing and returns false when the coins do not reach the price, the price is negative or
  /// the eraser is not in the catalogue of the last LoadProfile.
  [[nodiscard]] static bool BuyEraser(const Eraser& eraser);
  /// Pays a completed level: the level the game opens with, the furthest level and `coins`
  /// more, in one transaction.
  static void PayLevel(int currentLevel, int furthestLevel, int coins);
  /// Spends a wheel spin and commits its prize as pending, in one transaction: a free spin
  /// moves the next free spin to a day after `now`; an earned one takes one of the spins left.
  static void SpendSpin(bool isFree, const platform::DateTime& now, const Reward& prize);
  /// The prize committed by the last spin and not paid yet; none when there is none (or the
  /// stored one is unreadable, which is named in an error).
  static std::optional<PendingPrize> PendingSpinPrize();
  /// Pays the pending prize and clears it, in one transaction; returns what was paid, none
  /// when nothing was pending.
  static std::optional<PendingPrize> PayPendingSpinPrize();
  /// Grants coins (a negative number spends them, down to no lower than INT_MIN) or marks a
  /// catalogue eraser as owned.
  static void GrantReward(const Reward& reward);

  /// Marks a catalogue eraser as owned and stores it; ids the table does not know are ignored.
  static void UnlockEraser(const std::string& id);
  /// Whether the ownership table holds 1 for the id.
  static bool IsOwnedEraser(const std::string& id);
  /// Whether the catalogue holds an advertisement eraser the player does not own yet (entries
  /// in catalogue order; the first such one answers). The menu and the game screen show their
  /// notification dot for it.
  static bool HasUnownedAdsEraser(const SCR_EraserInfo& catalogue);
  /// The catalogue entry of the eraser in use (the last one, should several match); none when
  /// the current id is not in the catalogue.
  static std::optional<Eraser> GetCurrentEraser(const SCR_EraserInfo& eraserInfo);

 private:
  static inline int currentLevel = 0;
  static inline int unlockedLevel = 0;
  static inline int isSoundEnable = 0;
  static inline int isMusicEnable = 0;
  static inline int isNotificationEnable = 0;
  static inline int playerCoin = 0;
  static inline int numberOfFreeSpin = 0;
  static inline int watchAdsSpinnerAvailable = 0;
  static inline int tryNumber = 0;
  static inline int isAdsDisable = 0;
  static inline std::string nextSpinnerClock;
  static inline std::map<std::string, int> trackOwnedErasers;
  static inline std::string currentEraser;
  static inline std::string pendingSpinPrize;

  // The in-memory side of a reward, adding its keys to `changes`; false when there is nothing
  // to change (an eraser the table does not know).
  [[nodiscard]] static bool AddReward(const Reward& reward, platform::SettingsChanges& changes);
  static void Commit(const platform::SettingsChanges& changes);
};
