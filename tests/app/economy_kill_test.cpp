// The economy under SIGKILL at random moments of a purchase and of a wheel spin, on a real
// settings file: each trial finds the state before the action or the state after it, so no
// value is lost or made. scripts/kill-test runs many more trials than the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "main_menu_fixture.h"
#include "platform/services/settings_store.h"
#include "platform/services/temp_dir.h"
#include "support/kill_probe.h"

namespace {

using menu_screen::MenuScreen;

class EconomyKill : public ::testing::Test {
 protected:
  // The menu of a child process, on the settings file in place of the fixture's memory store.
  SCR_MainMenuManager& OpenOnFile(MenuScreen& screen) {
    GameServiceSet set = GameServices::Current();
    set.settings = platform::OpenSettingsStore(dataDir);
    GameServices::Install(set);
    return screen.Open();
  }
  std::unique_ptr<platform::SettingsStore> File() { return platform::OpenSettingsStore(dataDir); }
  void Fresh(int coins) {
    std::filesystem::remove_all(dataDir);
    EXPECT_TRUE(File()->SetInt(SCR_PlayerProfile::PLAYER_COIN, coins));
  }

  platform::testing::TempDir dir;
  std::string dataDir = dir / "rubout";
};

TEST_F(EconomyKill, APurchaseIsWholeOrNotMade) {
  constexpr int kCoins = 300;
  const std::string id = "0001";  // for sale at 150
  constexpr int kPrice = 150;
  rubout_test::RunKillProbe(
      rubout_test::EconomyKillTrials(), 26001u, [&] { Fresh(kCoins); },
      [&](const std::function<void()>& ready) {
        MenuScreen screen;
        SCR_MainMenuManager& menu = OpenOnFile(screen);
        menu.UIShowShopTab();
        menu.ShopItems().at(1).Get()->ShowBuyConfirmation();
        ready();
        menu.confirmPopup->ConfirmBuyButton();
      },
      [&](int) {
        auto store = File();
        const int coins = store->GetInt(SCR_PlayerProfile::PLAYER_COIN, -1);
        const int owned = store->GetInt(SCR_PlayerProfile::ERASER_STATE + id, 0);
        const std::string current = store->GetString(SCR_PlayerProfile::CURRENT_ERASER_ID, "0000");
        const bool before = coins == kCoins && owned == 0 && current == "0000";
        const bool after = coins == kCoins - kPrice && owned == 1 && current == id;
        EXPECT_TRUE(before || after)
            << "coins " << coins << ", owned " << owned << ", current " << current;
        return after ? "after" : "before";
      });
}

TEST_F(EconomyKill, AKillDuringASpinNeverCostsThePrize) {
  constexpr int kCoins = 100;
  constexpr int kSlot = 2;  // a coin slot of the shipped wheel
  int prize = 0;
  rubout_test::RunKillProbe(
      rubout_test::EconomyKillTrials(), 26002u, [&] { Fresh(kCoins); },
      [&](const std::function<void()>& ready) {
        MenuScreen screen;
        SCR_MainMenuManager& menu = OpenOnFile(screen);
        SCR_SpinnerWheel& wheel = menu_screen::Wheel(menu);
        wheel.isDebug = true;
        wheel.spinRewardDebug = kSlot;
        std::ofstream(dir / "prize") << wheel.rewards.at(kSlot).getCoin << std::endl;
        ready();
        wheel.UIStartRotateSpinner();
        // Large frames: the spin's physics steps run in a few dozen frames.
        for (int frame = 0; frame < 80; ++frame)
          screen.Engine().Step(0.1f);
      },
      [&](int trial) {
        std::ifstream(dir / "prize") >> prize;
        auto store = File();
        const int coins = store->GetInt(SCR_PlayerProfile::PLAYER_COIN, -1);
        const bool spent = store->HasKey(SCR_PlayerProfile::DAILY_SPINNER_CLOCK);
        const std::string pending = store->GetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE, "");
        const bool before = !spent && pending.empty() && coins == kCoins;
        const bool committed =
            spent && pending == "free coin " + std::to_string(prize) && coins == kCoins;
        const bool paid = spent && pending.empty() && coins == kCoins + prize;
        EXPECT_TRUE(before || committed || paid)
            << "coins " << coins << ", spin spent " << spent << ", pending '" << pending << "'";
        if (trial < 2) {
          EXPECT_TRUE(paid) << "a spin left to its end pays";
        }
        return before ? "before" : committed ? "committed" : "paid";
      });
}

}  // namespace
