/*
 * Runs the main menu: it fills the level and shop lists from the profile, switches between tabs
 * and popups, and hands the chosen level to the game screen. Start loads the profile first,
 * because the lists, the coin text and the wheel are all derived from it. While the level list is
 * built, the button of the current level reports its rectangle back to the manager, which a
 * routine then scrolls to. Afterwards Update handles the back key, requests to open the shop and
 * the notification dot. The level buttons defined at the end share the sound and visibility
 * helpers.
 */
#include "menu/main_menu_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/ad_service_script.h"
#include "floor/game_config.h"
#include "floor/game_services.h"
#include "floor/level_data.h"
#include "floor/redirect_manager.h"
#include "floor/scene_names.h"
#include "menu/list_entry.h"
#include "menu/prize_notice.h"
#include "menu/shop.h"
#include "menu/sound_manager.h"
#include "menu/ui_extension.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/motion.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
// Needs a live sound manager, since the instance is dereferenced directly.
SCR_SoundManager& Sound() {
  return *SCR_SoundManager::Instance();
}

// An empty reference is ignored, so a scene may leave out a panel without each caller having to
// test for it.
void Show(const platform::Ref<platform::GameObject>& object, bool show) {
  if (platform::GameObject* o = object.Get()) o->SetActive(show);
}

// The due test and the countdown both read the time here, so they are judged by the same clock.
platform::DateTime Now() {
  return GameServices::Clock()->Now();
}
}  // namespace

bool FreeSpinDue() {
  const platform::DateTimeParseResult next =
      platform::ParseDateTime(SCR_PlayerProfile::NextSpinnerClock());
  // Text that does not parse as a time counts as due, and so does a time exactly equal to now.
  return !next || *next.value <= Now();
}

std::string FormatCountdown(platform::TimeSpan span) {
  // A time already past reads as nothing left; a day or more keeps its days in front.
  span = std::max(span, platform::TimeSpan{});
  // Hours() is what remains after whole days: 51 hours, 4 minutes and 5 seconds give 2 days and
  // the clock "03:04:05". That clock takes eight characters and a terminator, well within the
  // buffer.
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", span.Hours(), span.Minutes(),
                span.Seconds());
  if (span.Days() > 0)
    // The day's letter is the player's ("2d 03:04:05", "2 j 03:04:05").
    return platform::TrFormat("{0}d {1}", {std::to_string(span.Days()), clock});
  return clock;
}

void SCR_MainMenuManager::Start() {
  if (SCR_GameConfig::IS_RELEASE_VERSION) Show(cheatBtn, false);
  if (eraserInfo)
    SCR_PlayerProfile::LoadProfile(*eraserInfo, false);
  else
    Debug::LogError("SCR_MainMenuManager: no eraserInfo");
  // Paid before RefreshCoinText below, so that coins added by a leftover prize are in the first
  // balance shown.
  PayLeftoverSpinPrize(eraserInfo.get(), prizePopupObj.Get(), prizePopupText.Get(),
                       prizePopupImage.Get());
  BuildLevelList();
  BuildShopList();
  RefreshCoinText();
  OpenWheelWhenFreeSpinDue();
  // Started after BuildLevelList, which is what sets currentLevelObj, the target of the scroll.
  StartRoutine(ScrollToCurrentLevel());
  if (AdServiceScript* ads = AdServiceScript::instance.Get())
    ads->ShowBanner(AnalyticManager::game_location_menu_screen);
  Show(internetPopupObj, false);
  ShowNotiWhenHaveEraseByAds();
}

void SCR_MainMenuManager::BuildLevelList() {
  if (!levelBtnTemplate) {
    Debug::LogError("SCR_MainMenuManager: no levelBtnTemplate");
    return;
  }
  SCR_LevelData* levels = SCR_LevelData::Instance();
  for (int level = 0; level < levels->GetLevelCount(); ++level) {
    auto* button = InstantiateListEntry<SCR_LevelBtn>(
        *levelBtnTemplate, listLevelTarget.Get(),
        "SCR_MainMenuManager: the level button template has no SCR_LevelBtn");
    // The same template is used for each level, so one failure ends the loop and logs one error
    // instead of one per level.
    if (!button) return;
    button->SetButtonInfo(level);
  }
}

void SCR_MainMenuManager::BuildShopList() {
  // The entries are kept in the order of eraserInfo->erasers, because RefreshShopItem later pairs
  // the two lists by index.
  shopItemList.clear();
  if (!eraserInfo) return;
  if (!shopItemTemplate) {
    Debug::LogError("SCR_MainMenuManager: no shopItemTemplate");
    return;
  }
  for (const Eraser& eraser : eraserInfo->erasers) {
    auto* item = InstantiateListEntry<SCR_EraserShopItem>(
        *shopItemTemplate, shopScrollView.Get(),
        "SCR_MainMenuManager: the shop entry template has no SCR_EraserShopItem");
    if (!item) return;
    shopItemList.emplace_back(item);
    item->EraserInfor(eraser);
  }
}

void SCR_MainMenuManager::OpenWheelWhenFreeSpinDue() {
  const platform::DateTimeParseResult next =
      platform::ParseDateTime(SCR_PlayerProfile::NextSpinnerClock());
  // The difference may be negative when the spin is overdue; FormatCountdown turns that into
  // "00:00:00". The dashes stand for a stored time that could not be read.
  const std::string remaining =
      next ? FormatCountdown(*next.value - Now()) : std::string("--:--:--");
  Debug::Log(remaining);
  Debug::Log("Next Time free: " + SCR_PlayerProfile::NextSpinnerClock());
  MenuSpinner* wheel = spinner.Get();
  if (!wheel) Debug::LogError("SCR_MainMenuManager: no spinner");
  if (FreeSpinDue()) {
    if (wheel) wheel->PrepareSpinner(true, false);
    Debug::Log("free");
    SCR_PlayerProfile::WatchAdsSpinnerAvailable(SCR_PlayerProfile::NUMBER_WATCH_ADS);
  } else {
    if (wheel) wheel->HideSpinner();
    Debug::Log(remaining);
  }
}

platform::Routine SCR_MainMenuManager::ScrollToCurrentLevel() {
  // The level entries were created earlier in this same frame. Waiting for its end lets their
  // layout settle before the scroll position is worked out from it.
  co_await platform::EndOfFrame();
  if (platform::ScrollRect* scroll = scrollRectLevel.Get())
    SCR_UIExtension::ScrollToCeneter(*scroll, currentLevelObj.Get());
}

void SCR_MainMenuManager::Back() {
  platform::GameObject* confirm = confirmPopup ? &confirmPopup->gameObject() : nullptr;
  // One press closes at most one layer. Popups are tried first, in this order, then the settings
  // panel, the wheel and last the shop, so what lies beneath stays open until the next press.
  for (platform::GameObject* popup : {confirm, internetPopupObj.Get(), noAdsPopupUIObj.Get(),
                                      noAdsCenterUIObj.Get(), prizePopupObj.Get()}) {
    if (popup && popup->ActiveInHierarchy()) {
      Sound().PlaySfxButtonPress();
      popup->SetActive(false);
      return;
    }
  }
  // The toggle tests ActiveSelf as well, so from here it takes its hiding branch; it also plays
  // the press sound.
  if (platform::GameObject* panel = SettingUIObj.Get(); panel && panel->ActiveSelf())
    return UIShowSettingShowHide();
  if (platform::GameObject* wheel = fortuneWheelObj.Get(); wheel && wheel->ActiveInHierarchy()) {
    // A turning wheel owes its reward: it stays until it stops.
    MenuSpinner* spinner = this->spinner.Get();
    // An interactable spin button is taken to mean that the wheel is at rest.
    // ShowUIDailySpinLoadingCircle disables the same button, so the wheel also stays open during
    // that loading. The return applies in either case, which keeps the press from reaching the
    // shop tab.
    platform::Button* spin = spinner ? spinner->SpinButton() : nullptr;
    if (spinner && (!spin || spin->Interactable())) spinner->HideSpinner();
    return;
  }
  if (platform::GameObject* shop = ShopUIObj.Get(); shop && shop->ActiveInHierarchy())
    UIShowLevelTab();
}

void SCR_MainMenuManager::Update() {
  if (platform::Input::GetKeyDown(kBackKey)) Back();
  SCR_RedirectManager* redirect = SCR_RedirectManager::Instance();
  if (redirect->GetRedirectShop()) {
    Debug::Log("Check");
    UIShowShopTab();
    // Lowered at once, or the shop tab would be opened again, with its sound and tracking, on each
    // following frame.
    redirect->SetRedirectToShop(false);
  }
  // Worked out every frame, so the dot lights when a free spin falls due while the menu is open.
  // It also overrides whatever UINotiShowHide set before.
  const bool wanted = FreeSpinDue() || haveEraserBuyAds;
  if (platform::Image* dot = notiImg.Get())
    if (dot->Enabled() != wanted) dot->Enabled(wanted);
}

void SCR_MainMenuManager::LoadMainGame() {
  // Play continues where the player is: the holder may still carry a level chosen on an
  // earlier visit, which the game screen would otherwise open again.
  SCR_LevelData::Instance()->SelectedLevel(SCR_PlayerProfile::CurrentPlayerLevel());
  OpenGameScreen();
}

// The level has to be selected before this call: LoadMainGame selects the player's current one,
// SendLevelInfo the one pressed.
void SCR_MainMenuManager::OpenGameScreen() {
  Sound().PlaySfxButtonPress();
  platform::SceneManager::LoadScene(SceneNames::MainGame);
}

void SCR_MainMenuManager::ChangeCoinValue(int value) {
  SCR_PlayerProfile::GrantReward(SCR_PlayerProfile::Reward::Coins(value));
  RefreshCoinText();
}

// The label does not follow the profile by itself, so a change of coins made outside
// ChangeCoinValue needs this call to become visible.
void SCR_MainMenuManager::RefreshCoinText() {
  if (platform::Text* text = coinValue.Get())
    text->SetText(std::to_string(SCR_PlayerProfile::PlayerCoin()));
}

void SCR_MainMenuManager::SetCurrentLevelObj(platform::RectTransform* rect) {
  currentLevelObj = platform::Ref<platform::RectTransform>(rect);
}

bool SCR_MainMenuManager::CheckHasEraserBuyAds() const {
  return eraserInfo && SCR_PlayerProfile::HasUnownedAdsEraser(*eraserInfo);
}

void SCR_MainMenuManager::ShowNotiWhenHaveEraseByAds() {
  // The answer is cached because Update reads it each frame. After an eraser changes hands this
  // has to run again, or the dot goes on showing the old state.
  haveEraserBuyAds = CheckHasEraserBuyAds();
  if (platform::Image* dot = notiImg.Get())
    if (dot->Enabled() != haveEraserBuyAds) dot->Enabled(haveEraserBuyAds);
}

void SCR_MainMenuManager::ShowUIDailySpinLoadingCircle() {
  // Disabling the button blocks a second spin request and makes Back leave the wheel open.
  // HideUIDailySpinLoadingCircle must follow to undo both.
  if (MenuSpinner* wheel = spinner.Get())
    if (platform::Button* button = wheel->SpinButton()) button->Interactable(false);
  Show(dailySpinloadingObj, true);
}

void SCR_MainMenuManager::HideUIDailySpinLoadingCircle() {
  if (MenuSpinner* wheel = spinner.Get())
    if (platform::Button* button = wheel->SpinButton()) button->Interactable(true);
  Show(dailySpinloadingObj, false);
}

void SCR_MainMenuManager::ShowUICenterLoadingCircle() {
  Show(loadingCenterObj, true);
}

void SCR_MainMenuManager::HideUICenterLoadingCircle() {
  Show(loadingCenterObj, false);
}

void SCR_MainMenuManager::RefreshShopItem() {
  if (!eraserInfo) return;
  // BuildShopList may have stopped early or made nothing, so the shorter length bounds the walk.
  // With 10 erasers and 0 entries, nothing is touched.
  const size_t count = std::min(eraserInfo->erasers.size(), shopItemList.size());
  for (size_t i = 0; i < count; ++i)
    if (SCR_EraserShopItem* item = shopItemList[i].Get()) item->EraserInfor(eraserInfo->erasers[i]);
}

void SCR_MainMenuManager::UIShowShopTab() {
  Show(LevelListObj, false);
  // Back looks at this object to decide whether there is a shop tab to leave, so the two tabs have
  // to be switched together.
  Show(ShopUIObj, true);
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnShop,
                                                  AnalyticManager::game_location_menu_screen);
  Sound().PlaySfxButtonPress();
}

void SCR_MainMenuManager::UIShowLevelTab() {
  Sound().PlaySfxButtonPress();
  Show(ShopUIObj, false);
  Show(LevelListObj, true);
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnLevel,
                                                  AnalyticManager::game_location_menu_screen);
}

void SCR_MainMenuManager::UIShowBuyConfirmationPopup(const Eraser& eraser,
                                                     SCR_EraserShopItem* shopItem,
                                                     bool isAdsEraser) {
  if (SCR_BuyPopup* popup = confirmPopup.Get())
    popup->PopupInfo(eraser, shopItem, isAdsEraser);
  else
    Debug::LogError("SCR_MainMenuManager: no confirmPopup");
}

void SCR_MainMenuManager::UIShowSettingShowHide() {
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnSettingName,
                                                  AnalyticManager::game_location_menu_screen);
  Sound().PlaySfxButtonPress();
  platform::GameObject* panel = SettingUIObj.Get();
  if (!panel) return;
  if (!panel->ActiveSelf()) {
    Sound().PlayPopupSfx();
    panel->SetActive(true);
  } else {
    panel->SetActive(false);
  }
}

void SCR_MainMenuManager::ShowInternetConnectionPopup() {
  Sound().PlayNoInteretPopupSfx();
  Show(internetPopupObj, true);
}

void SCR_MainMenuManager::UINotiShowHide(bool show) {
  if (platform::Image* dot = notiImg.Get()) dot->Enabled(show);
}

void SCR_MainMenuManager::ShowNoAdsPopUp() {
  Debug::Log("ShowNoAdsPopUp");
  Show(noAdsPopupUIObj, true);
}

void SCR_MainMenuManager::ShowNoAdsPopUpCenter() {
  Show(noAdsCenterUIObj, true);
}

void SCR_MainMenuManager::Add1000Coin() {
  ChangeCoinValue(1000);
}

void SCR_MainMenuManager::PressActions(platform::ActionTable& t) {
  t.Add("LoadMainGame", [this] { LoadMainGame(); });
  t.Add("UIShowShopTab", [this] { UIShowShopTab(); });
  t.Add("UIShowLevelTab", [this] { UIShowLevelTab(); });
  t.Add("UIShowSettingShowHide", [this] { UIShowSettingShowHide(); });
  t.Add("Add1000Coin", [this] { Add1000Coin(); });
  t.Add("ShowNoAdsPopUp", [this] { ShowNoAdsPopUp(); });
  t.Add("ShowNoAdsPopUpCenter", [this] { ShowNoAdsPopUpCenter(); });
  // The two hiding actions play the press sound themselves, while the methods that show these
  // popups are silent.
  t.Add("HideNoAdsPopUp", [this] {
    Sound().PlaySfxButtonPress();
    Show(noAdsPopupUIObj, false);
  });
  t.Add("HideNoAdsPopUpCenter", [this] {
    Sound().PlaySfxButtonPress();
    Show(noAdsCenterUIObj, false);
  });
}

void SCR_MainMenuManager::Visit(platform::FieldVisitor& v) {
  // currentLevelObj, shopItemList and haveEraserBuyAds are not visited: Start works them out anew.
  Singleton<SCR_MainMenuManager>::Visit(v);
  v.Field("notiImg", notiImg);
  v.Field("listLevelTarget", listLevelTarget);
  v.Field("LevelListObj", LevelListObj);
  v.Field("ShopUIObj", ShopUIObj);
  v.Field("SettingUIObj", SettingUIObj);
  v.Field("fortuneWheelObj", fortuneWheelObj);
  v.Field("UIRewardObj", UIRewardObj);
  v.Field("topUIPanelObj", topUIPanelObj);
  v.Field("internetPopupObj", internetPopupObj);
  v.Field("cheatBtn", cheatBtn);
  v.Field("dailySpinloadingObj", dailySpinloadingObj);
  v.Field("loadingCenterObj", loadingCenterObj);
  v.Field("noAdsPopupUIObj", noAdsPopupUIObj);
  v.Field("noAdsCenterUIObj", noAdsCenterUIObj);
  v.Field("confirmPopup", confirmPopup);
  v.Field("shopScrollView", shopScrollView);
  v.Field("shopItemTemplate", shopItemTemplate);
  v.Field("levelBtnTemplate", levelBtnTemplate);
  v.Field("eraserInfo", eraserInfo);
  v.Field("spinner", spinner);
  v.Field("scrollRectLevel", scrollRectLevel);
  v.Field("coinValue", coinValue);
  v.Field("prizePopupObj", prizePopupObj);
  v.Field("prizePopupText", prizePopupText);
  v.Field("prizePopupImage", prizePopupImage);
}

// ---- level button -------------------------------------------------------------------------

void SCR_LevelBtn::Awake() {
  // Both must be found before SetButtonInfo runs, since Apply skips an empty reference and would
  // leave the template's look in place.
  objButton = platform::Ref<platform::Button>(gameObject().GetComponent<platform::Button>());
  objImage = platform::Ref<platform::Image>(gameObject().GetComponent<platform::Image>());
}

void SCR_LevelBtn::SetButtonInfo(int level) {
  levelNumber = level;
  // The current level is tested first because it can also meet the locked condition below. With
  // the current and the unlocked level both 5, level 4 shows as solved, 5 as current and 6 as
  // locked.
  if (level == SCR_PlayerProfile::CurrentPlayerLevel()) {
    SetLevelCurrent();
    SCR_MainMenuManager::Instance()->SetCurrentLevelObj(
        dynamic_cast<platform::RectTransform*>(&transform()));
  } else if (level >= SCR_PlayerProfile::PlayerUnlockedLevel()) {
    SetLevelLocked();
  } else {
    // The furthest level reached only moves on when the one before it is solved, so every
    // level short of it has been solved at least once.
    SetLevelSolved();
  }
}

// Every look of the button goes through here and sets all of its parts, so nothing from an earlier
// state or from the template is left behind.
void SCR_LevelBtn::Apply(bool interactable, const platform::AssetHandle<platform::Sprite>& sprite,
                         bool showNumber, bool bounce, bool solved) {
  if (platform::Button* button = objButton.Get()) button->Interactable(interactable);
  // The current level's badge bounces gently (its template's pulse, off for the others).
  if (auto* pulse = GetComponent<platform::Pulse>(); pulse && pulse->Enabled() != bounce)
    pulse->Enabled(bounce);
  if (platform::Image* image = objImage.Get()) image->SetSprite(sprite);
  // Levels count from 0 but are shown from 1, so level 0 reads "1". Without a number the text is
  // emptied, which removes the template's own.
  if (platform::Text* text = textLevel.Get())
    text->SetText(showNumber ? std::to_string(levelNumber + 1) : std::string());
  Show(solvedMark, solved);
}

void SCR_LevelBtn::SetLevelLocked() {
  Apply(false, lockedLevelSprite, false, false);
}

void SCR_LevelBtn::SetLevelCurrent() {
  Apply(true, currentLeveSprite, true, true);
}

void SCR_LevelBtn::SetLevelUnlock() {
  Apply(true, unlockedLevelSprite, true, false);
}

void SCR_LevelBtn::SetLevelSolved() {
  // Differs from SetLevelUnlock only in showing the solved mark.
  Apply(true, unlockedLevelSprite, true, false, true);
}

void SCR_LevelBtn::SendLevelInfo() {
  Sound().PlaySfxButtonPress();
  AnalyticManager::GetInstance().TrackLevelClick(
      levelNumber, SCR_PlayerProfile::CurrentPlayerLevel(), AnalyticManager::game_location_level);
  // Selected before the scene is loaded, because the game screen opens the level held there.
  SCR_LevelData::Instance()->SelectedLevel(levelNumber);
  SCR_MainMenuManager::Instance()->OpenGameScreen();
}

void SCR_LevelBtn::PressActions(platform::ActionTable& t) {
  t.Add("SendLevelInfo", [this] { SendLevelInfo(); });
}

void SCR_LevelBtn::Visit(platform::FieldVisitor& v) {
  // levelNumber is not visited; it comes from SetButtonInfo each time the list is built.
  Behaviour::Visit(v);
  v.Field("textLevel", textLevel);
  v.Field("solvedMark", solvedMark);
  v.Field("unlockedLevelSprite", unlockedLevelSprite);
  v.Field("currentLeveSprite", currentLeveSprite);
  v.Field("lockedLevelSprite", lockedLevelSprite);
}
