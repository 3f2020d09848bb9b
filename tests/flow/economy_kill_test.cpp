// Level completion under SIGKILL at random moments, on a real settings file: the level index,
// the furthest level and the level's coins are found all from before the lift or all from
// after it. scripts/kill-test runs many more trials than the suite.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/game_screen_fixture.h"
#include "platform/services/settings_store.h"
#include "platform/services/temp_dir.h"
#include "support/kill_probe.h"

namespace {

using flow_test::GameScreenWorld;

TEST(EconomyKill, ALevelCompletionIsPaidWholeOrNotAtAll) {
  platform::testing::TempDir dir;
  const std::string dataDir = dir / "rubout";
  rubout_test::RunKillProbe(
      rubout_test::EconomyKillTrials(), 26003u, [&] { std::filesystem::remove_all(dataDir); },
      [&](const std::function<void()>& ready) {
        GameScreenWorld game;
        GameServiceSet set = GameServices::Current();
        set.settings = platform::OpenSettingsStore(dataDir);
        GameServices::Install(set);
        SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
        game.world.Step();
        // The solving stroke up to its lift; the lift completes the level.
        const auto path = GameScreenWorld::Concat(GameScreenWorld::RubAll(GameScreenWorld::kCloud),
                                                  GameScreenWorld::RubAll(GameScreenWorld::kRug));
        game.world.input.PointerDown(game.Screen(path.front()));
        game.world.Step();
        for (size_t i = 1; i < path.size(); ++i) {
          game.world.input.PointerMove(game.Screen(path[i]));
          game.world.Step();
        }
        game.world.Step(2);
        ready();
        game.world.input.PointerUp();
        game.world.Step(3);
      },
      [&](int trial) {
        auto store = platform::OpenSettingsStore(dataDir);
        const int level = store->GetInt(SCR_PlayerProfile::PLAYER_CURRENT_LEVEL, 0);
        const int furthest = store->GetInt(SCR_PlayerProfile::PLAYER_UNLOCKED_LEVEL, 0);
        const int coins = store->GetInt(SCR_PlayerProfile::PLAYER_COIN, 0);
        const bool before = level == 0 && furthest == 0 && coins == 0;
        const bool after = level == 1 && furthest == 1 && coins == 50;
        EXPECT_TRUE(before || after)
            << "level " << level << ", furthest " << furthest << ", coins " << coins;
        if (trial < 2) {
          EXPECT_TRUE(after) << "a completion left to its end pays";
        }
        return after ? "after" : "before";
      });
}

}  // namespace
