#include "flow/game_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_service_script.h"
#include "ads/rewarded_request.h"
#include "floor/finger_offset.h"
#include "floor/game_config.h"
#include "floor/game_services.h"
#include "floor/level_data.h"
#include "floor/scene_names.h"
#include "level/erase_modifier.h"
#include "level/level.h"
#include "menu/player_erasers.h"
#include "menu/prize_notice.h"
#include "menu/sound_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "profile/player_profile.h"
#include "scratch/scratch_card.h"
#include "telemetry/analytic_manager.h"

namespace {
namespace Debug = platform::Debug;

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}
bool Shown(const platform::Ref<platform::GameObject>& object) {
  const platform::GameObject* o = object.Get();
  return o && o->ActiveInHierarchy();
}
SCR_SoundManager& Sound() {
  return *SCR_SoundManager::Instance();
}
AdServiceScript* Ads() {
  AdServiceScript* ads = AdServiceScript::instance.Get();
  if (!ads) Debug::LogError("SCR_GameManager: no ads manager is running");
  return ads;
}
void TrackButton(const std::string& name) {
  AnalyticManager::GetInstance().TrackButtonClick(name, AnalyticManager::game_location_main_screen);
}

/// The size of an interface element on screen at rest (a mark popping in is drawn smaller for
// a moment; its place is judged by its full size).
platform::Vector2 ScreenSizeOf(const platform::GameObject* element) {
  const auto* rect = element ? element->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return {};
  const platform::Vector2 size = rect->GetRect().Size();
  const platform::Transform* parent = rect->Parent();
  const platform::Vector3 scale = parent ? parent->LossyScale() : platform::Vector3::One();
  return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}
// The centre of an interface element on screen.
platform::Vector2 ScreenCentreOf(const platform::GameObject& element) {
  const auto* rect = element.GetComponent<platform::RectTransform>();
  if (!rect) return {};
  const platform::Vector3 centre =
      rect->TransformPoint({rect->GetRect().Center().x, rect->GetRect().Center().y, 0});
  return {centre.x, centre.y};
}
// Marks keep this far inside the board's border, in the canvas's reference pixels.
constexpr float kMargin = 12;

// A decimal whole number as a field holds it: blanks around it, an optional sign.
std::optional<int> ParseWholeNumber(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  if (begin < end && text[begin] == '+') ++begin;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}
}  // namespace

int SCR_GameManager::LevelCount() const {
  return levelsAsset ? static_cast<int>(levelsAsset->levelList.size()) : 0;
}

SCR_Level* SCR_GameManager::LevelInPlay() const {
  return currenLeveLScript.Get();
}

void SCR_GameManager::ShowCoins() {
  if (platform::Text* text = coinTxt.Get())
    text->SetText(std::to_string(SCR_PlayerProfile::PlayerCoin()));
}

void SCR_GameManager::Start() {
  if (SCR_GameConfig::IS_RELEASE_VERSION) {
    Show(cheatBtn, false);
    Show(cheatCanvas, false);
  }
  SCR_PlayerProfile::LoadProfile(eraserInfo ? *eraserInfo : SCR_EraserInfo{}, false);
  PayLeftoverSpinPrize(eraserInfo.get(), prizePopupObj.Get(), prizePopupText.Get(),
                       prizePopupImage.Get());
  currentIndexLevel = SCR_LevelData::created && SCR_LevelData::Instance()
                          ? SCR_LevelData::Instance()->SelectedLevel()
                          : SCR_PlayerProfile::CurrentPlayerLevel();
  PrepareNextLevelUI(false);
  if (isDebug && leveTest) {
    if (platform::GameObject* made = platform::Engine::Current().Instantiate(*leveTest)) {
      currentLevelObj = made;
      currenLeveLScript = made->GetComponent<SCR_Level>();
      if (SCR_Level* level = currenLeveLScript.Get()) {
        if (level->cardInput) level->cardInput->InputEnabled = false;
        if (platform::Text* label = LevelName.Get()) level->ShowName(*label);
        if (Question) Question->SetText(level->question);
      }
    }
  } else {
    CreateLevel();
  }
  ShowCoins();
  Show(internetPopupObj, false);
  ShowNotiWhenHaveEraseByAds();
}

bool SCR_GameManager::InstantiateLevel() {
  const int count = LevelCount();
  if (currentIndexLevel < 0 || currentIndexLevel >= count) {
    // A stored index past the list (a shorter list than the one it was saved with) would
    // leave the screen without a level for good; the first level is played instead.
    Debug::LogError("SCR_GameManager: no level at index " + std::to_string(currentIndexLevel) +
                    "; the list holds " + std::to_string(count) +
                    (count > 0 ? "; playing the first level" : ""));
    if (count == 0) return false;
    currentIndexLevel = 0;
  }
  if (!levelsAsset->Ready(currentIndexLevel)) {
    // The page is still fetching the level's files: it comes in with them (Update).
    ShowWaitingForLevel();
    return false;
  }
  std::string error;
  const auto entry = levelsAsset->Level(currentIndexLevel, error);
  if (!entry) {
    // A level file that cannot be read leaves the screen without a level, as an empty template
    // does; the error names the file.
    Debug::LogError("SCR_GameManager: level " + std::to_string(currentIndexLevel + 1) + ": " +
                    error);
    return false;
  }
  // Only the level in play and the one after it stay read; the one left behind is given back.
  const int next = currentIndexLevel + 1 < count ? currentIndexLevel + 1 : 0;
  levelsAsset->KeepOnly(currentIndexLevel, next);
  prepareNextLevel = true;
  platform::GameObject* made = platform::Engine::Current().Instantiate(*entry);
  currentLevelObj = made;
  currenLeveLScript = made ? made->GetComponent<SCR_Level>() : nullptr;
  SCR_Level* level = currenLeveLScript.Get();
  if (!level) {
    Debug::LogError("SCR_GameManager: level " + std::to_string(currentIndexLevel) +
                    " has no SCR_Level at its root");
    return false;
  }
  if (level->cardInput) level->cardInput->InputEnabled = false;
  if (platform::Text* label = LevelName.Get()) level->ShowName(*label);
  if (Question) Question->SetText(level->question);
  return true;
}

void SCR_GameManager::CreateLevel() {
  if (!InstantiateLevel()) return;
  AnalyticManager::GetInstance().TrackGameStageStartEvent(currentIndexLevel + 1,
                                                          SCR_PlayerProfile::TryNumber());
}

void SCR_GameManager::NextLevel() {
  if (platform::GameObject* old = currentLevelObj.Get()) platform::Destroy(old);
  currentLevelObj = nullptr;
  currenLeveLScript = nullptr;
  isPlaying = false;
  if (InstantiateLevel())
    AnalyticManager::GetInstance().TrackGameStageStartEvent(currentIndexLevel + 1, 0);
  wasUseHint = false;
  PlayGameUI();
  if (AdServiceScript* ads = Ads()) ads->ShowBanner(AnalyticManager::game_location_main_screen);
}

void SCR_GameManager::PreviousLevel() {
  if (currentIndexLevel > 0) --currentIndexLevel;
}

void SCR_GameManager::ChangeLevel() {
  platform::InputField* field = levelInputField.Get();
  if (!field) {
    Debug::LogError("SCR_GameManager.ChangeLevel: no levelInputField");
    return;
  }
  const std::optional<int> number = ParseWholeNumber(field->GetText());
  if (!number) {
    field->SetText("failed");
    currentIndexLevel = 0;
    return;
  }
  if (*number < 0 || *number >= LevelCount()) {
    // Outside the list: nothing to show, so the level on screen and its index stay.
    field->SetText("failed");
    return;
  }
  currentIndexLevel = *number;
  NextLevel();
}

void SCR_GameManager::Back() {
  // The popups over the panels first (closed as their own close buttons do), then the panels
  // (through their toggles, which also let the surfaces run again).
  for (const platform::Ref<platform::GameObject>* popup :
       {&internetPopupObj, &noAdsPopupUIObj, &prizePopupObj, &finishedAllPopupObj}) {
    if (Shown(*popup)) {
      Sound().PlaySfxButtonPress();
      Show(*popup, false);
      return;
    }
  }
  if (Shown(settingPanel)) return UISettignButton();
  if (Shown(eraserSelectPanel)) return UIShowHideEraserSelect();
  LoadMainMenu();
}

void SCR_GameManager::Update() {
  if (waitingForLevel && levelsAsset && levelsAsset->Ready(currentIndexLevel)) {
    waitingForLevel = false;
    Show(waitingLine, false);
    Show(levelWaitingObj, false);
    Show(EraserBtn, true);
    CreateLevel();
  } else if (waitingForLevel) {
    // Unscaled: a paused screen (settings open) still waits in the player's time.
    waitedSeconds += platform::Time::UnscaledDeltaTime();
    if (waitedSeconds >= waitingLineSeconds && !Shown(waitingLine)) Show(waitingLine, true);
  }
  if (prepareNextLevel && levelsAsset) {
    const int next = currentIndexLevel + 1 < LevelCount() ? currentIndexLevel + 1 : 0;
    prepareNextLevel = !levelsAsset->Prepare(next);  // again next frame while it is fetched
  }
  UpdateNotificationDot();
  if (platform::Input::GetKeyDown(kBackKey)) {
    Back();
    return;
  }
  SCR_Level* level = currenLeveLScript.Get();
  if (level) {
    if (!level->isFinishedLevel && !Shown(HintBtn))
      PlayGameUI();
    else if (level->isFinishedLevel && !Shown(NextLevelBtn)) {
      PrepareNextLevelUI(true);
      if (finishedAllLevels) ShowFinishedAllLevels();
    }
  }
  if (!currentLevelObj.Get() || !level || Shown(loadingCircleUIObj)) return;
  // The test eraser is a developer's key: a release build does not answer it.
  if (!SCR_GameConfig::IS_RELEASE_VERSION && platform::Input::GetKeyDown("space"))
    SCR_EraseModifier::Instance()->ChangeEraser(TypeEraser::TEST, *level);
  if (Shown(HintBtn) && wasUseHint) Show(HintBtn, false);
  ReadPointer(*level);
}

void SCR_GameManager::ReadPointer(SCR_Level& level) {
  if (platform::Input::GetMouseButtonDown(0) && !isClickOnUI && !level.isFinishedLevel) {
    level.TouchDown();
    if (level.cardInput) level.cardInput->InputEnabled = true;
    isPlaying = true;
    Debug::Log("Mouse Down Play");
  }
  if (platform::Input::GetMouseButton(0) && isPlaying) {
    Sound().PlayErasing();
    level.TouchDrag();
    Debug::Log("Touch drag");
  }
  if (platform::Input::GetMouseButtonUp(0) && isPlaying) {
    Sound().PauseErasing();
    // Where the eraser was when the finger lifted: the marks go there.
    const platform::Vector2 liftPoint = ErasePointOnScreen(platform::Input::MousePosition());
    level.TouchUp();
    if (level.results.maskComplete() != 0) {
      TellLift(level, liftPoint);
      level.ReloadLevel();
    } else {
      CompleteLevel(level);
      FlashFeedback(true, liftPoint);
    }
    isPlaying = false;
    if (level.cardInput) level.cardInput->InputEnabled = false;
  }
}

void SCR_GameManager::CompleteLevel(SCR_Level& level) {
  Debug::Log("Complete");
  Sound().PlaySfxWinSound();
  level.ShowCompleteLevel();
  int next = currentIndexLevel + 1;
  if (next >= LevelCount()) next = 0;
  finishedAllLevels = next == 0;
  currentIndexLevel = next;
  if (next != SCR_PlayerProfile::CurrentPlayerLevel())
    Debug::Log(" new CurrentPlayerLevel " + std::to_string(next));
  // The level's coins go when the advanced index meets the furthest level reached (raised
  // first): the furthest level and the one before it pay, an earlier one does not. The index,
  // the furthest level and the coins are stored together, so a kill keeps all or none.
  const int furthest = std::max(SCR_PlayerProfile::PlayerUnlockedLevel(), next);
  SCR_PlayerProfile::PayLevel(next, furthest, next == furthest ? coinPerLevel : 0);
}

void SCR_GameManager::ShowFinishedAllLevels() {
  finishedAllLevels = false;
  platform::GameObject* popup = finishedAllPopupObj.Get();
  if (!popup) return;
  if (platform::Text* label = finishedAllPopupText.Get())
    label->SetText(finishedAllText, {std::to_string(LevelCount())});
  Sound().PlayPopupSfx();
  popup->SetActive(true);
}

void SCR_GameManager::ShakePicture() {
  // Sideways, three swings in 0.3 s, about a tenth of a unit (a finger's width is one): the
  // board and the level's picture move as one, the interface stays, and both end exactly
  // where they were. A stroke lifted while the picture still shakes adds no second shake.
  constexpr float kSeconds = 0.3f, kAmplitude = 0.12f;
  constexpr int kSwings = 3;
  if (pictureShake.IsRunning()) return;
  std::vector<std::pair<platform::Ref<platform::Transform>, platform::Vector3>> shaken;
  for (platform::Transform* t :
       {pictureBoard.Get(), currentLevelObj ? &currentLevelObj->transform() : nullptr})
    if (t) shaken.emplace_back(t, t->LocalPosition());
  if (shaken.empty()) return;
  pictureShake = StartRoutine(platform::Tween(kSeconds, [shaken](float t) {
    const platform::Vector3 offset{kAmplitude * platform::Wobble(t, kSwings), 0, 0};
    for (const auto& [ref, rest] : shaken)
      if (platform::Transform* moved = ref.Get())
        moved->LocalPosition(t >= 1 ? rest : rest + offset);
  }));
}

void SCR_GameManager::TellLift(SCR_Level& level, platform::Vector2 liftPoint) {
  const LiftSummary& lift = level.LastLift();
  platform::Camera* camera = platform::Camera::Main();
  if (!lift.found.empty() && camera) {
    // A right answer with more to find: said as right, on the part that was found.
    const platform::Vector3 part = camera->WorldToScreenPoint(lift.found.back());
    Sound().PlaySfxPartFound();
    FlashFeedback(true, {part.x, part.y});
  } else {
    Sound().PlaySfxWRong();
    ShakePicture();
    FlashFeedback(false, liftPoint);
  }
  platform::GameObject* tip = rubTip.Get();
  if (!tip || !lift.rightPartShort || rubTipsShown >= kRubTipShows) return;
  ++rubTipsShown;
  // Under the mark, or above it when the mark sits low on the board.
  platform::GameObject* mark = (lift.found.empty() ? wrongFeedback : rightFeedback).Get();
  const platform::Vector2 markCentre = mark ? ScreenCentreOf(*mark) : liftPoint;
  const float gap = (ScreenSizeOf(mark) + ScreenSizeOf(tip)).y / 2;
  const platform::Vector2 below{markCentre.x, markCentre.y - gap};
  tip->SetActive(false);
  if (PlaceInsideBoard(*tip, below).y > below.y + 1)
    PlaceInsideBoard(*tip, {markCentre.x, markCentre.y + gap});
  tip->SetActive(true);
}

void SCR_GameManager::FlashFeedback(bool right, platform::Vector2 screen) {
  // Shown again from the start when it is still up; the other mark gives way.
  if (platform::GameObject* other = (right ? wrongFeedback : rightFeedback).Get())
    other->SetActive(false);
  if (platform::GameObject* mark = (right ? rightFeedback : wrongFeedback).Get()) {
    mark->SetActive(false);
    PlaceInsideBoard(*mark, screen);
    mark->SetActive(true);
  }
}

platform::Vector2 SCR_GameManager::PlaceInsideBoard(platform::GameObject& mark,
                                                    platform::Vector2 screen) {
  auto* rect = mark.GetComponent<platform::RectTransform>();
  auto* parent = rect ? dynamic_cast<platform::RectTransform*>(rect->Parent()) : nullptr;
  if (!rect || !parent) return screen;
  // The box the mark's centre may take, in screen pixels: the board (else the screen), a
  // margin in from its border, less half the mark's size on each side.
  const platform::Vector3 scale = parent->LossyScale();
  const platform::Vector2 half =
      ScreenSizeOf(&mark) / 2 +
      platform::Vector2{kMargin * std::abs(scale.x), kMargin * std::abs(scale.y)};
  const float halfW = half.x, halfH = half.y;
  platform::Vector2 low{0, 0};
  platform::Vector2 high{static_cast<float>(platform::Screen::Width()),
                         static_cast<float>(platform::Screen::Height())};
  const platform::Camera* camera = platform::Camera::Main();
  const platform::Transform* board = pictureBoard.Get();
  const auto* sprite =
      board ? board->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
  if (camera && sprite) {
    const platform::Bounds box = sprite->WorldBounds();
    const platform::Vector3 a = camera->WorldToScreenPoint(box.Min());
    const platform::Vector3 b = camera->WorldToScreenPoint(box.Max());
    low = {std::max(low.x, std::min(a.x, b.x)), std::max(low.y, std::min(a.y, b.y))};
    high = {std::min(high.x, std::max(a.x, b.x)), std::min(high.y, std::max(a.y, b.y))};
  }
  auto clamp = [](float v, float lo, float hi) {
    return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi);
  };
  const platform::Vector2 centre{clamp(screen.x, low.x + halfW, high.x - halfW),
                                 clamp(screen.y, low.y + halfH, high.y - halfH)};
  // Centred anchors: the anchored position is the offset from the parent's centre.
  platform::Vector2 local;
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, centre, nullptr,
                                                                          local))
    return screen;
  rect->AnchorMin({0.5f, 0.5f});
  rect->AnchorMax({0.5f, 0.5f});
  rect->Pivot({0.5f, 0.5f});
  rect->AnchoredPosition(local - parent->GetRect().Center());
  return centre;
}

void SCR_GameManager::UpdateNotificationDot() {
  platform::Image* dot = notiImg.Get();
  if (!dot) return;
  const auto clock = SCR_PlayerProfile::NextSpinnerClockTime();
  const bool due = (clock && *clock < GameServices::Clock()->Now()) || haveEraserBuyAds;
  if (dot->Enabled() != due) dot->Enabled(due);
}

void SCR_GameManager::PrepareNextLevelUI(bool isPlayingGame) {
  // The coins were paid with the completion; the balance shows them from the first frame of
  // the finished level.
  if (isPlayingGame) ShowCoins();
  Show(NextLevelBtn, true);
  Show(HintBtn, false);
}

void SCR_GameManager::PlayGameUI() {
  Show(NextLevelBtn, false);
  Show(HintBtn, !waitingForLevel);
}

void SCR_GameManager::ShowWaitingForLevel() {
  if (!waitingForLevel) waitedSeconds = 0;
  waitingForLevel = true;
  Show(NextLevelBtn, false);
  Show(HintBtn, false);
  Show(EraserBtn, false);
  if (platform::Text* question = Question.Get()) question->SetText("");
  Show(levelWaitingObj, true);
}

void SCR_GameManager::ProcessToNextLevelButton() {
  TrackButton(AnalyticManager::btnNextName);
  Sound().PlaySfxButtonPress();
  SCR_Level* level = currenLeveLScript.Get();
  if (!level || !level->isFinishedLevel) return;
  AdServiceScript* ads = Ads();
  if (!ads) {
    NextLevel();  // no manager to show an interstitial: move on at once, as it would
    return;
  }
  ads->RequestAds();
  platform::Ref<SCR_GameManager> self = this;
  ads->ShowInterstitialAds(
      nullptr,
      [self] {
        if (SCR_GameManager* screen = self.Get()) screen->NextLevel();
      },
      AnalyticManager::game_location_main_screen);
}

void SCR_GameManager::LoadMainMenu() {
  Sound().PlaySfxButtonPress();
  platform::SceneManager::LoadScene(SceneNames::MainMenu);
  TrackButton(AnalyticManager::btnHomeName);
}

void SCR_GameManager::Reset() {
  // A store that cannot be cleared logs it and keeps it as its SaveProblem for the save notice.
  static_cast<void>(GameServices::Settings()->DeleteAll());
}

std::shared_ptr<SCR_LevelsAsset> SCR_GameManager::CreateNewLevelList() {
  if (levelsAsset && !levelsAsset->levelList.empty()) levelsAsset->levelList.clear();
  return levelsAsset;
}

void SCR_GameManager::HintButtonClick() {
  TrackButton(AnalyticManager::btnHintName);
  // Without an ads manager there is no hint to grant: the press does nothing, as it should.
  static_cast<void>(ads::RequestRewardedAd(
      *this, &AdServiceScript::handleShowRewardAds, AnalyticManager::game_location_main_screen,
      {.showLoading = [this] { ShowUILoadingCircleHint(); },
       .grant = [this] { UseHint(); },
       .hideLoading = [this] { HideUILoadingCircleHint(); },
       .showNoAd = [this] { ShowNoAdsPopUp(); },
       .showOffline = [this] { ShowInternetConnectionPopup(); }}));
}

void SCR_GameManager::UseHint() {
  Debug::Log("use hint");
  if (SCR_Level* level = currenLeveLScript.Get()) level->ShowHint();
  wasUseHint = true;
}

void SCR_GameManager::hanldeLoadAdsFail() {
  HideUILoadingCircleHint();
  ShowNoAdsPopUp();
}

void SCR_GameManager::ShowUILoadingCircleHint() {
  if (platform::GameObject* hint = HintBtn.Get())
    if (auto* button = hint->GetComponent<platform::Button>()) button->Interactable(false);
  Show(loadingCircleUIObj, true);
}

void SCR_GameManager::HideUILoadingCircleHint() {
  if (platform::GameObject* hint = HintBtn.Get())
    if (auto* button = hint->GetComponent<platform::Button>()) button->Interactable(true);
  Show(loadingCircleUIObj, false);
}

void SCR_GameManager::ShowNoAdsPopUp() {
  Show(noAdsPopupUIObj, true);
}

void SCR_GameManager::ShowInternetConnectionPopup() {
  Sound().PlayNoInteretPopupSfx();
  Show(internetPopupObj, true);
}

void SCR_GameManager::RemoveAdsButtonClick() {
  SCR_PlayerProfile::IsAdsDisable(1);
}

void SCR_GameManager::UIShowHideEraserSelect() {
  Sound().PlaySfxButtonPress();
  TrackButton(AnalyticManager::btnSelectErasersName);
  if (Shown(eraserSelectPanel)) {
    isPauseGame = false;
    Show(eraserSelectPanel, false);
    return;
  }
  isPauseGame = true;
  Show(eraserSelectPanel, true);
  if (auto* picker = dynamic_cast<SCR_PlayerErasers*>(playerErasers.Get()))
    picker->LoadEraserOwned();
}

void SCR_GameManager::UISettignButton() {
  const bool open = Shown(settingPanel);
  isPauseGame = !open;
  Show(settingPanel, !open);
}

void SCR_GameManager::ShowHideCheat() {
  const bool open = Shown(cheatCanvas);
  isPauseGame = !open;
  Show(cheatCanvas, !open);
}

void SCR_GameManager::CheatCompleteLevel() {
  if (SCR_Level* level = currenLeveLScript.Get()) {
    level->isFinishedLevel = true;
    level->ShowCompleteLevel();
    // No advance: the level pays as a completion where the index meets the furthest level.
    const int furthest = SCR_PlayerProfile::PlayerUnlockedLevel();
    SCR_PlayerProfile::PayLevel(SCR_PlayerProfile::CurrentPlayerLevel(), furthest,
                                currentIndexLevel == furthest ? coinPerLevel : 0);
  }
}

bool SCR_GameManager::CheckHasEraserBuyAds() const {
  return eraserInfo && SCR_PlayerProfile::HasUnownedAdsEraser(*eraserInfo);
}

void SCR_GameManager::ShowNotiWhenHaveEraseByAds() {
  haveEraserBuyAds = CheckHasEraserBuyAds();
  if (platform::Image* dot = notiImg.Get(); dot && dot->Enabled() != haveEraserBuyAds)
    dot->Enabled(haveEraserBuyAds);
}

void SCR_GameManager::UINotiShowHide(bool showNoti) {
  if (platform::Image* dot = notiImg.Get()) dot->Enabled(showNoti);
}

void SCR_GameManager::ShowParticleCompleteLevel() {
  if (ScreenEffects* fx = effects.Get()) fx->PlayParticleComplete();
}

void SCR_GameManager::PlayAnimCompletePart(bool completePart) {
  if (ScreenEffects* fx = effects.Get()) fx->PlayAnimCompletePart(completePart);
}

void SCR_GameManager::PressActions(platform::ActionTable& t) {
  t.Add("ProcessToNextLevelButton", [this] { ProcessToNextLevelButton(); });
  t.Add("LoadMainMenu", [this] { LoadMainMenu(); });
  t.Add("HintButtonClick", [this] { HintButtonClick(); });
  t.Add("RemoveAdsButtonClick", [this] { RemoveAdsButtonClick(); });
  t.Add("UIShowHideEraserSelect", [this] { UIShowHideEraserSelect(); });
  t.Add("UISettignButton", [this] { UISettignButton(); });
  t.Add("ShowHideCheat", [this] { ShowHideCheat(); });
  t.Add("CheatCompleteLevel", [this] { CheatCompleteLevel(); });
  t.Add("ChangeLevel", [this] { ChangeLevel(); });
  t.Add("Reset", [this] { Reset(); });
  t.Add("NextLevel", [this] { NextLevel(); });
  t.Add("PreviousLevel", [this] { PreviousLevel(); });
}

void SCR_GameManager::Visit(platform::FieldVisitor& v) {
  GameScreenContext::Visit(v);
  v.Field("levelsAsset", levelsAsset);
  v.Field("cheatCanvas", cheatCanvas);
  v.Field("cheatBtn", cheatBtn);
  v.Field("eraserSelectPanel", eraserSelectPanel);
  v.Field("settingPanel", settingPanel);
  v.Field("internetPopupObj", internetPopupObj);
  v.Field("loadingCircleUIObj", loadingCircleUIObj);
  v.Field("levelWaitingObj", levelWaitingObj);
  v.Field("waitingLine", waitingLine);
  v.Field("waitingLineSeconds", waitingLineSeconds);
  v.Field("noAdsPopupUIObj", noAdsPopupUIObj);
  v.Field("prizePopupObj", prizePopupObj);
  v.Field("prizePopupText", prizePopupText);
  v.Field("prizePopupImage", prizePopupImage);
  v.Field("finishedAllPopupObj", finishedAllPopupObj);
  v.Field("finishedAllPopupText", finishedAllPopupText);
  v.Field("finishedAllText", finishedAllText);
  v.Field("HintBtn", HintBtn);
  v.Field("NextLevelBtn", NextLevelBtn);
  v.Field("EraserBtn", EraserBtn);
  v.Field("levelInputField", levelInputField);
  v.Field("LevelName", LevelName);
  v.Field("Question", Question);
  v.Field("coinTxt", coinTxt);
  v.Field("notiImg", notiImg);
  v.Field("pictureBoard", pictureBoard);
  v.Field("rightFeedback", rightFeedback);
  v.Field("wrongFeedback", wrongFeedback);
  v.Field("rubTip", rubTip);
  v.Field("coinPerLevel", coinPerLevel);
  v.Field("isDebug", isDebug);
  v.Field("leveTest", leveTest);
}

void SCR_UIHandler::OnPointerDown(platform::PointerEventData&) {
  Debug::Log("UI detect down");
  if (GameScreenContext* screen = GameScreenContext::Current()) screen->isClickOnUI = true;
}

void SCR_UIHandler::OnPointerUp(platform::PointerEventData&) {
  Debug::Log("UI Detect up");
  if (GameScreenContext* screen = GameScreenContext::Current()) screen->isClickOnUI = false;
}
