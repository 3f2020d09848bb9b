// The game screen as a player sees it, in its main states, compared with reference pictures
// at a tolerance: "SCN_MainGame" from content/ with the game installed as a headless run does,
// playing the level-play test level (tests/level/data).
//
// RUBOUT_UPDATE_GOLDEN=1 rewrites the references instead (look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "floor/game_services.h"
#include "floor/language_choice.h"
#include "flow/game_manager.h"
#include "game_setup.h"
#include "platform/app/app.h"
#include "platform/engine/content_fetch.h"
#include "platform/engine/deferred.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/fx/animator.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "profile/player_profile.h"
#include "support/golden_image.h"
#include "support/test_services.h"

namespace {

using platform::Vector2;

const std::string kTestLevels = RUBOUT_CONTENT_DIR "/../tests/level/data";

// Only a store: nothing else may move the pictures.
class Screen : public rubout_test::TestServices {
 public:
  explicit Screen(int width = 540, int height = 960)
      : TestServices(rubout_test::ServiceFakes::StoreOnly()),
        app(Options(width, height)),
        levelAssets(kTestLevels) {
    rubout::InstallGame(app);
    app.GetEngine().SetInputSource(&input);
    platform::RegisterDataLoaders(levelAssets);
    platform::RegisterRenderAssetLoaders(levelAssets);
    platform::RegisterFxLoaders(levelAssets);
  }
  static platform::AppOptions Options(int width, int height) {
    platform::AppOptions options;
    options.headless = true;
    options.contentDir = RUBOUT_CONTENT_DIR;
    options.width = width;
    options.height = height;
    return options;
  }

  /// Loads the game screen with a list of the test level (or of one shipped level, by its
  /// path under content/) and runs its first frames.
  SCR_GameManager& Open(const std::string& shipped = "") {
    std::string error;
    EXPECT_TRUE(app.GetEngine().LoadSceneNow("SCN_MainGame", &error)) << error;
    SCR_GameManager* manager = app.GetEngine().FindObjectOfType<SCR_GameManager>();
    EXPECT_NE(manager, nullptr);
    auto list = std::make_shared<SCR_LevelsAsset>();
    auto level = shipped.empty()
                     ? levelAssets.Load<platform::Template>("test_level.json", &error)
                     : app.GetEngine().Assets().Load<platform::Template>(shipped, &error);
    EXPECT_TRUE(level) << error;
    list->levelList.assign(3, platform::DeferredTemplate::Of(level));
    manager->levelsAsset = list;
    Step(3);
    return *manager;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i)
      app.GetEngine().Step(1.0f / 60.0f);
  }
  /// The screen point over a world point (540 × 960, orthographic size 9.6).
  static Vector2 At(Vector2 world) { return {270 + 50 * world.x, 480 + 50 * world.y}; }
  void Rub(Vector2 centre) {
    input.PointerDown(At(centre + Vector2{-0.9f, 0.65f}));
    Step(1);
    for (float dy : {0.65f, 0.0f, -0.65f})
      for (float dx : {-0.9f, -0.3f, 0.3f, 0.9f}) {
        input.PointerMove(At(centre + Vector2{dy == 0.0f ? -dx : dx, dy}));
        Step(1);
      }
    Step(2);
    input.PointerUp();
    Step(1);
  }

  /// One pass through the middle of the part: short of its threshold.
  void RubSome(Vector2 centre) {
    input.PointerDown(At(centre + Vector2{-0.9f, 0}));
    Step(1);
    for (float dx : {-0.3f, 0.3f, 0.9f}) {
      input.PointerMove(At(centre + Vector2{dx, 0}));
      Step(1);
    }
    Step(2);
    input.PointerUp();
    Step(1);
  }

  platform::ScopedLogCapture log;
  platform::App app;
  platform::ScriptedInput input;
  platform::AssetDatabase levelAssets;
};

// Frames (at 60 a second) after which every interface motion has ended: a popup's
// entrance takes 0.15 s, a press 0.08 s, a coin pulse 0.3 s.
constexpr int kMotionFrames = 20;

struct State {
  const char* name;
  std::function<void(Screen&, SCR_GameManager&)> reach;
};

TEST(GameScreenLook, TheMainStatesMatchTheirReferencePictures) {
  const State states[] = {
      {"game_screen_playing", [](Screen&, SCR_GameManager&) {}},
      {"game_screen_complete",
       [](Screen& s, SCR_GameManager&) {
         s.Rub({-3, 3});
         s.Rub({3, 3});
         // With the motion frames below: the coin flight has landed and the counter's
         // pulse is over; the confetti is still in the air.
         s.Step(40 - kMotionFrames);
       }},
      // One part of two found: the tick on it, inside the board.
      {"game_screen_part_found",
       [](Screen& s, SCR_GameManager&) {
         s.Rub({-3, 3});
       }},
      // A right part rubbed short: the cross where the stroke ended, and the tip under it.
      {"game_screen_rub_tip",
       [](Screen& s, SCR_GameManager&) {
         s.RubSome({-3, 3});
       }},
      // The last of the list solved: the one-time word before the first level comes back.
      {"game_screen_finished_all",
       [](Screen& s, SCR_GameManager& m) {
         m.levelInputField->SetText("2");  // the cheat panel's field: the last of three
         m.ChangeLevel();
         s.Step(2);
         s.Rub({-3, 3});
         s.Rub({3, 3});
         s.Step(60);
       }},
      {"game_screen_settings",
       [](Screen& s, SCR_GameManager& m) {
         m.UISettignButton();
         s.Step(2);
       }},
      {"game_screen_prize_left_from_the_last_spin", [](Screen&, SCR_GameManager&) {}},
      {"game_screen_erasers",
       [](Screen& s, SCR_GameManager& m) {
         m.UIShowHideEraserSelect();
         s.Step(2);
       }},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    Screen screen;
    if (std::string(state.name) == "game_screen_prize_left_from_the_last_spin") {
      EXPECT_TRUE(screen.store->SetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE, "free coin 200"));
    }
    SCR_GameManager& manager = screen.Open();
    state.reach(screen, manager);
    // Popups grow in and pressed controls ease back: picture the screen once they rest.
    screen.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(screen.app.GetEngine());
    ASSERT_NE(renderer, nullptr);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, state.name);
  }
}

// The first level not yet fetched (a first visit to the page, offline): the circle, and after
// a while the word under it; nothing of a level, and home still answers.
TEST(GameScreenLook, AnAwaitedLevelMatchesItsReferencePicture) {
  platform::SetContentReadyForTests(
      [](const std::string& path) { return path != "test_level.json"; });
  struct Restore {
    ~Restore() { platform::SetContentReadyForTests(nullptr); }
  } restore;
  Screen screen;
  std::string error;
  ASSERT_TRUE(screen.app.GetEngine().LoadSceneNow("SCN_MainGame", &error)) << error;
  SCR_GameManager* manager = screen.app.GetEngine().FindObjectOfType<SCR_GameManager>();
  ASSERT_NE(manager, nullptr);
  auto list = std::make_shared<SCR_LevelsAsset>();
  list->levelList.assign(3, screen.levelAssets.Load<platform::DeferredTemplate>("test_level.json"));
  manager->levelsAsset = list;
  screen.Step(static_cast<int>(manager->waitingLineSeconds * 60) + kMotionFrames);
  ASSERT_TRUE(manager->waitingLine->ActiveInHierarchy());
  const auto* renderer = platform::FrameRenderer::Of(screen.app.GetEngine());
  ASSERT_NE(renderer, nullptr);
  rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR,
                                     "game_screen_waiting_for_level");
  // The dim lies under the top bar: a touch screen has no back key, home is the way out.
  screen.input.PointerDown({55, 910});  // the home button on a 540 × 960 screen
  screen.Step(1);
  screen.input.PointerUp();
  screen.Step(3);
  EXPECT_EQ(screen.app.GetEngine().ActiveSceneName(), "SCN_MainMenu");
}

// The screen on the shapes phones and windows have: the 9:16 reference is
// game_screen_playing above; a taller phone moves the bars to its edges and shows more sky, a
// 3:4 screen and a landscape window show the portrait column over the sky.
TEST(GameScreenLook, EveryScreenShapeMatchesItsReferencePicture) {
  const struct {
    const char* name;
    int width, height;
  } shapes[] = {
      {"game_screen_playing_9x19_5", 540, 1170},
      {"game_screen_playing_3x4", 540, 720},
      {"game_screen_playing_landscape", 960, 540},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Screen screen(shape.width, shape.height);
    screen.Open();
    screen.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(screen.app.GetEngine());
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->BackBuffer()->Width(), shape.width);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, shape.name);
  }
}

// The first shipped level in three of the game's languages: the level's name, its question
// and the bars in English, in French (longer words) and in Vietnamese (stacked marks).
TEST(GameScreenLook, TheFirstLevelInThreeLanguagesMatchesItsReferencePictures) {
  for (const char* code : {"en", "fr", "vi"}) {
    const std::string name = std::string("game_screen_level_01_") + code;
    SCOPED_TRACE(name);
    ASSERT_TRUE(UseLanguage(code, RUBOUT_CONTENT_DIR));
    Screen screen;
    screen.Open("levels/level_01.json");
    screen.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(screen.app.GetEngine());
    ASSERT_NE(renderer, nullptr);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, name);
  }
  UseLanguage("en", RUBOUT_CONTENT_DIR);
}

// Levels of ten different kinds of trick as a player first sees them, so that a change to
// the level generator, its pictures or the game screen shows up as a picture to look at.
TEST(GameScreenLook, ShippedLevelsMatchTheirReferencePictures) {
  // Under the sanitizers, where a screen takes many times longer, every third of them.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kEvery = 3;
#else
  constexpr int kEvery = 1;
#endif
  int n = 0;
  for (const char* level : {"level_08", "level_22", "level_29", "level_49", "level_50", "level_66",
                            "level_68", "level_72", "level_87", "level_94"}) {
    if (n++ % kEvery != 0) continue;
    SCOPED_TRACE(level);
    Screen screen;
    screen.Open(std::string("levels/") + level + ".json");
    screen.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(screen.app.GetEngine());
    ASSERT_NE(renderer, nullptr);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR,
                                       std::string("shipped_") + level);
  }
}

}  // namespace
