/*
 * Runs the menu's extra-spin button in its two states. Update polls the profile and, once no
 * advertisement spins are left, starts a CountDown routine that swaps the picture, disables the
 * button and rewrites the remaining time about once a second. While the button is enabled, a press
 * goes to HandleWatchAds, which requests a rewarded advertisement and opens the wheel from the
 * grant callback alone.
 */
#include "wheel/spinner_watch_ads.h"

#include <algorithm>
#include <optional>

#include "ads/ad_service_script.h"
#include "ads/rewarded_request.h"
#include "floor/game_services.h"
#include "menu/main_menu_manager.h"
#include "menu/sound_manager.h"
#include "platform/engine/log.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
SCR_MainMenuManager& Menu() {
  return *SCR_MainMenuManager::Instance();
}

/// The time left to the next free spin; none when the stored time is not a date-time text.
std::optional<platform::TimeSpan> TimeToNextFreeSpin() {
  // The stored text is parsed anew on each call, so a changed time shows at the next tick. A time
  // already past gives a negative span.
  const platform::DateTimeParseResult next =
      platform::ParseDateTime(SCR_PlayerProfile::NextSpinnerClock());
  if (!next) return std::nullopt;
  return *next.value - GameServices::Clock()->Now();
}
}  // namespace

void SCR_SpinnerWatchAds::Update() {
  // The flag keeps later frames from starting further countdowns while the count stays at zero.
  if (SCR_PlayerProfile::WatchAdsSpinnerAvailable() <= 0 && !countdownRunning)
    StartRoutine(CountDown());
}

platform::Routine SCR_SpinnerWatchAds::CountDown() {
  countdownRunning = true;
  if (platform::Image* face = buttonUI.Get()) face->SetSprite(timerSprite);
  if (platform::Button* button = watchAdsBtn.Get()) button->Interactable(false);
  std::optional<platform::TimeSpan> span = TimeToNextFreeSpin();
  // An unreadable time skips the loop and leaves the button disabled with its label untouched. The
  // test uses the reading from before the wait: with 0.4 s left the loop waits a second, enters
  // again on the old 0.4, reads -0.6, shows zero, waits once more and ends.
  while (span && span->TotalSeconds() > 0) {
    span = TimeToNextFreeSpin();
    if (!span) break;
    // The last reading may fall past the free spin: it shows as 00:00:00, not a negative time.
    const platform::TimeSpan shown = std::max(*span, platform::TimeSpan{});
    if (platform::Text* text = remainingText.Get()) text->SetText(FormatCountdown(shown));
    // Late wake-ups do not add up, because the label comes from the clock and not from counting
    // ticks.
    co_await platform::WaitForSeconds(1.0f);
  }
  // The button keeps its last look until the menu starts again; the flag stays raised so
  // that one countdown runs per menu start.
}

void SCR_SpinnerWatchAds::HandleWatchAds() {
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnSpinnerWatchAdsName,
                                                  AnalyticManager::game_loacation_SpinnerWheel);
  // The grant looks the wheel up when it runs, not at the press, so an unset wheel is skipped.
  // Opening the wheel spends nothing; the tap on it does.
  const bool asked =
      ads::RequestRewardedAd(*this, &AdServiceScript::handleDailySpinShowRewardAds,
                             AnalyticManager::game_location_daily_spin,
                             {.showLoading =
                                  [] {
                                    SCR_SoundManager::Instance()->PlaySfxButtonPress();
                                    Menu().ShowUICenterLoadingCircle();
                                  },
                              .grant =
                                  [this] {
                                    if (SCR_SpinnerWheel* wheel = spinnerWheel.Get())
                                      wheel->OpenEarnedSpin();
                                  },
                              .hideLoading = [] { Menu().HideUICenterLoadingCircle(); },
                              .showNoAd = [] { Menu().ShowNoAdsPopUpCenter(); },
                              .showOffline =
                                  [] {
                                    // Goes through the menu's spinner, not this component's
                                    // spinnerWheel.
                                    if (MenuSpinner* wheel = Menu().spinner.Get())
                                      wheel->HideSpinner();
                                    Menu().ShowInternetConnectionPopup();
                                  }});
  if (!asked) Debug::LogError("SCR_SpinnerWatchAds: no ads manager is running");
  // Runs as soon as the request call returns, whether or not it was accepted.
  Menu().ShowNotiWhenHaveEraseByAds();
}

void SCR_SpinnerWatchAds::PressActions(platform::ActionTable& t) {
  t.Add("HandleWatchAds", [this] { HandleWatchAds(); });
}

void SCR_SpinnerWatchAds::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  // countdownRunning is left out on purpose of this list: it is run-time state and starts false
  // with a new component.
  v.Field("timerSprite", timerSprite);
  v.Field("watchAdsSprite", watchAdsSprite);
  v.Field("buttonUI", buttonUI);
  v.Field("watchAdsBtn", watchAdsBtn);
  v.Field("remainingText", remainingText);
  v.Field("spinnerWheel", spinnerWheel);
}
