#pragma once
// The game screen controller on the level-play test level: the level world of tests/level
// (camera, physics, effects, eraser modifier, the test level's data) with SCR_GameManager in
// place of the stand-in screen, a canvas with its buttons and popups, the sound manager on the
// offline mixer, and the ads manager on the advertising simulation's frame clock.
//
// The level list holds `levelCount` copies of tests/level/data/test_level.json.

// The level fixture reads its data from tests/level/data.
#undef RUBOUT_TEST_DATA_DIR
#define RUBOUT_TEST_DATA_DIR RUBOUT_CONTENT_DIR "/../tests/level"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ads/ad_frame_clock.h"
#include "ads/ad_service_script.h"
#include "floor/service_systems.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "level/level_fixture.h"
#include "menu/menu_fixture.h"
#include "menu/menu_types.h"
#include "menu/sound_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/web_request.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/ad_test_setup.h"
#include "support/test_services.h"

namespace flow_test {

using namespace platform;

// The level world's store, with the other fakes installed over its services.
class GameScreenWorld : public level_test::LevelWorld, public rubout_test::TestServices {
 public:
  using LevelWorld::store;

  static constexpr float kLoud = 0.25f;
  static constexpr int kRubTips = SCR_GameManager::kRubTipShows;

  explicit GameScreenWorld(int levelCount = 10)
      : TestServices([this] {
          rubout_test::ServiceFakes fakes;
          fakes.store = LevelWorld::store;
          return fakes;
        }()) {
    AnalyticManager::ResetInstanceForTests();
    RegisterMenuTypes(ComponentRegistry::Global());
    RegisterFlowTypes(ComponentRegistry::Global());
    InstallUi(world.engine);
    AudioSystem::Install(world.engine);
    world.engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
    world.engine.AddSystem(std::make_unique<WebClientSystem>());
    ads::InstallAdFrameClock(world.engine);
    ads->FollowFrameClock();

    levels = std::make_shared<SCR_LevelsAsset>();
    auto level = Load<Template>("test_level.json");
    for (int i = 0; i < levelCount; ++i)
      levels->levelList.push_back(DeferredTemplate::Of(level));

    GameObject* root = &screen->gameObject();
    Destroy(screen);  // the stand-in; the real controller takes its place
    screen = nullptr;
    manager = root->AddComponent<SCR_GameManager>();
    WireScreen(*manager);
    manager->levelsAsset = levels;
    BuildInterface();
    BuildSound();
  }
  ~GameScreenWorld() {
    // The ads manager's advertisements talk to the simulation when they are destroyed, so they
    // go before it (the simulation is a member here; the engine lives in the base).
    if (GameObject* manager = adsManager.Get()) {
      Destroy(manager);
      world.Step();
    }
    AnalyticManager::ResetInstanceForTests();
  }

  /// An ads manager that has probed (online) and loaded its banner and interstitial.
  AdServiceScript& StartAds() {
    auto* made = world.engine.CreateObject("AdService")->AddComponent<AdServiceScript>();
    adsManager = &made->gameObject();
    world.Step();
    web->Requests().back()->Complete("", 200);
    world.Step(72);  // initialisation and load latencies
    return *made;
  }

  /// The level on screen.
  SCR_Level* Level() const { return manager->LevelInPlay(); }
  /// A full rub of both parts to erase: the level is solved at the lift.
  void Solve() { Stroke(Concat(RubAll(kCloud), RubAll(kRug))); }
  static std::vector<Vector2> Concat(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  /// A press on an interface element's centre and its release (one frame each).
  void Tap(const GameObject& element) {
    world.input.PointerDown(Centre(element));
    world.Step();
    world.input.PointerUp();
    world.Step();
  }
  static Vector2 Centre(const GameObject& element) {
    Vector3 corners[4];
    element.GetComponent<RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  float Output() { return AudioSystem::Current()->Offline()->LastFrameRms(); }
  std::vector<AnalyticsRecord> Events(const std::string& name) { return sink->Events(name); }

  std::shared_ptr<SCR_LevelsAsset> levels;
  SCR_GameManager* manager = nullptr;
  Ref<GameObject> adsManager;
  SCR_SoundManager* sound = nullptr;
  Button* hintButton = nullptr;
  Button* nextButton = nullptr;
  Button* eraserButton = nullptr;
  GameObject* loadingCircle = nullptr;
  GameObject* noConnection = nullptr;
  GameObject* noAds = nullptr;
  GameObject* prizePopup = nullptr;
  InputField* cheatField = nullptr;

 private:
  Button* MakeButton(RectTransform& canvas, const std::string& name, Vector2 centre,
                     const char* action) {
    RectTransform& rect = CreateUiObject(world.engine, name, &canvas);
    rect.AnchorMin({0, 0});
    rect.AnchorMax({0, 0});
    rect.SizeDelta({200, 120});
    rect.AnchoredPosition(centre);
    rect.gameObject().AddComponent<Image>();
    auto* button = rect.gameObject().AddComponent<Button>();
    rect.gameObject().AddComponent<SCR_UIHandler>();
    button->onClick.persistentCalls.push_back({&manager->gameObject(), action});
    return button;
  }
  GameObject* MakePanel(RectTransform& canvas, const std::string& name) {
    RectTransform& rect = CreateUiObject(world.engine, name, &canvas);
    rect.gameObject().SetActive(false);
    return &rect.gameObject();
  }
  void BuildInterface() {
    RectTransform& canvas = CreateUiObject(world.engine, "Canvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    // Along the bottom edge, clear of the level's parts.
    hintButton = MakeButton(canvas, "HintBtn", {200, 150}, "HintButtonClick");
    nextButton = MakeButton(canvas, "NextLevelBtn", {540, 150}, "ProcessToNextLevelButton");
    eraserButton = MakeButton(canvas, "EraserBtn", {880, 150}, "UIShowHideEraserSelect");
    manager->HintBtn = &hintButton->gameObject();
    manager->NextLevelBtn = &nextButton->gameObject();
    loadingCircle = MakePanel(canvas, "LoadingCircle");
    noConnection = MakePanel(canvas, "NoConnection");
    noAds = MakePanel(canvas, "NoAds");
    manager->loadingCircleUIObj = loadingCircle;
    manager->levelWaitingObj = MakePanel(canvas, "LevelWaiting");
    manager->waitingLine = MakePanel(canvas, "WaitingLine");
    manager->EraserBtn = &eraserButton->gameObject();
    manager->internetPopupObj = noConnection;
    manager->noAdsPopupUIObj = noAds;
    RectTransform& prize = CreateUiObject(world.engine, "PrizePopup", &canvas);
    prize.gameObject().SetActive(false);
    prizePopup = &prize.gameObject();
    manager->prizePopupObj = prizePopup;
    manager->prizePopupText =
        CreateUiObject(world.engine, "PrizeText", &prize).gameObject().AddComponent<Text>();
    manager->settingPanel = MakePanel(canvas, "Settings");
    manager->eraserSelectPanel = MakePanel(canvas, "Erasers");
    manager->cheatCanvas = MakePanel(canvas, "Cheat");
    // The marks and the tip, and the board they stay inside: 10 × 10 units round the middle.
    for (auto [mark, name, size] : {std::tuple{&manager->rightFeedback, "Tick", Vector2{200, 200}},
                                    std::tuple{&manager->wrongFeedback, "Cross", Vector2{200, 200}},
                                    std::tuple{&manager->rubTip, "Tip", Vector2{620, 96}}}) {
      GameObject* made = MakePanel(canvas, name);
      made->GetComponent<RectTransform>()->SizeDelta(size);
      *mark = made;
    }
    manager->finishedAllPopupObj = MakePanel(canvas, "Finished All");
    RectTransform& finished = *manager->finishedAllPopupObj->GetComponent<RectTransform>();
    manager->finishedAllPopupText = CreateUiObject(world.engine, "Finished All Text", &finished)
                                        .gameObject()
                                        .AddComponent<Text>();
    GameObject* board = world.engine.CreateObject("Board");
    board->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(level_test::Solid(100, 100), 10.0f));
    manager->pictureBoard = &board->transform();
    RectTransform& field = CreateUiObject(world.engine, "LevelField", &canvas);
    cheatField = field.gameObject().AddComponent<InputField>();
    manager->levelInputField = cheatField;
    for (auto [text, name] :
         {std::pair{&manager->LevelName, "LevelName"}, std::pair{&manager->Question, "Question"},
          std::pair{&manager->coinTxt, "Coins"}})
      *text = CreateUiObject(world.engine, name, &canvas).gameObject().AddComponent<Text>();
  }
  void BuildSound() {
    sound = world.engine.CreateObject("SoundManager")->AddComponent<SCR_SoundManager>();
    for (auto* clip : {&sound->sfx_buttonPress, &sound->sfx_winSound, &sound->sfx_wrong,
                       &sound->sfx_erasing, &sound->sfxNointernet})
      *clip = menu_test::Level(kLoud);
  }
};

}  // namespace flow_test
