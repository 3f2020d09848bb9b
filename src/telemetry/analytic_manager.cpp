/*
 * Turns typed game happenings into named analytics events and user properties, and hands them to
 * the services that GameServices provides at the time of the call. GetInstance makes the tracker
 * under a mutex, settles the user identifier and sends the device event before it returns. Each
 * Track method logs, wraps its values with the small helpers and passes the list to Send. The
 * identifier sits in a file-level slot that changes only under the mutex but is read by events
 * without it, so creation must be complete before other threads send.
 */
#include "telemetry/analytic_manager.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <mutex>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/engine/std_compat.h"
#include "telemetry/base64.h"

using platform::AnalyticsParameter;
using platform::Debug::Log;

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialise their globals.
std::mutex& InstanceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Owns the tracker; null until the first GetInstance and after a reset.
std::unique_ptr<AnalyticManager>& InstanceSlot() {
  static std::unique_ptr<AnalyticManager> instance;
  return instance;
}

// The services generation the tracker was made under: a new set of services is a new run.
std::uint64_t& InstanceGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

// Written only while the tracker is made (under InstanceMutex), read by events afterwards.
std::string& UserIdSlot() {
  // Kept apart from the instance, so UserID can answer without making a tracker.
  static std::string userID;
  return userID;
}

// The value forms of the events.
AnalyticsParameter Text(const std::string& name, std::string value) {
  return {name, std::move(value)};
}
// Sends the number as it stands: 4 goes out as "4", where Stage would send "5".
AnalyticsParameter Decimal(const std::string& name, int value) {
  return {name, std::to_string(value)};
}
// The explicit std::string makes the value text, not a character pointer or a bool.
AnalyticsParameter Flag(const std::string& name, bool value) {
  return {name, std::string(value ? "True" : "False")};
}
// Widening is exact, so the float's own rounding shows: 4.99f goes out as about 4.98999977.
AnalyticsParameter Float(const std::string& name, float value) {
  return {name, static_cast<double>(value)};
}
AnalyticsParameter Integer(const std::string& name, std::int64_t value) {
  return {name, value};
}
// A 0-based index as the 1-based stage number, in decimal text. Widened first, so the
// largest int still reports its successor instead of overflowing.
AnalyticsParameter Stage(const std::string& name, int index) {
  // Index 0 gives "1", and 2147483647 gives "2147483648".
  return {name, std::to_string(static_cast<std::int64_t>(index) + 1)};
}
// Takes no lock: Initialize sends the device event while GetInstance holds the mutex, and locking
// it again here would deadlock. The value is empty when the device gave no identifier.
AnalyticsParameter UserIdParameter() {
  return {AnalyticManager::ParameterUserId, UserIdSlot()};
}

// The shortest fixed-point text that reads back as the same double ("12.5", "12").
std::string ShortestText(double value) {
  // In fixed notation the largest double has 309 digits and the tiniest fractions need some 330
  // characters, so 400 leaves room.
  char buffer[400];
  auto [end, ec] = platform::ToCharsFixed(buffer, buffer + sizeof buffer, value);
  // The fallback writes six decimals, so 12.5 would become "12.500000".
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

}  // namespace

// Checks the services generation on each call, so a newly installed set of services replaces the
// tracker at the next use. That destroys the old object: fetch the reference again instead of
// keeping it across an installation.
AnalyticManager& AnalyticManager::GetInstance() {
  std::lock_guard lock(InstanceMutex());
  std::unique_ptr<AnalyticManager>& slot = InstanceSlot();
  // With a tracker made under generation 1 and services now at 2, both tracker and identifier are
  // dropped, and the block below starts afresh.
  if (slot && InstanceGeneration() != GameServices::Generation()) {
    slot.reset();
    UserIdSlot().clear();
  }
  if (!slot) {
    InstanceGeneration() = GameServices::Generation();
    // The constructor is private, so std::make_unique could not call it.
    slot.reset(new AnalyticManager());
    // Runs with the mutex held, and the mutex is not recursive: nothing reached from Initialize
    // may call GetInstance or UserID.
    slot->Initialize();
  }
  return *slot;
}

// Leaves the settings store alone, so an identifier saved there is read back by the next
// GetInstance. The recorded generation may stay, because an empty slot makes GetInstance record it
// anew.
void AnalyticManager::ResetInstanceForTests() {
  std::lock_guard lock(InstanceMutex());
  InstanceSlot().reset();
  UserIdSlot().clear();
}

// Returns a copy taken under the lock and, unlike GetInstance, never makes a tracker. The result
// is also empty when the device had no identifier to offer.
std::string AnalyticManager::UserID() {
  std::lock_guard lock(InstanceMutex());
  // A tracker of an earlier set of services is gone for its callers.
  if (InstanceGeneration() != GameServices::Generation()) return {};
  return UserIdSlot();
}

// The identifier must be settled before the device event, which carries it.
void AnalyticManager::Initialize() {
  Log("Initialize");
  // The empty default makes a missing key and a stored empty text look alike; both lead to
  // genUserID.
  UserIdSlot() = GameServices::Settings()->GetString(KeyUserId, "");
  Log("Initialize userID " + UserIdSlot());
  if (UserIdSlot().empty()) genUserID();
  TrackUserDeviceInfo();
}

// Runs only when the store holds no identifier, so the "user_id" property is not set again on runs
// that find one.
void AnalyticManager::genUserID() {
  const std::string deviceId = GameServices::Device()->UniqueIdentifier();
  if (deviceId.empty()) {
    // Nothing to make it from: events go without an identifier this run and the next run
    // tries again, rather than storing an empty one.
    platform::Debug::LogWarning("AnalyticManager: the device reports no unique identifier");
    return;
  }
  // Base64 gives the same text for the same device identifier, which is why a lost write can be
  // made good on the next run.
  UserIdSlot() = EncodeBase64(deviceId);
  SetUserProperty(UserPropertyUserID, UserIdSlot());
  // A failed write is logged by the store; the id is made again from the device next run.
  static_cast<void>(GameServices::Settings()->SetString(KeyUserId, UserIdSlot()));
}

// Fetches the analytics service for each event instead of caching it, so events follow the
// installed set of services. The list is taken by value and moved on.
void AnalyticManager::Send(const std::string& event, std::vector<AnalyticsParameter> params) {
  GameServices::Analytics()->LogEvent(event, std::move(params));
}

void AnalyticManager::SetUserProperty(const std::string& name, const std::string& value) {
  GameServices::Analytics()->SetUserProperty(name, value);
}

void AnalyticManager::SetCoinProperty(int coin) {
  SetUserProperty(UserPropertyTotalCurrency, std::to_string(coin));
}

// Keeps the value as given, without comparing it to the previous one: after 12, a call with 5
// leaves 5. The caller decides what is highest. It is held in memory only and starts at 0 in a new
// tracker.
void AnalyticManager::SetHighestLevel(int level) {
  highestLevel = level;
  SetUserProperty(UserPropertyHighestLevel, std::to_string(level));
}

// Each call starts from the rounded total in the store, not from totaltimePlay, so fractions do
// not carry over. With 10 stored, adding 2.5 reports "12.5" and stores 12; adding 1 next reports
// "13", not "13.5".
void AnalyticManager::AddTotalTimePlay(double time) {
  // Must come first: a NaN would pass both range comparisons below and reach the cast to int,
  // which is undefined for it, while an infinity would pin the stored total to an end of the
  // range.
  if (!std::isfinite(time)) {
    platform::Debug::LogError("AnalyticManager.AddTotalTimePlay: the time " + std::to_string(time) +
                              " is not a finite number; the total stays as it was");
    return;
  }
  const auto settings = GameServices::Settings();
  // The sum is made in double, so a stored total near INT_MAX cannot overflow here.
  totaltimePlay = settings->GetInt(KeyTotalTimeplay, 0) + time;
  SetUserProperty(UserPropertyTotalTimePlay, ShortestText(totaltimePlay));
  // Halves go to the even neighbour (the default rounding mode). The store holds an int: a
  // total beyond its range is kept at the nearest end rather than wrapped.
  double rounded = std::nearbyint(totaltimePlay);
  // Tested before the cast, since converting an out-of-range double to int is undefined. With
  // 2147483647 stored, adding 10 still reports "2147483657" as the property but stores 2147483647.
  if (rounded > INT_MAX || rounded < INT_MIN) {
    platform::Debug::LogWarning("AnalyticManager.AddTotalTimePlay: the total " +
                                ShortestText(rounded) + " does not fit \"" + KeyTotalTimeplay +
                                "\"; stored at the end of its range");
    rounded = rounded > 0 ? INT_MAX : INT_MIN;
  }
  // A failed write is logged by the store; the total then resumes from the last one kept.
  static_cast<void>(settings->SetInt(KeyTotalTimeplay, static_cast<int>(rounded)));
}

// Called once by Initialize; as a public method it sends a further event on each call.
void AnalyticManager::TrackUserDeviceInfo() {
  Log("TrackUserDeviceInfo");
  const auto device = GameServices::Device();
  Send(EventUserDevice, {Text(ParameterDeviceName, device->DeviceName()),
                         Text(ParameterDeviceFamily, device->DeviceModel()),
                         Text(ParameterFirmware, device->OperatingSystem()),
                         Text(ParameterLanguage, device->SystemLanguage()), UserIdParameter()});
}

// The stage number goes out without adding one, so callers pass it 1-based. playTime is sent as
// the try number, not as a duration.
void AnalyticManager::TrackGameStageStartEvent(int stageNumber, int playTime) {
  Log("TrackGameStageStartEvent");
  Send(EventGameStageStart, {Decimal(ParameterStageNumber, stageNumber),
                             Decimal(ParameterTryNumber, playTime), UserIdParameter()});
}

// Uses the same stage and try parameters as the start event, again without adding one, so the two
// can be matched when callers pass equal numbers.
void AnalyticManager::TrackGameStageEndEvent(int stageNumber, int tryNumber, bool wasUseHint,
                                             const std::string& eraserType) {
  Log("TrackGameStageEndEvent");
  Log("stageNumber === " + std::to_string(stageNumber));
  Log("tryNumber === " + std::to_string(tryNumber));
  Log(std::string("wasUseHint === ") + (wasUseHint ? "True" : "False"));
  Send(EventGameStageEnd,
       {Decimal(ParameterStageNumber, stageNumber), Decimal(ParameterTryNumber, tryNumber),
        Text(ParameterEraserType, eraserType), Flag(ParameterWasUseHint, wasUseHint),
        UserIdParameter()});
}

// The remaining balance is the caller's figure; it is neither computed from coinSpent nor compared
// with it.
void AnalyticManager::TrackCurrencySpentEvent(const std::string& itemName, int itemAmount,
                                              int coinSpent, int cointRemaining,
                                              const std::string& gameLocation) {
  Log("TrackCurrencySpentEvent");
  Send(EventCurrencySpent,
       {Text(ParameterItemName, itemName), Decimal(ParameterItemAmount, itemAmount),
        Decimal(ParameterCoinSpent, coinSpent), Decimal(ParameterCointRemaining, cointRemaining),
        Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// Does not compare the two ids: choosing the same eraser again still sends an event if the caller
// reports it.
void AnalyticManager::TrackEraserSelectEvent(const std::string& old_eraser,
                                             const std::string& current_eraser,
                                             const std::string& gameLocation) {
  Log("TrackEraserSelectEvent");
  Send(EventEraserSelect,
       {Text(ParameterOldEraser, old_eraser), Text(ParameterCurrentEraser, current_eraser),
        Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// The stage arrives as text and goes out unchanged: unlike the integer operations there is no
// index to convert, and parsing a caller's text could only guess at what it meant. Callers
// pass the stage number the player sees (1-based), as the integer operations report it.
void AnalyticManager::TrackHintPressEvent(const std::string& current_stage,
                                          const std::string& gameLocation) {
  Log("TrackHintPressEvent");
  Send(EventHintPress, {Text(ParameterCurrentStage, current_stage),
                        Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// Same parameters as the press event, in the same order; only the event name tells a press from a
// use.
void AnalyticManager::TrackHintUseEvent(const std::string& current_stage,
                                        const std::string& gameLocation) {
  Log("TrackHintUseEvent");
  Send(EventHintUse, {Text(ParameterCurrentStage, current_stage),
                      Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// Reports the state of all three switches, not which one changed. The log line says
// "TrackEventSettingEvent", so search for that text and not the method name.
void AnalyticManager::TrackSettingEvent(bool sound, bool music, bool notification,
                                        const std::string& gameLocation) {
  Log("TrackEventSettingEvent");
  Send(EventSetting, {Flag(ParameterSound, sound), Flag(ParameterMusic, music),
                      Flag(ParameterNotification, notification),
                      Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// The flag becomes a word here instead of "True" or "False": a free spin sends "Free", any other
// "Ads".
void AnalyticManager::TrackDailySpinEvent(bool isFreeRotation, const std::string& rewardName,
                                          int amount, const std::string& gameLocation) {
  Log("TrackDailySpinEvent rewardName  = " + rewardName);
  Send(EventDailySpin,
       {Text(ParameterDailySpinType, isFreeRotation ? "Free" : "Ads"),
        Text(ParameterRewardName, rewardName), Decimal(ParameterRewardAmount, amount),
        Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// The point stays a number while the stage becomes text: point 4.5 with index 9 sends 4.5 and
// "10".
void AnalyticManager::TrackRateEvent(float point, int current_stage,
                                     const std::string& gameLocation) {
  Log("TrackRateEvent");
  Send(EventRateTheGame,
       {Float(ParameterRatePoint, point), Stage(ParameterCurrentStage, current_stage),
        Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// The advertisement events carry no user id, except TrackAdsEarnReward. The time is the caller's
// text and is sent without parsing.
void AnalyticManager::TrackAdsShow(const std::string& source, const std::string& ads_type,
                                   const std::string& time, const std::string& gameLocation) {
  Log("TrackAdsShow gameLocation = " + gameLocation);
  Log(gameLocation);
  Send(EventAdsShow, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                      Text(ParameterTime, time), Text(ParameterGameLocation, gameLocation)});
}

// The arguments take the error before the time, while the event lists the time first. Both are
// strings, so the compiler will not notice swapped arguments.
void AnalyticManager::TrackAdsShowFailed(const std::string& source, const std::string& ads_type,
                                         const std::string& error, const std::string& time,
                                         const std::string& gameLocation) {
  Log("TrackAdsShowFailed gameLocation = " + gameLocation);
  Log(gameLocation);
  Send(EventAdsShowFailed,
       {Text(ParameterSource, source), Text(ParameterAdsType, ads_type), Text(ParameterTime, time),
        Text(ParameterErrorCode, error), Text(ParameterGameLocation, gameLocation)});
}

// Shares "error_code" with the show and load failures; only the event name tells which step
// reported it.
void AnalyticManager::TrackAdsError(const std::string& source, const std::string& ads_type,
                                    const std::string& errorCode, const std::string& time,
                                    const std::string& gameLocation) {
  Log("TrackAdsError");
  Send(EventAdsError, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                       Text(ParameterErrorCode, errorCode), Text(ParameterTime, time),
                       Text(ParameterGameLocation, gameLocation)});
}

// Carries no reward information; a reward is reported separately through TrackAdsEarnReward.
void AnalyticManager::TrackAdsClose(const std::string& source, const std::string& ads_type,
                                    const std::string& time, const std::string& gameLocation) {
  Log("TrackAdsClose");
  Send(EventAdsClose, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                       Text(ParameterTime, time), Text(ParameterGameLocation, gameLocation)});
}

void AnalyticManager::TrackAdsLoaded(const std::string& source, const std::string& ads_type,
                                     const std::string& time, const std::string& gameLocation) {
  Log("TrackAdsLoaded");
  Send(EventAdsLoad, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                      Text(ParameterTime, time), Text(ParameterGameLocation, gameLocation)});
}

// The log line reads "TrackAdsLoadedFail", shorter than the method name.
void AnalyticManager::TrackAdsLoadedFailed(const std::string& source, const std::string& ads_type,
                                           const std::string& error, const std::string& time,
                                           const std::string& gameLocation) {
  Log("TrackAdsLoadedFail");
  Send(EventAdsLoadFailed, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                            Text(ParameterErrorCode, error), Text(ParameterTime, time),
                            Text(ParameterGameLocation, gameLocation)});
}

void AnalyticManager::TrackAdsClick(const std::string& source, const std::string& ads_type,
                                    const std::string& time, const std::string& gameLocation) {
  Log("TrackAdsClick");
  Send(EventAdsClick, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                       Text(ParameterTime, time), Text(ParameterGameLocation, gameLocation)});
}

// Here the user id comes before the location, unlike in the other events that carry both. The
// reward is free text, with no separate amount.
void AnalyticManager::TrackAdsEarnReward(const std::string& source, const std::string& ads_type,
                                         const std::string& time, const std::string& reward,
                                         const std::string& gameLocation) {
  Log("TrackAdsEarnReward");
  Send(EventAdsEarnReward, {Text(ParameterSource, source), Text(ParameterAdsType, ads_type),
                            Text(ParameterTime, time), Text(ParameterAdsReward, reward),
                            UserIdParameter(), Text(ParameterGameLocation, gameLocation)});
}

// Expects a 0-based stage: index 4 is sent as the text "5".
void AnalyticManager::TrackIapClick(const std::string& time, const std::string& pack_id, int stage,
                                    const std::string& gameLocation) {
  Log("TrackIapClick");
  Send(EventIapClick, {Text(ParameterTime, time), Text(ParameterPackId, pack_id),
                       Stage(ParameterCurrentStage, stage),
                       Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// Serves successful and failed purchases alike: the flag tells them apart, and the error code and
// transaction id are sent in both cases as given.
void AnalyticManager::TrackIapPurchase(const std::string& time, bool isSuccess, float price,
                                       const std::string& strnsaction_id,
                                       const std::string& pack_id, const std::string& errorCode,
                                       int stage, const std::string& gameLocation) {
  Log("TrackIapPurchase");
  // The stage is a true integer here, not text: index 4 sends the number 5, where TrackIapClick
  // sends "5". It is widened before adding one, so the largest int does not overflow.
  Send(EventIapPurchase, {Text(ParameterTime, time), Text(ParameterTransactionId, strnsaction_id),
                          Float(ParameterPrice, price), Text(ParameterPackId, pack_id),
                          Flag(ParameterSuccess, isSuccess), Text(ParameterErrorCode, errorCode),
                          Integer(ParameterCurrentStage, static_cast<std::int64_t>(stage) + 1),
                          Text(ParameterGameLocation, gameLocation), UserIdParameter()});
}

// Any text is accepted; the button-name constants of the class are the intended values but are not
// enforced.
void AnalyticManager::TrackButtonClick(const std::string& buttonName,
                                       const std::string& game_location) {
  Log("TrackButtonClick");
  Send(EventBtnClick,
       {Text(ParameterButtonName, buttonName), Text(ParameterGameLocation, game_location)});
}

// Reuses "item_name" from the currency event, so a click and a purchase of one item match if
// callers pass the same text.
void AnalyticManager::TrackShopItemClick(const std::string& item, int currenstage,
                                         const std::string& game_location) {
  Log("TrackShopItemClick");
  Send(EventShopItemClick,
       {Text(ParameterItemName, item), Stage(ParameterCurrentStage, currenstage),
        Text(ParameterGameLocation, game_location)});
}

// Both indexes are 0-based and shifted separately: choosing index 2 while at index 5 sends "3" and
// "6".
void AnalyticManager::TrackLevelClick(int selectStage, int currenstage,
                                      const std::string& game_location) {
  Log("TrackLevelClick");
  Send(EventLevelSelectClick,
       {Stage(ParameterLevelSelectName, selectStage), Stage(ParameterCurrentStage, currenstage),
        Text(ParameterGameLocation, game_location)});
}
