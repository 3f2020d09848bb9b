#pragma once
// The main menu screen "SCN_MainMenu": the level list, the eraser shop, the settings panel and
// the daily reward wheel, with the coin total and the notification dot.
//
// Before its first frame the manager loads the profile, makes one level button per level and
// one shop entry per catalogue eraser, shows the coins, opens the wheel by itself when the free
// spin is due (a next-spin time that is not a date-time text counts as due, and the spin then
// writes a valid one), starts the banner and scrolls the level list to the current level at the
// end of the frame. Each frame it opens the shop when the game screen's eraser picker asked
// for it, and keeps the dot up to date. The shop and the wheel call it to change coins and to
// show loading circles and popups.
//
// Press actions: "LoadMainGame", "UIShowShopTab", "UIShowLevelTab", "UIShowSettingShowHide",
// "Add1000Coin", "ShowNoAdsPopUp", "ShowNoAdsPopUpCenter", plus "HideNoAdsPopUp" and
// "HideNoAdsPopUpCenter" for the layout's close buttons.

#include <memory>
#include <string>
#include <vector>

#include "floor/eraser.h"
#include "floor/singleton.h"
#include "menu/menu_spinner.h"
#include "platform/engine/template.h"
#include "platform/services/date_time.h"
#include "platform/ui/action_event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

class SCR_EraserShopItem;
class SCR_BuyPopup;

/// Whether the free spin is due now: the stored next-spin time is not later than now (a profile
/// that never spun reads the moment it was loaded, which is due), or it is not a date-time text.
bool FreeSpinDue();
/// "hh:mm:ss" of a span (each at least two digits), with its whole days in front ("2d 03:04:05")
/// when a day or more is left; a negative span reads "00:00:00".
std::string FormatCountdown(platform::TimeSpan span);

class SCR_MainMenuManager : public Singleton<SCR_MainMenuManager>, public platform::NamedActions {
 public:
  platform::Ref<platform::Image> notiImg;
  platform::Ref<platform::Transform> listLevelTarget;
  platform::Ref<platform::GameObject> LevelListObj;
  platform::Ref<platform::GameObject> ShopUIObj;
  platform::Ref<platform::GameObject> SettingUIObj;
  platform::Ref<platform::GameObject> fortuneWheelObj;
  platform::Ref<platform::GameObject> UIRewardObj;
  platform::Ref<platform::GameObject> topUIPanelObj;
  platform::Ref<platform::GameObject> internetPopupObj;
  platform::Ref<platform::GameObject> cheatBtn;
  platform::Ref<platform::GameObject> dailySpinloadingObj;
  platform::Ref<platform::GameObject> loadingCenterObj;
  platform::Ref<platform::GameObject> noAdsPopupUIObj;
  platform::Ref<platform::GameObject> noAdsCenterUIObj;
  platform::Ref<SCR_BuyPopup> confirmPopup;
  platform::Ref<platform::Transform> shopScrollView;
  std::shared_ptr<platform::Template> shopItemTemplate;
  std::shared_ptr<platform::Template> levelBtnTemplate;
  std::shared_ptr<SCR_EraserInfo> eraserInfo;
  platform::Ref<MenuSpinner> spinner;
  platform::Ref<platform::ScrollRect> scrollRectLevel;
  platform::Ref<platform::Text> coinValue;
  /// The short popup that shows a wheel prize left from a spin the menu did not see end (a
  /// kill, or the menu left while the wheel turned), paid at the start; its text and its picture.
  platform::Ref<platform::GameObject> prizePopupObj;
  platform::Ref<platform::Text> prizePopupText;
  platform::Ref<platform::Image> prizePopupImage;

  /// The play button: stores the profile's current level as the chosen one, then
  /// OpenGameScreen().
  void LoadMainGame();
  /// Button sound, then loads the game screen on the level the holder carries.
  void OpenGameScreen();
  /// Adds value to the coins (negative spends) and redraws the total.
  void ChangeCoinValue(int value);
  /// Redraws the coin total from the profile.
  void RefreshCoinText();
  /// Registers the current level's button for the scroll.
  void SetCurrentLevelObj(platform::RectTransform* rect);
  /// The current level's button (null before it registered).
  platform::RectTransform* CurrentLevelObj() const { return currentLevelObj.Get(); }
  /// Whether some advertisement eraser of the catalogue is not owned yet.
  bool CheckHasEraserBuyAds() const;
  /// Re-reads CheckHasEraserBuyAds and puts the dot in step with it.
  void ShowNotiWhenHaveEraseByAds();
  void ShowUIDailySpinLoadingCircle();
  void HideUIDailySpinLoadingCircle();
  void ShowUICenterLoadingCircle();
  void HideUICenterLoadingCircle();
  /// Re-applies every catalogue entry to its shop entry.
  void RefreshShopItem();
  void UIShowShopTab();
  void UIShowLevelTab();
  void UIShowBuyConfirmationPopup(const Eraser& eraser, SCR_EraserShopItem* shopItem,
                                  bool isAdsEraser);
  void UIShowSettingShowHide();
  void ShowInternetConnectionPopup();
  void UINotiShowHide(bool show);
  void ShowNoAdsPopUp();
  void ShowNoAdsPopUpCenter();
  void Add1000Coin();
  /// The shop entries, entry i showing catalogue entry i.
  const std::vector<platform::Ref<SCR_EraserShopItem>>& ShopItems() const { return shopItemList; }

  /// The back key (Esc): closes the topmost open popup, the settings panel, the wheel (unless
  /// it is turning) or the shop tab, one a press.
  void Back();
  static constexpr const char* kBackKey = "escape";

  void Start() override;
  void Update() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void BuildLevelList();
  void BuildShopList();
  void OpenWheelWhenFreeSpinDue();
  platform::Routine ScrollToCurrentLevel();

  platform::Ref<platform::RectTransform> currentLevelObj;
  bool isScrollLevel = false;
  bool haveEraserBuyAds = false;
  std::vector<platform::Ref<SCR_EraserShopItem>> shopItemList;
};

/// One button of the level list: current, solved, unlocked or locked, by the profile's progress.
class SCR_LevelBtn : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::Ref<platform::Text> textLevel;
  /// The tick a solved level's badge shows.
  platform::Ref<platform::GameObject> solvedMark;
  platform::AssetHandle<platform::Sprite> unlockedLevelSprite;
  platform::AssetHandle<platform::Sprite> currentLeveSprite;
  platform::AssetHandle<platform::Sprite> lockedLevelSprite;

  /// Gives the button its 0-based level and the state that level has in the profile.
  void SetButtonInfo(int level);
  /// The press: records the choice and opens the game screen on that level.
  void SendLevelInfo();
  void SetLevelLocked();
  void SetLevelCurrent();
  void SetLevelUnlock();
  /// Unlocked, with the tick: the player has been past this level.
  void SetLevelSolved();
  int LevelNumber() const { return levelNumber; }

  void Awake() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Apply(bool interactable, const platform::AssetHandle<platform::Sprite>& sprite,
             bool showNumber, bool bounce, bool solved = false);

  int levelNumber = 0;
  platform::Ref<platform::Button> objButton;
  platform::Ref<platform::Image> objImage;
};
