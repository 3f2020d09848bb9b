#pragma once
// The game screen controller ("SCN_MainGame"): loads the profile, creates the level to play,
// reads the pointer every frame and drives the level controller with touch down, drag and up,
// turns the verdict into sounds, completion, the level index's advance and the level's coins,
// and moves on through the next-level button and an interstitial. It also carries the
// operations behind the screen's buttons, panels and popups (press actions named as the
// operations below).
//
// Frame order: the game screen runs at execution order 0, before the level objects (10), the
// meters (50) and the cards (100), so a lift raised here is judged in the same frame. Every
// press and lift of the primary pointer goes through Update; the scratch tracker sees the
// same input snapshot because the engine takes it once per frame before any Update.

#include <memory>
#include <string>

#include "floor/game_screen_context.h"
#include "floor/levels_asset.h"
#include "floor/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/action_event.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class SCR_Level;

class SCR_GameManager : public Singleton<SCR_GameManager, GameScreenContext>,
                        public platform::NamedActions {
 public:
  std::shared_ptr<SCR_LevelsAsset> levelsAsset;
  platform::Ref<platform::GameObject> cheatCanvas;
  platform::Ref<platform::GameObject> cheatBtn;
  platform::Ref<platform::GameObject> eraserSelectPanel;
  platform::Ref<platform::GameObject> settingPanel;
  platform::Ref<platform::GameObject> internetPopupObj;
  platform::Ref<platform::GameObject> loadingCircleUIObj;
  /// Shown while the level to play is on its way (the page fetches it): a circle over a dim
  /// that leaves the top bar (home, settings) pressable.
  platform::Ref<platform::GameObject> levelWaitingObj;
  /// The word in it when the level has not come after waitingLineSeconds of frame time (the
  /// page cannot fetch it: no network).
  platform::Ref<platform::GameObject> waitingLine;
  float waitingLineSeconds = 4;
  platform::Ref<platform::GameObject> noAdsPopupUIObj;
  /// The short popup that shows a wheel prize left from a spin that did not end (the game was
  /// killed or closed while the wheel turned), paid at the start; its text and its picture.
  platform::Ref<platform::GameObject> prizePopupObj;
  platform::Ref<platform::Text> prizePopupText;
  platform::Ref<platform::Image> prizePopupImage;
  /// Shown once when the last level of the list is solved, before the first comes back;
  /// its text is `finishedAllText` with the number of levels in place of "{0}".
  platform::Ref<platform::GameObject> finishedAllPopupObj;
  platform::Ref<platform::Text> finishedAllPopupText;
  std::string finishedAllText = platform::TrLater("You finished all {0} levels!");
  platform::Ref<platform::GameObject> HintBtn;
  platform::Ref<platform::GameObject> NextLevelBtn;
  /// The eraser picker's button: hidden with the rest of the bottom bar while a level is awaited.
  platform::Ref<platform::GameObject> EraserBtn;
  platform::Ref<platform::InputField> levelInputField;
  platform::Ref<platform::Text> LevelName;
  platform::Ref<platform::Text> Question;
  platform::Ref<platform::Text> coinTxt;
  platform::Ref<platform::Image> notiImg;
  /// The board the level's picture sits on: it shakes with the level at a wrong stroke.
  platform::Ref<platform::Transform> pictureBoard;
  /// Marks flashed over the picture (shown, they go by themselves), inside the board: a tick
  /// where the stroke ended when the level is solved, or on the part a lift found while others
  /// remain; a cross where a wrong stroke ended.
  platform::Ref<platform::GameObject> rightFeedback;
  platform::Ref<platform::GameObject> wrongFeedback;
  /// The tip shown with the mark, the first kRubTipShows times on a visit to the screen, when
  /// a right part was rubbed but not far enough and got its cover back.
  platform::Ref<platform::GameObject> rubTip;
  static constexpr int kRubTipShows = 3;
  /// Coins for a completed level.
  int coinPerLevel = 50;
  /// A stroke is in progress (the press went to the level).
  bool isPlaying = false;
  /// Play the test level leveTest instead of the list.
  bool isDebug = false;
  std::shared_ptr<platform::Template> leveTest;

  // The loop (Part of the screen's life).
  void Start() override;
  void Update() override;

  /// Replaces the level on screen by the one at the current index.
  void NextLevel();
  /// Lowers the index by one when above 0; the level on screen stays.
  void PreviousLevel();
  /// Cheat panel: the field's number becomes the index and its level is shown. A field that
  /// is not a whole number shows "failed" and sets the index to 0; a number outside the level
  /// list shows "failed" and changes nothing. The level on screen stays in both cases.
  void ChangeLevel();
  /// The next-level button.
  void ProcessToNextLevelButton();
  /// The home button; also the eraser picker's shop link.
  void LoadMainMenu() override;
  /// The back key (Esc): closes the open popup or panel, else goes to the menu.
  void Back();
  static constexpr const char* kBackKey = "escape";
  /// Cheat panel: wipes the whole settings store.
  void Reset();
  /// Empties the level list and returns it.
  std::shared_ptr<SCR_LevelsAsset> CreateNewLevelList();

  // Actions of the screen's buttons and popups.
  void HintButtonClick();
  void UseHint();
  void hanldeLoadAdsFail();
  void ShowUILoadingCircleHint();
  void HideUILoadingCircleHint();
  void ShowNoAdsPopUp();
  void ShowInternetConnectionPopup();
  void RemoveAdsButtonClick();
  void UIShowHideEraserSelect() override;
  void UISettignButton();
  void ShowHideCheat();
  void CheatCompleteLevel();
  bool CheckHasEraserBuyAds() const;
  void ShowNotiWhenHaveEraseByAds();
  void UINotiShowHide(bool showNoti);
  void ShowParticleCompleteLevel();
  void PlayAnimCompletePart(bool completePart);

  /// The level controller of the level on screen (null when none).
  SCR_Level* LevelInPlay() const;
  /// The instantiated level template on screen.
  platform::GameObject* CurrentLevelObject() const { return currentLevelObj.Get(); }

  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void CreateLevel();
  /// Instantiates entry currentIndexLevel, switches its input off and shows its texts.
  [[nodiscard]] bool InstantiateLevel();
  void PrepareNextLevelUI(bool isPlayingGame);
  void PlayGameUI();
  /// The screen while the level to play is on its way: the circle over a dim, and nothing of a
  /// level (no question, no hint, eraser or next) that could be pressed or read as if it were
  /// there.
  void ShowWaitingForLevel();
  void UpdateNotificationDot();
  void ReadPointer(SCR_Level& level);
  void CompleteLevel(SCR_Level& level);
  int LevelCount() const;
  void ShowCoins();
  void ShakePicture();
  /// The one-time popup after the last level; lowers finishedAllLevels.
  void ShowFinishedAllLevels();
  /// Shows the tick (right) or the cross at a screen point, moved inside the board.
  void FlashFeedback(bool right, platform::Vector2 screen);
  /// Turns the lift's summary into what the player sees and hears when parts remain.
  void TellLift(SCR_Level& level, platform::Vector2 liftPoint);
  /// Places an interface mark centred on a screen point, kept inside the board (and the
  /// screen); returns the centre it got, in screen pixels.
  platform::Vector2 PlaceInsideBoard(platform::GameObject& mark, platform::Vector2 screen);

  platform::Ref<platform::GameObject> currentLevelObj;
  platform::Ref<SCR_Level> currenLeveLScript;
  bool haveEraserBuyAds = false;
  platform::RoutineHandle pictureShake;
  int rubTipsShown = 0;
  /// The lift just solved the last level of the list (the index went back to the first).
  bool finishedAllLevels = false;
  /// The level after the one just instantiated is read on the next frame, not in this one.
  bool prepareNextLevel = false;
  /// The level to play is still being fetched (the page): it is instantiated once it is here.
  bool waitingForLevel = false;
  float waitedSeconds = 0;
};

/// On the screen's interface elements: a press that lands on one is not a stroke.
class SCR_UIHandler : public platform::Behaviour,
                      public platform::PointerDownHandler,
                      public platform::PointerUpHandler {
 public:
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
};
