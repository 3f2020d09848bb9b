// The menu's play button and level buttons across scene changes, on the real "SCN_MainMenu"
// and "SCN_MainGame", with a list of ten copies of the level-play test level (tests/level/data)
// in place of the shipped levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/game_manager.h"
#include "level/level.h"
#include "main_menu_fixture.h"
#include "platform/engine/scene_data.h"
#include "platform/fx/animator.h"
#include "platform/render/render_types.h"
#include "platform/ui/button.h"

namespace {

using menu_screen::MenuScreen;
using platform::Vector2;

const std::string kTestLevels = RUBOUT_CONTENT_DIR "/../tests/level/data";
constexpr int kLevels = 10;

class PlayButton : public ::testing::Test {
 protected:
  PlayButton() : levelAssets(kTestLevels) {
    SCR_LevelData::created = false;  // a run's first menu: its holder is the one that stays
    platform::RegisterDataLoaders(levelAssets);
    platform::RegisterRenderAssetLoaders(levelAssets);
    platform::RegisterFxLoaders(levelAssets);
    std::string error;
    auto level = levelAssets.Load<platform::Template>("test_level.json", &error);
    EXPECT_TRUE(level) << error;
    levels->levelList.assign(kLevels, platform::DeferredTemplate::Of(level));
    screen.NextFreeSpinIn(3600);  // no wheel over the menu
  }

  ~PlayButton() override { SCR_LevelData::created = false; }

  platform::Engine& Engine() { return screen.Engine(); }

  /// The menu, opened the way a run first reaches it.
  void OpenMenu() {
    std::string error;
    ASSERT_TRUE(Engine().LoadSceneNow("SCN_MainMenu", &error)) << error;
    UseTestLevels();
    screen.Step(3);
  }
  /// The button of the active scene that runs `action` when pressed.
  platform::Button* ButtonFor(const std::string& action) {
    for (platform::Button* button : Engine().FindObjectsOfType<platform::Button>())
      for (const platform::PressAction& call : button->onClick.persistentCalls)
        if (call.method == action && button->gameObject().ActiveInHierarchy()) return button;
    ADD_FAILURE() << "no shown button runs " << action;
    return nullptr;
  }
  /// Presses a button and runs frames until the other screen has opened with its first frame.
  void PressAndChangeScreen(platform::Button* button, const std::string& scene) {
    ASSERT_NE(button, nullptr);
    button->Press();
    screen.Step(1);  // the load happens at the end of this frame
    ASSERT_EQ(Engine().ActiveSceneName(), scene);
    UseTestLevels();
    screen.Step(3);
  }
  /// The index of the level the game screen plays.
  int LevelOnScreen() {
    SCR_GameManager* game = Engine().FindObjectOfType<SCR_GameManager>();
    EXPECT_NE(game, nullptr) << "not on the game screen";
    return game ? game->CurrentIndexLevel() : -1;
  }
  void PressPlay() { PressAndChangeScreen(ButtonFor("LoadMainGame"), "SCN_MainGame"); }
  void PressHome() { PressAndChangeScreen(ButtonFor("LoadMainMenu"), "SCN_MainMenu"); }
  void PressLevel(int index) {
    SCR_MainMenuManager* menu = Engine().FindObjectOfType<SCR_MainMenuManager>();
    ASSERT_NE(menu, nullptr);
    auto* entry = menu->listLevelTarget->GetChild(index)->gameObject().GetComponent<SCR_LevelBtn>();
    ASSERT_EQ(entry->LevelNumber(), index);
    PressAndChangeScreen(entry->GetComponent<platform::Button>(), "SCN_MainGame");
  }
  /// Rubs both parts of the test level away (540 x 960, orthographic size 9.6) and waits for
  /// the next-level button.
  void SolveLevel() {
    for (Vector2 part : {Vector2{-3, 3}, Vector2{3, 3}}) {
      auto at = [](Vector2 w) { return Vector2{270 + 50 * w.x, 480 + 50 * w.y}; };
      screen.app.Input().PointerDown(at(part + Vector2{-0.9f, 0.65f}));
      screen.Step(1);
      for (float dy : {0.65f, 0.0f, -0.65f})
        for (float dx : {-0.9f, -0.3f, 0.3f, 0.9f}) {
          screen.app.Input().PointerMove(at(part + Vector2{dy == 0.0f ? -dx : dx, dy}));
          screen.Step(1);
        }
      screen.Step(2);
      screen.app.Input().PointerUp();
      screen.Step(1);
    }
    screen.Step(2);
    SCR_GameManager* game = Engine().FindObjectOfType<SCR_GameManager>();
    ASSERT_TRUE(game && game->LevelInPlay() && game->LevelInPlay()->isFinishedLevel)
        << "the test level was not solved";
  }
  void PressNext() {
    platform::Button* next = ButtonFor("ProcessToNextLevelButton");
    ASSERT_NE(next, nullptr);
    next->Press();
    screen.Step(3);  // no interstitial without an ads manager: the next level comes at once
  }

  MenuScreen screen;
  platform::AssetDatabase levelAssets;
  std::shared_ptr<SCR_LevelsAsset> levels = std::make_shared<SCR_LevelsAsset>();

 private:
  /// Both screens hold the test list before their first frame.
  void UseTestLevels() {
    if (auto* data = Engine().FindObjectOfType<SCR_LevelData>()) data->levelsAsset = levels;
    if (auto* game = Engine().FindObjectOfType<SCR_GameManager>()) game->levelsAsset = levels;
  }
};

TEST_F(PlayButton, ContinuesTheCurrentLevelAfterTheMenuHasBeenOpenedBefore) {
  screen.Profile(5, 5, 0);
  OpenMenu();
  PressPlay();
  EXPECT_EQ(LevelOnScreen(), 5) << "level 6, where the player is";
  PressHome();
  PressPlay();
  EXPECT_EQ(LevelOnScreen(), 5) << "and again on the second visit";
}

TEST_F(PlayButton, ALevelButtonStillOpensItsOwnLevelAndPlayThenTheLevelReached) {
  screen.Profile(5, 5, 0);
  OpenMenu();
  PressLevel(2);
  EXPECT_EQ(LevelOnScreen(), 2) << "the chosen level, not the current one";
  SolveLevel();
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 3);
  PressNext();
  EXPECT_EQ(LevelOnScreen(), 3);
  PressHome();
  PressPlay();
  EXPECT_EQ(LevelOnScreen(), 3) << "the level reached, not the one chosen earlier";
  PressHome();
  PressLevel(1);
  EXPECT_EQ(LevelOnScreen(), 1) << "a level button after play still opens its own level";
}

TEST_F(PlayButton, NextThenHomeThenPlayFollowsTheFurthestLevel) {
  screen.Profile(0, 0, 0);
  OpenMenu();
  PressPlay();
  ASSERT_EQ(LevelOnScreen(), 0);
  SolveLevel();
  PressNext();
  SolveLevel();
  PressNext();
  ASSERT_EQ(LevelOnScreen(), 2);
  PressHome();
  PressPlay();
  EXPECT_EQ(LevelOnScreen(), 2);
  EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), 2);
}

}  // namespace
