// The scenes of a run, read from content/scenes/: the loading screen keeps the screen awake and
// opens the game screen one second later; the analytics start-up comes along and stays.
#include <gtest/gtest.h>

#include "ads/ad_service_script.h"
#include "ads/ads_types.h"
#include "floor/floor_types.h"
#include "floor/game_services.h"
#include "floor/level_data.h"
#include "floor/scene_names.h"
#include "flow/flow_types.h"
#include "flow/loading_scene.h"
#include "level/level_types.h"
#include "menu/main_menu_manager.h"
#include "menu/menu_types.h"
#include "platform/audio/audio_system.h"
#include "platform/fx/animator.h"
#include "platform/fx/fx_types.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"
#include "profile/profile_types.h"
#include "scratch/scratch_types.h"
#include "support/test_world.h"
#include "telemetry/analytics_manager.h"
#include "telemetry/notification_manager.h"
#include "telemetry/telemetry_types.h"
#include "wheel/wheel_types.h"

using rubout_test::TestWorld;

namespace {

class GameScenes : public ::testing::Test {
 protected:
  GameScenes() {
    // The analytics manager outlives its scene and keeps static state, so it is reset here and
    // again in the destructor; otherwise one test would see another's.
    AnalyticsManager::ResetForTests();
    RegisterFlowTypes(platform::ComponentRegistry::Global());
    RegisterTelemetryTypes(platform::ComponentRegistry::Global());
    ads::RegisterAdTypes(platform::ComponentRegistry::Global());
    RegisterFloorLoaders(world.engine.Assets());
    // The game screen's layout names every kind of component and asset of the game.
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    platform::RegisterRenderTypes(registry);
    platform::RegisterRenderAssetLoaders(world.engine.Assets());
    platform::RegisterPhysicsTypes(registry);
    platform::RegisterFxTypes(registry);
    platform::RegisterFxLoaders(world.engine.Assets());
    RegisterScratchTypes(registry);
    RegisterLevelTypes(registry);
    RegisterMenuTypes(registry);
    RegisterWheelTypes(registry);
    RegisterProfileLoaders(world.engine.Assets());
    platform::InstallUi(world.engine);
    platform::AudioSystem::Install(world.engine);
    platform::PhysicsSystem::Install(world.engine);
    RegisterGameScenes(world.engine);
    // The step counts in the tests rest on this: ten steps are one second of game time.
    world.frameSeconds = 0.1f;
  }
  ~GameScenes() override { AnalyticsManager::ResetForTests(); }

  // Declared before the services because their initialiser copies this pointer. The test keeps its
  // own share to count the listeners on it.
  std::shared_ptr<platform::FakePushMessaging> push =
      std::make_shared<platform::FakePushMessaging>();
  // Comes before the world, so the services are in place when the engine is built and are put back
  // after it is gone.
  ScopedGameServices services{[this] {
    GameServiceSet set;
    set.push = push;
    return set;
  }()};
  // The content root has to be in the options when the engine is constructed, hence the lambda
  // that fills them in within the initialiser.
  TestWorld world{[] {
    platform::Engine::Options options;
    options.contentRoot = RUBOUT_CONTENT_DIR;
    return options;
  }()};
};

TEST_F(GameScenes, TheLoadingScreenKeepsTheScreenAwakeAndOpensTheGameOneSecondLater) {
  for (const std::string& name : {SceneNames::Loading, SceneNames::MainMenu, SceneNames::MainGame})
    EXPECT_TRUE(world.engine.HasScene(name)) << name;
  // Spelled out because other tests register and load these scenes by the literal names.
  EXPECT_EQ(SceneNames::MainMenu, "SCN_MainMenu");
  EXPECT_EQ(SceneNames::MainGame, "SCN_MainGame");

  ASSERT_TRUE(world.engine.LoadSceneNow(SceneNames::Loading));
  world.Step();
  EXPECT_EQ(platform::Screen::SleepTimeout(), platform::SleepTimeout::NeverSleep);
  // One step has already run, so this brings the time to 0.5 seconds, well before the change.
  world.Step(4);  // half a second
  EXPECT_EQ(world.engine.ActiveSceneName(), SceneNames::Loading);
  EXPECT_EQ(push->TokenReceived.Count(), 1u) << "the push logger listens meanwhile";
  // Twelve steps in all, or 1.2 seconds: the margin keeps the check clear of rounding at exactly
  // one second.
  world.Step(7);  // past one second
  EXPECT_EQ(world.engine.ActiveSceneName(), SceneNames::MainGame);
  EXPECT_EQ(platform::Screen::SleepTimeout(), platform::SleepTimeout::NeverSleep)
      << "for the rest of the run";
  EXPECT_NE(AnalyticsManager::Instance(), nullptr) << "kept across the scene change";
  EXPECT_NE(AdServiceScript::instance.Get(), nullptr) << "the ads manager too";
  EXPECT_EQ(world.engine.FindObjectOfType<SCR_LoadingScene>(), nullptr);
  // Down from 1 in the loading scene: a listener left behind would be called after its object had
  // gone.
  EXPECT_EQ(push->TokenReceived.Count(), 0u) << "the logger left with its scene";
  world.Step(20);
  EXPECT_EQ(world.engine.ActiveSceneName(), SceneNames::MainGame) << "opened once";
}

TEST_F(GameScenes, TheMainMenuHoldsTheLevelList) {
  std::string error;
  ASSERT_TRUE(world.engine.LoadSceneNow(SceneNames::MainMenu, &error)) << error;
  auto* levels = world.engine.FindObjectOfType<SCR_LevelData>();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(levels->levelsAsset, nullptr);
  // Checks which list the scene refers to; the levels in it aren't asked for here.
  EXPECT_EQ(levels->levelsAsset->AssetPath(), "levels/levels.json");
}

TEST_F(GameScenes, TheMenusBackKeyClosesTheWheelThenTheShopTab) {
  std::string error;
  ASSERT_TRUE(world.engine.LoadSceneNow(SceneNames::MainMenu, &error)) << error;
  // Gives the menu time to start and to open the wheel by itself, which the test relies on below.
  world.Step(3);
  auto* menu = world.engine.FindObjectOfType<SCR_MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  platform::GameObject* wheel = menu->fortuneWheelObj.Get();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->ActiveInHierarchy()) << "a fresh profile's free spin opens the wheel";
  // Opens the shop beneath the wheel, so two layers are open and the key has to choose between
  // them.
  menu->UIShowShopTab();
  world.Step();
  // The wheel over the menu goes first, then the shop gives way to the level list.
  world.input.KeyPress(SCR_MainMenuManager::kBackKey);
  world.Step(3);
  EXPECT_FALSE(wheel->ActiveInHierarchy());
  // The shop must still be open here: one press closes one layer, not both.
  EXPECT_TRUE(menu->ShopUIObj->ActiveInHierarchy());
  world.input.KeyPress(SCR_MainMenuManager::kBackKey);
  world.Step();
  EXPECT_FALSE(menu->ShopUIObj->ActiveInHierarchy());
  EXPECT_TRUE(menu->LevelListObj->ActiveInHierarchy());
}

}  // namespace
