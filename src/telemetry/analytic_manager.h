#pragma once
// The game's telemetry vocabulary and the one tracker that assembles every event.
//
// Callers pass typed values; the tracker writes a diagnostic line, turns the values into one
// analytics event with its named parameters in a fixed order and sends it. Numbers go out as
// decimal text, flags as "True"/"False", 0-based indexes as 1-based stage numbers, except
// where an operation sends a floating-point or integer value. The names below are what the
// analytics side expects; they never change once the program has started.
//
// The tracker is a plain object, not a component. Its first use makes it: it reads (or, on
// the installation's first run, makes and stores) the anonymous user identifier and sends
// one "user_device" event. Events may then be sent from any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

/// The single analytics event tracker.
class AnalyticManager {
 public:
  // Events (23).
  /// "user_device"
  static inline const std::string EventUserDevice = "user_device";
  /// "game_stage_start"
  static inline const std::string EventGameStageStart = "game_stage_start";
  /// "game_stage_end"
  static inline const std::string EventGameStageEnd = "game_stage_end";
  /// "currency_spent"
  static inline const std::string EventCurrencySpent = "currency_spent";
  /// "eraser_select"
  static inline const std::string EventEraserSelect = "eraser_select";
  /// "setting"
  static inline const std::string EventSetting = "setting";
  /// "hint_press"
  static inline const std::string EventHintPress = "hint_press";
  /// "hint_use"
  static inline const std::string EventHintUse = "hint_use";
  /// "daily_spin"
  static inline const std::string EventDailySpin = "daily_spin";
  /// "rate_the_game"
  static inline const std::string EventRateTheGame = "rate_the_game";
  /// "ads_show"
  static inline const std::string EventAdsShow = "ads_show";
  /// "Ads_Show_Failed" (capitals included)
  static inline const std::string EventAdsShowFailed = "Ads_Show_Failed";
  /// "ads_error"
  static inline const std::string EventAdsError = "ads_error";
  /// "ads_close"
  static inline const std::string EventAdsClose = "ads_close";
  /// "ads_load"
  static inline const std::string EventAdsLoad = "ads_load";
  /// "Ads_Load_Failed" (capitals included)
  static inline const std::string EventAdsLoadFailed = "Ads_Load_Failed";
  /// "ads_click"
  static inline const std::string EventAdsClick = "ads_click";
  /// "ads_earn_reward"
  static inline const std::string EventAdsEarnReward = "ads_earn_reward";
  /// "click_on_iap_pack"
  static inline const std::string EventIapClick = "click_on_iap_pack";
  /// "Iap_pack_purchased" (capital included)
  static inline const std::string EventIapPurchase = "Iap_pack_purchased";
  /// "button_click"
  static inline const std::string EventBtnClick = "button_click";
  /// "shop_item_click"
  static inline const std::string EventShopItemClick = "shop_item_click";
  /// "Level_select_click" (capital included)
  static inline const std::string EventLevelSelectClick = "Level_select_click";

  // Parameters (36).
  /// "user_id"
  static inline const std::string ParameterUserId = "user_id";
  /// "device_name"
  static inline const std::string ParameterDeviceName = "device_name";
  /// "language"
  static inline const std::string ParameterLanguage = "language";
  /// "device_family"
  static inline const std::string ParameterDeviceFamily = "device_family";
  /// "firmware"
  static inline const std::string ParameterFirmware = "firmware";
  /// "stage_number"
  static inline const std::string ParameterStageNumber = "stage_number";
  /// "try_number"
  static inline const std::string ParameterTryNumber = "try_number";
  /// "stage_name" (no operation sends it)
  static inline const std::string ParameterStageName = "stage_name";
  /// "eraser_type"
  static inline const std::string ParameterEraserType = "eraser_type";
  /// "was_use_hint"
  static inline const std::string ParameterWasUseHint = "was_use_hint";
  /// "item_name"
  static inline const std::string ParameterItemName = "item_name";
  /// "item_amount"
  static inline const std::string ParameterItemAmount = "item_amount";
  /// "coin_spent"
  static inline const std::string ParameterCoinSpent = "coin_spent";
  /// "coint_remaining" (spelled so on the analytics side)
  static inline const std::string ParameterCointRemaining = "coint_remaining";
  /// "game_location"
  static inline const std::string ParameterGameLocation = "game_location";
  /// "old_eraser"
  static inline const std::string ParameterOldEraser = "old_eraser";
  /// "current_eraser"
  static inline const std::string ParameterCurrentEraser = "current_eraser";
  /// "sound"
  static inline const std::string ParameterSound = "sound";
  /// "music"
  static inline const std::string ParameterMusic = "music";
  /// "notification"
  static inline const std::string ParameterNotification = "notification";
  /// "type"
  static inline const std::string ParameterDailySpinType = "type";
  /// "reward_name"
  static inline const std::string ParameterRewardName = "reward_name";
  /// "reward_amount"
  static inline const std::string ParameterRewardAmount = "reward_amount";
  /// "point"
  static inline const std::string ParameterRatePoint = "point";
  /// "current_stage"
  static inline const std::string ParameterCurrentStage = "current_stage";
  /// "source"
  static inline const std::string ParameterSource = "source";
  /// "ads_type"
  static inline const std::string ParameterAdsType = "ads_type";
  /// "time"
  static inline const std::string ParameterTime = "time";
  /// "error_code"
  static inline const std::string ParameterErrorCode = "error_code";
  /// "ads_reward"
  static inline const std::string ParameterAdsReward = "ads_reward";
  /// "pack_id"
  static inline const std::string ParameterPackId = "pack_id";
  /// "transaction_id"
  static inline const std::string ParameterTransactionId = "transaction_id";
  /// "price"
  static inline const std::string ParameterPrice = "price";
  /// "success"
  static inline const std::string ParameterSuccess = "success";
  /// "button_name"
  static inline const std::string ParameterButtonName = "button_name";
  /// "level_select"
  static inline const std::string ParameterLevelSelectName = "level_select";

  // User properties (9).
  /// "current_level" (no operation sets it)
  static inline const std::string UserPropertyCurrentLevel = "current_level";
  /// "highest_level", set by SetHighestLevel
  static inline const std::string UserPropertyHighestLevel = "highest_level";
  /// "totalTime", set by AddTotalTimePlay
  static inline const std::string UserPropertyTotalTimePlay = "totalTime";
  /// "coin", set by SetCoinProperty
  static inline const std::string UserPropertyTotalCurrency = "coin";
  /// "count_launch" (no operation sets it)
  static inline const std::string UserPropertyTimeLaunchgame = "count_launch";
  /// "ads_count" (no operation sets it)
  static inline const std::string UserPropertyWatchAds = "ads_count";
  /// "last_screen" (no operation sets it)
  static inline const std::string UserPropertyLastScreen = "last_screen";
  /// "last_popup" (no operation sets it)
  static inline const std::string UserPropertyLastPopup = "last_popup";
  /// "user_id": the user property set when the identifier is made, and its settings key
  static inline const std::string UserPropertyUserID = "user_id";

  // Game locations (10): where an event or an advertisement request comes from.
  /// "game_play": the game screen
  static inline const std::string game_location_main_screen = "game_play";
  /// "main_menu": the main menu
  static inline const std::string game_location_menu_screen = "main_menu";
  /// "shop_menu": the eraser shop
  static inline const std::string game_location_shop = "shop_menu";
  /// "level_menu": the level list
  static inline const std::string game_location_level = "level_menu";
  /// "daily_screen": the reward wheel
  static inline const std::string game_location_daily_spin = "daily_screen";
  /// "spinner_watch_ads": extra-spin button as the wheel reports it (name spelled so)
  static inline const std::string game_loacation_SpinnerWatchAds = "spinner_watch_ads";
  /// "spinner_wheel_popup": extra-spin button as the extra-spin control reports it
  static inline const std::string game_loacation_SpinnerWheel = "spinner_wheel_popup";
  /// "setting_popup": the settings panel
  static inline const std::string game_location_setting = "setting_popup";
  /// "rate_popup"
  static inline const std::string game_location_rate = "rate_popup";
  /// "eraser_select_popup": the in-game eraser picker
  static inline const std::string game_location_eraser_select = "eraser_select_popup";

  // Button names (11): values of "button_name".
  /// "button_setting"
  static inline const std::string btnSettingName = "button_setting";
  /// "button_remove_ads"
  static inline const std::string btnRemoveAdsName = "button_remove_ads";
  /// "button_select_eraser"
  static inline const std::string btnSelectErasersName = "button_select_eraser";
  /// "button_next"
  static inline const std::string btnNextName = "button_next";
  /// "button_hint"
  static inline const std::string btnHintName = "button_hint";
  /// "button_spin"
  static inline const std::string btnSpinName = "button_spin";
  /// "button_spinner_watch_ads"
  static inline const std::string btnSpinnerWatchAdsName = "button_spinner_watch_ads";
  /// "button_home"
  static inline const std::string btnHomeName = "button_home";
  /// "button_level_tab"
  static inline const std::string btnLevel = "button_level_tab";
  /// "button_shop_tab"
  static inline const std::string btnShop = "button_shop_tab";
  /// "button_daily_spinner_ads"
  static inline const std::string btnDailySpinnerAds = "button_daily_spinner_ads";

  // Settings-store keys of the tracker.
  /// The identifier's key (the text of UserPropertyUserID).
  static inline const std::string KeyUserId = UserPropertyUserID;
  /// Accumulated play time, an int.
  static inline const std::string KeyTotalTimeplay = "TotalTimeplay";

  /// The tracker; the first call makes it (reads or makes the user identifier and sends one
  /// "user_device" event), and so does the first call after GameServices::Install. Make the
  /// first call on the main thread.
  static AnalyticManager& GetInstance();
  /// Forgets the tracker and the identifier, so the next GetInstance runs as a new process
  /// would. Tests only: no other thread may be using the tracker.
  static void ResetInstanceForTests();

  /// The anonymous user identifier appended as "user_id" (empty before the tracker is made).
  static std::string UserID();
  /// The last value given to SetHighestLevel.
  std::int32_t HighestLevel() const { return highestLevel; }
  /// The play time computed by the last AddTotalTimePlay.
  double TotaltimePlay() const { return totaltimePlay; }

  /// Sets user property "coin" to the balance in decimal text.
  void SetCoinProperty(int coin);
  /// Remembers the level and sets user property "highest_level" to it in decimal text.
  void SetHighestLevel(int level);
  /// Adds play time to the stored total: "totalTime" gets the exact sum as decimal text, the
  /// store keeps it rounded to the nearest int (halves to even). A time that is not a finite
  /// number is refused with an error line and changes nothing.
  void AddTotalTimePlay(double time);

  /// "user_device": device name, model, system, language, user id.
  void TrackUserDeviceInfo();
  /// "game_stage_start": stage number, try number (playTime), user id.
  void TrackGameStageStartEvent(int stageNumber, int playTime);
  /// "game_stage_end": stage, tries, eraser type, hint flag, user id; four diagnostic lines.
  void TrackGameStageEndEvent(int stageNumber, int tryNumber, bool wasUseHint,
                              const std::string& eraserType);
  /// "currency_spent": item, amount, coins spent, coins remaining, location, user id.
  void TrackCurrencySpentEvent(const std::string& itemName, int itemAmount, int coinSpent,
                               int cointRemaining, const std::string& gameLocation);
  /// "eraser_select": old and new eraser ids, location, user id.
  void TrackEraserSelectEvent(const std::string& old_eraser, const std::string& current_eraser,
                              const std::string& gameLocation);
  /// "hint_press": the stage text as given (callers pass the 1-based stage number), location,
  /// user id.
  void TrackHintPressEvent(const std::string& current_stage, const std::string& gameLocation);
  /// "hint_use": as TrackHintPressEvent.
  void TrackHintUseEvent(const std::string& current_stage, const std::string& gameLocation);
  /// "setting": the three switches as flag text, location, user id.
  void TrackSettingEvent(bool sound, bool music, bool notification,
                         const std::string& gameLocation);
  /// "daily_spin": "Free" or "Ads", reward name and amount, location, user id.
  void TrackDailySpinEvent(bool isFreeRotation, const std::string& rewardName, int amount,
                           const std::string& gameLocation);
  /// "rate_the_game": the point as a floating-point value, stage +1, location, user id.
  void TrackRateEvent(float point, int current_stage, const std::string& gameLocation);
  /// "ads_show": source, type, time, location.
  void TrackAdsShow(const std::string& source, const std::string& ads_type, const std::string& time,
                    const std::string& gameLocation);
  /// "Ads_Show_Failed": source, type, time, error, location.
  void TrackAdsShowFailed(const std::string& source, const std::string& ads_type,
                          const std::string& error, const std::string& time,
                          const std::string& gameLocation);
  /// "ads_error": source, type, error, time, location.
  void TrackAdsError(const std::string& source, const std::string& ads_type,
                     const std::string& errorCode, const std::string& time,
                     const std::string& gameLocation);
  /// "ads_close": source, type, time, location.
  void TrackAdsClose(const std::string& source, const std::string& ads_type,
                     const std::string& time, const std::string& gameLocation);
  /// "ads_load": source, type, time, location.
  void TrackAdsLoaded(const std::string& source, const std::string& ads_type,
                      const std::string& time, const std::string& gameLocation);
  /// "Ads_Load_Failed": source, type, error, time, location.
  void TrackAdsLoadedFailed(const std::string& source, const std::string& ads_type,
                            const std::string& error, const std::string& time,
                            const std::string& gameLocation);
  /// "ads_click": source, type, time, location.
  void TrackAdsClick(const std::string& source, const std::string& ads_type,
                     const std::string& time, const std::string& gameLocation);
  /// "ads_earn_reward": source, type, time, reward, user id, location.
  void TrackAdsEarnReward(const std::string& source, const std::string& ads_type,
                          const std::string& time, const std::string& reward,
                          const std::string& gameLocation);
  /// "click_on_iap_pack": time, pack, stage +1, location, user id.
  void TrackIapClick(const std::string& time, const std::string& pack_id, int stage,
                     const std::string& gameLocation);
  /// "Iap_pack_purchased": time, transaction, price (floating-point), pack, success flag,
  /// error, stage +1 (an integer value), location, user id.
  void TrackIapPurchase(const std::string& time, bool isSuccess, float price,
                        const std::string& strnsaction_id, const std::string& pack_id,
                        const std::string& errorCode, int stage, const std::string& gameLocation);
  /// "button_click": button name, location (no user id).
  void TrackButtonClick(const std::string& buttonName, const std::string& game_location);
  /// "shop_item_click": item, stage +1, location (no user id).
  void TrackShopItemClick(const std::string& item, int currenstage,
                          const std::string& game_location);
  /// "Level_select_click": chosen stage +1, current stage +1, location (no user id).
  void TrackLevelClick(int selectStage, int currenstage, const std::string& game_location);

  ~AnalyticManager() = default;
  AnalyticManager(const AnalyticManager&) = delete;
  AnalyticManager& operator=(const AnalyticManager&) = delete;

 private:
  AnalyticManager() = default;
  void Initialize();
  void genUserID();
  static void Send(const std::string& event, std::vector<platform::AnalyticsParameter> params);
  static void SetUserProperty(const std::string& name, const std::string& value);

  std::int32_t highestLevel = 0;
  double totaltimePlay = 0;
};
