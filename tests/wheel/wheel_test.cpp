// The daily reward wheel, its reward popup and the extra-spin button, on the real
// "SCN_MainMenu".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/main_menu_fixture.h"
#include "wheel/spinner_reward.h"
#include "wheel/spinner_watch_ads.h"

namespace {

using menu_screen::MenuScreen;
using menu_screen::Shown;
using menu_screen::Wheel;

// Reads the turning disc, a separate object from the wheel panel that holds it. The angle is in
// degrees.
float DiscAngle(SCR_SpinnerWheel& wheel) {
  return wheel.spinnerWheel->transform().LocalEulerAngles().z;
}

// Searches the running scene, so the menu must have been opened first.
SCR_SpinnerWatchAds& ExtraSpin(MenuScreen& screen) {
  auto* button = screen.Engine().FindObjectOfType<SCR_SpinnerWatchAds>();
  EXPECT_NE(button, nullptr);
  return *button;
}

// Forces each of the six slots in turn and checks three things: where the disc rests, which
// picture is then under the pointer, and when the popup replaces the wheel. Each slot gets a fresh
// screen, because a spin uses up the free one.
TEST(Wheel, EachSlotLandsUnderThePointerAfterTheThreePhases) {
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    MenuScreen screen;
    SCR_MainMenuManager& menu = screen.Open();
    SCR_SpinnerWheel& wheel = Wheel(menu);
    ASSERT_TRUE(wheel.gameObject().ActiveInHierarchy());  // the free spin is due
    // Debug mode makes the landing slot a given instead of a draw. With maximumRewardDegree at 0,
    // the resting angle can be worked out from the slot alone.
    wheel.isDebug = true;
    wheel.spinRewardDebug = slot;
    wheel.maximumRewardDegree = 0;
    wheel.UIStartRotateSpinner();
    EXPECT_FALSE(wheel.IsSpinAllowed());
    EXPECT_FALSE(wheel.spinnerBtn->Interactable());
    // 9000 + 180 + 60·slot degrees: about 5.5 s of turning at the 0.02 s physics step (less
    // by what the fast steps overshoot into the slower phases).
    screen.Seconds(5.0);
    EXPECT_FALSE(wheel.IsSpinAllowed()) << "still turning";
    // Together with the wait above this brackets the stop: after 5.0 s and no later than 5.85 s.
    screen.Seconds(0.85);
    ASSERT_TRUE(wheel.IsSpinAllowed()) << "stopped";
    const float rest = 180.0f + 60.0f * static_cast<float>(slot);
    // How far the disc went past its target, wrapped into one turn. For slot 5 the rest is 480, so
    // a disc at 122 gives 122 - 480 + 720 = 362, which wraps to 2. Adding 720 keeps the value
    // positive for every slot. A disc that stops short, at 119, wraps to 359 and fails the upper
    // bound.
    const float turned = std::fmod(DiscAngle(wheel) - rest + 720.0f, 360.0f);
    EXPECT_GE(turned, 0.0f);
    EXPECT_LE(turned, 150.0f * 0.02f + 0.01f);  // at most the last slow step's overshoot
    // The picture under the pointer is the slot's: the kit's picture k is there at 60·k°.
    const int under = static_cast<int>(std::lround(DiscAngle(wheel) / 60.0f)) % 6;
    // The child order of the disc must match the pictures' positions. The base turn of 180 degrees
    // shifts the index by three, so slot 5 rests near 120 degrees and must find its own sprite on
    // child 2, and slot 3 on child 0.
    platform::GameObject& picture = wheel.spinnerWheel->transform().GetChild(under)->gameObject();
    EXPECT_EQ(picture.GetComponent<platform::Image>()->GetSprite(),
              wheel.rewards[static_cast<size_t>(slot)].image.Get())
        << picture.Name();
    SCR_SpinnerReward& popup = *wheel.rewardPopup;
    EXPECT_FALSE(popup.gameObject().ActiveInHierarchy());  // the pause before the reward
    screen.Seconds(1.05);
    ASSERT_TRUE(popup.gameObject().ActiveInHierarchy());
    EXPECT_FALSE(wheel.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Shown(wheel.okRewardBtnObj));
  }
}

TEST(Wheel, ASecondPressDuringASpinDoesNothing) {
  MenuScreen screen;
  SCR_MainMenuManager& menu = screen.Open();
  SCR_SpinnerWheel& wheel = Wheel(menu);
  wheel.UIStartRotateSpinner();
  screen.Seconds(1);
  const float turned = wheel.RotatedDegrees();
  // Emptied so that any event name found below could only come from the second press.
  screen.sink->Clear();
  wheel.UIStartRotateSpinner();
  EXPECT_TRUE(screen.EventNames().empty());
  screen.Step(1);
  EXPECT_GT(wheel.RotatedDegrees(), turned);  // the one spin goes on, not restarted
}

// Follows one free spin and then one earned spin on the same wheel. Only the free one may move the
// time of the next free spin.
TEST(Wheel, AFreeSpinWritesTheNextOneAtThePressAnEarnedOneLeavesItAlone) {
  MenuScreen screen;
  SCR_MainMenuManager& menu = screen.Open();
  SCR_SpinnerWheel& wheel = Wheel(menu);
  // Taken before the press, because the stored time must be one day after this moment and not
  // after the disc stops.
  const platform::DateTime pressed = screen.clock->Now();
  wheel.UIStartRotateSpinner();
  const std::string next = SCR_PlayerProfile::NextSpinnerClock();
  EXPECT_EQ(next, pressed.AddDays(1).ToText());  // before the disc stops
  screen.Seconds(8);
  wheel.rewardPopup->StartToHideReward();
  ASSERT_TRUE(wheel.gameObject().ActiveInHierarchy());  // the offer: three spins left
  wheel.PrepareSpinner(false, false);                   // as the advertisement's reward does
  // Moves the clock so that a wrongly rewritten time would differ from the first. Without this
  // minute the two texts could match and hide the mistake.
  screen.clock->Advance(platform::TimeSpan::FromSeconds(60));
  wheel.UIStartRotateSpinner();
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), next);
}

// Sets the wheel to land on slot 2 (coins) and presses spin; returns the slot's coins.
int TapASpinOnSlot2(SCR_SpinnerWheel& wheel) {
  wheel.isDebug = true;
  wheel.spinRewardDebug = 2;
  wheel.UIStartRotateSpinner();
  return wheel.rewards.at(2).getCoin;
}

// Follows the coins through both stages. At the tap the store gets the pending prize while the
// balance stays at 100; once the wheel has stopped, the balance has grown by the prize and the
// pending key is gone.
TEST(Wheel, ThePrizeIsCommittedAtTheTapAndPaidWhenTheWheelStops) {
  MenuScreen screen;
  screen.Profile(0, 0, 100);
  SCR_MainMenuManager& menu = screen.Open();
  SCR_SpinnerWheel& wheel = Wheel(menu);
  const int prize = TapASpinOnSlot2(wheel);
  // The spent spin and its prize are stored together at the tap.
  EXPECT_TRUE(screen.store->HasKey(SCR_PlayerProfile::DAILY_SPINNER_CLOCK));
  // The pending text starts with the kind of spin, free or earned, followed by the kind of prize
  // and its amount or eraser id.
  EXPECT_EQ(screen.store->GetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE),
            "free coin " + std::to_string(prize));
  EXPECT_EQ(screen.store->GetInt(SCR_PlayerProfile::PLAYER_COIN), 100);
  // Long enough for the turning and the pause before the reward, which together take under 7 s.
  screen.Seconds(8);
  ASSERT_TRUE(wheel.rewardPopup->gameObject().ActiveSelf());
  EXPECT_EQ(wheel.rewardPopup->descriptionText->GetText(),
            "You get " + std::to_string(prize) + " coin");
  EXPECT_EQ(screen.store->GetInt(SCR_PlayerProfile::PLAYER_COIN), 100 + prize);
  // The key must go when the prize is paid, otherwise the next menu start would pay it a second
  // time.
  EXPECT_FALSE(screen.store->HasKey(SCR_PlayerProfile::PENDING_SPIN_PRIZE));
  EXPECT_EQ(menu.coinValue->GetText(), std::to_string(100 + prize));
  // The menu's own prize popup is for prizes left over from an earlier visit, so it stays hidden
  // when the wheel's popup has shown the reward.
  EXPECT_FALSE(Shown(menu.prizePopupObj));
}

TEST(Wheel, APrizeLeftByLeavingTheMenuMidSpinIsPaidAtTheNextStartWithAPopup) {
  MenuScreen screen;
  screen.Profile(0, 0, 100);
  const int prize = TapASpinOnSlot2(Wheel(screen.Open()));
  // A spin turns for more than 5 s, so at this point the prize is stored but not yet paid.
  screen.Seconds(2);  // still turning
  SCR_MainMenuManager& again = screen.Open();
  // The balance is checked in the loaded profile and again in the store, since a payment that
  // reached only one of them would be lost or go unseen.
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 100 + prize);
  EXPECT_EQ(screen.store->GetInt(SCR_PlayerProfile::PLAYER_COIN), 100 + prize);
  EXPECT_FALSE(screen.store->HasKey(SCR_PlayerProfile::PENDING_SPIN_PRIZE));
  EXPECT_TRUE(Shown(again.prizePopupObj));
  EXPECT_EQ(again.prizePopupText->GetText(), "You get " + std::to_string(prize) + " coin");
  EXPECT_EQ(again.coinValue->GetText(), std::to_string(100 + prize));
  EXPECT_FALSE(FreeSpinDue()) << "the spin was spent at the tap";
  // Paid once: the start after that has nothing to pay.
  SCR_MainMenuManager& third = screen.Open();
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 100 + prize);
  EXPECT_FALSE(Shown(third.prizePopupObj));
}

TEST(Wheel, APendingEraserPrizeIsPaidAsTheEraser) {
  MenuScreen screen;
  // Written before the menu opens, because the pending prize is paid during the menu's start.
  EXPECT_TRUE(screen.store->SetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE, "earned eraser 0003"));
  SCR_MainMenuManager& menu = screen.Open();
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0003"));
  // A stored 1 under the eraser's state key marks it as owned.
  EXPECT_EQ(screen.store->GetInt(SCR_PlayerProfile::ERASER_STATE + "0003"), 1);
  EXPECT_TRUE(Shown(menu.prizePopupObj));
  // The expected text and picture come from the catalogue entry with the prize's id, so the test
  // does not depend on the wording there.
  for (const Eraser& e : menu.eraserInfo->erasers)
    if (e.id == "0003") {
      EXPECT_EQ(menu.prizePopupText->GetText(), e.description);
      EXPECT_EQ(menu.prizePopupImage->GetSprite(), e.image.Get());
    }
}

TEST(Wheel, TheOfferIsShownAfterTheRewardOnlyWhileSpinsAreLeft) {
  for (const int left : {2, 0}) {
    SCOPED_TRACE(left);
    MenuScreen screen;
    SCR_MainMenuManager& menu = screen.Open();
    SCR_SpinnerWheel& wheel = Wheel(menu);
    wheel.UIStartRotateSpinner();
    screen.Seconds(8);
    ASSERT_TRUE(wheel.rewardPopup->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(Shown(wheel.topUIObj));
    // Set after the spin and before the popup closes, so the offer has to depend on the count at
    // closing time and not on the one the spin began with.
    SCR_PlayerProfile::WatchAdsSpinnerAvailable(left);
    wheel.rewardPopup->StartToHideReward();
    EXPECT_FALSE(wheel.rewardPopup->gameObject().ActiveInHierarchy());
    // Only the case with no spins left is constrained: the top bar must then be hidden. With two
    // left the expression is false whatever the bar does.
    EXPECT_FALSE(Shown(wheel.topUIObj) && left == 0);
    EXPECT_EQ(wheel.gameObject().ActiveInHierarchy(), left > 0);
    EXPECT_EQ(wheel.WatchAdsBtnObj->ActiveInHierarchy(), left > 0);
    EXPECT_EQ(wheel.closeBtnObj->ActiveInHierarchy(), left > 0);
    EXPECT_FALSE(wheel.spinnerBtnObj->ActiveInHierarchy());
  }
}

// A fresh screen has its free spin due, so the wheel opens by itself with only the spin button.
// The offer after a reward is the reverse: advertisement and close buttons, no spin button.
TEST(Wheel, TheFreeWheelHasNoCloseButton) {
  MenuScreen screen;
  SCR_MainMenuManager& menu = screen.Open();
  SCR_SpinnerWheel& wheel = Wheel(menu);
  EXPECT_TRUE(Shown(wheel.spinnerBtnObj));
  EXPECT_FALSE(Shown(wheel.closeBtnObj));
  EXPECT_FALSE(Shown(wheel.WatchAdsBtnObj));
}

// ---- rewards --------------------------------------------------------------------------------

/// A catalogue of `forSale` BUY erasers (ids "1".."n", prices 100·i) and one ADS eraser.
std::shared_ptr<SCR_EraserInfo> Catalogue(int forSale) {
  auto info = std::make_shared<SCR_EraserInfo>();
  // Counting from 1 keeps id and price in step: "1" costs 100 and "2" costs 200. The type is left
  // at its default, which is the for-sale one.
  for (int i = 1; i <= forSale; ++i) {
    Eraser e;
    e.id = std::to_string(i);
    e.price = 100 * i;
    e.description = "eraser " + e.id;
    info->erasers.push_back(e);
  }
  // Added last and never a valid draw, so the tests can tell whether the draw keeps to for-sale
  // erasers.
  Eraser ads;
  ads.id = "A";
  ads.type = TypeGetEraser::ADS;
  info->erasers.push_back(ads);
  return info;
}

SCR_SpinnerWheel::DailyReward Slot(SCR_SpinnerWheel::RewardType type, int coins) {
  SCR_SpinnerWheel::DailyReward slot;
  slot.rewardType = type;
  slot.getCoin = coins;
  return slot;
}

// Calls the popup directly with a hand-made slot, so no spin or landing angle is involved. Every
// slot carries 50 coins, yet only the coin slot may pay them: an eraser slot gives the eraser, or
// that eraser's price of 100 when it is already owned.
TEST(WheelReward, TextsCreditsAndEvents) {
  using Type = SCR_SpinnerWheel::RewardType;
  struct Case {
    const char* name;
    Type type;
    bool drawnOwned;
    std::string text;
    int credited;
    // What the daily-spin event must report. A new eraser is named by its id with amount "1"; one
    // already owned is reported as coins, with its price as the amount.
    std::string rewardName, amount;
  };
  // With two for-sale erasers the draw always gives the first ("1", price 100).
  const Case cases[] = {
      {"coin slot", Type::Coin, false, "You get 50 coin", 50, "Coin", "50"},
      {"eraser not owned", Type::Eraser, false, "eraser 1", 0, "1", "1"},
      {"eraser owned: its price in coins", Type::Eraser, true, "You get 100 coin", 100, "Coin",
       "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScreen screen;
    screen.Profile(0, 0, 10);
    // Ownership is stored before the menu opens so that the profile picks it up as it loads.
    if (c.drawnOwned) {
      EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::ERASER_STATE + "1", 1));
    }
    // The callback swaps the catalogue early enough for the shop to be built from it, which the
    // shop checks at the end rely on.
    SCR_MainMenuManager& menu =
        screen.Open(24, [](SCR_MainMenuManager& m) { m.eraserInfo = Catalogue(2); });
    SCR_SpinnerWheel& wheel = Wheel(menu);
    const std::string currentBefore = SCR_PlayerProfile::CurrentEraser();
    wheel.rewardPopup->ShowRewardImage(Slot(c.type, 50), {}, &wheel, true);
    EXPECT_EQ(wheel.rewardPopup->descriptionText->GetText(), c.text);
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 10 + c.credited);
    EXPECT_EQ(menu.coinValue->GetText(), std::to_string(10 + c.credited));
    EXPECT_EQ(screen.Param(AnalyticManager::EventDailySpin, AnalyticManager::ParameterRewardName),
              c.rewardName);
    EXPECT_EQ(screen.Param(AnalyticManager::EventDailySpin, AnalyticManager::ParameterRewardAmount),
              c.amount);
    // Winning an eraser adds it to the collection but does not put it in use.
    EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), currentBefore);
    if (c.type == Type::Eraser) {
      EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("1"));
      EXPECT_TRUE(Shown(menu.ShopItems().front()->ownedObj));  // the shop shows it owned
      // The second item was not drawn and must still be offered for sale, so the shop update
      // touched only the prize.
      EXPECT_TRUE(Shown(menu.ShopItems()[1]->buyObj));
    }
  }
}

// Draws 400 times per catalogue and compares each eraser's share with an even split. A lone
// for-sale eraser can be drawn, but from two upwards the last is left out: five for sale give four
// possible prizes.
TEST(WheelReward, TheEraserDrawNeverPicksTheLastForSaleOneAmongSeveral) {
  struct Case {
    int forSale;
    std::vector<std::string> drawable;
  };
  const Case cases[] = {
      {1, {"1"}},
      {2, {"1"}},
      {5, {"1", "2", "3", "4"}},
  };
  constexpr int kDraws = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forSale);
    MenuScreen screen;
    SCR_MainMenuManager& menu =
        screen.Open(24, [&](SCR_MainMenuManager& m) { m.eraserInfo = Catalogue(c.forSale); });
    SCR_SpinnerWheel& wheel = Wheel(menu);
    // A fixed seed makes the counts repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    wheel.rewardPopup->random.Seed(17);
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) {
      // Not owned each time, so the event names the eraser drawn.
      for (const Eraser& e : menu.eraserInfo->erasers)
        EXPECT_TRUE(screen.store->DeleteKey(SCR_PlayerProfile::ERASER_STATE + e.id));
      // Deleting the keys changes only the store. The loaded profile would still count the last
      // prize as owned, and the event would then say "Coin" instead of the eraser's id.
      SCR_PlayerProfile::LoadProfile(*menu.eraserInfo, true);
      screen.sink->Clear();
      wheel.rewardPopup->ShowRewardImage(Slot(SCR_SpinnerWheel::RewardType::Eraser, 0), {}, &wheel,
                                         true);
      ++counts[screen.Param(AnalyticManager::EventDailySpin, AnalyticManager::ParameterRewardName)];
    }
    // Catches any name outside the expected list, such as the last eraser, the ADS one or "Coin",
    // since each would add an entry to the map.
    ASSERT_EQ(counts.size(), c.drawable.size());
    for (const std::string& id : c.drawable) {
      const double share = counts[id] / static_cast<double>(kDraws);
      // With four possible prizes each share must lie within 0.07 of 0.25, so between 72 and 128
      // of the 400 draws.
      EXPECT_NEAR(share, 1.0 / static_cast<double>(c.drawable.size()), 0.07) << id;
    }
  }
}

// The catalogue holds only the ADS eraser, which cannot be drawn. The slot then falls back to its
// own coins, 80 here, so the player still gets something.
TEST(WheelReward, AnEraserSlotWithNothingForSalePaysItsCoins) {
  MenuScreen screen;
  screen.Profile(0, 0, 0);
  SCR_MainMenuManager& menu =
      screen.Open(24, [](SCR_MainMenuManager& m) { m.eraserInfo = Catalogue(0); });
  SCR_SpinnerWheel& wheel = Wheel(menu);
  wheel.rewardPopup->ShowRewardImage(Slot(SCR_SpinnerWheel::RewardType::Eraser, 80), {}, &wheel,
                                     false);
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 80);
  EXPECT_EQ(wheel.rewardPopup->descriptionText->GetText(), "You get 80 coin");
}

// ---- extra spins --------------------------------------------------------------------------

TEST(ExtraSpin, AWatchedAdvertisementOpensTheWheelAndItsTapLowersTheCount) {
  // Both cases run the same steps up to the overlay; only how the advertisement ends differs.
  struct Case {
    const char* name;
    bool watched;
  };
  for (const Case& c : {Case{"watched", true}, Case{"closed early", false}}) {
    SCOPED_TRACE(c.name);
    MenuScreen screen;
    // Puts the free spin an hour away, so the wheel does not open by itself and can only appear
    // through the advertisement.
    screen.NextFreeSpinIn(3600);
    EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::DAILY_WATCH_ADS_SPINNER_REMAINING, 3));
    screen.StartAds();
    SCR_MainMenuManager& menu = screen.Open();
    SCR_SpinnerWheel& wheel = Wheel(menu);
    ASSERT_FALSE(wheel.gameObject().ActiveInHierarchy());
    const std::string nextBefore = SCR_PlayerProfile::NextSpinnerClock();
    ExtraSpin(screen).watchAdsBtn->Press();
    screen.Step(1);
    // The press first asks whether there is a connection. Without an argument the answer is a
    // success, and the loading sign stays up until the advertisement appears.
    screen.AnswerProbe();
    screen.Step(2);
    EXPECT_TRUE(Shown(menu.loadingCenterObj));
    screen.Seconds(0.6);
    ASSERT_TRUE(screen.ads->CurrentOverlay().has_value());
    if (c.watched)
      screen.ads->WatchToEnd();
    else
      screen.ads->CloseEarly();
    screen.Step(3);
    EXPECT_FALSE(Shown(menu.loadingCenterObj));
    // Nothing is spent until the spin's tap: a kill before it costs no spin.
    EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 3);
    EXPECT_EQ(wheel.gameObject().ActiveInHierarchy(), c.watched);
    if (c.watched) {
      EXPECT_TRUE(Shown(wheel.spinnerBtnObj));
      wheel.UIStartRotateSpinner();
      // The next free spin must not move, because this spin was earned.
      EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), nextBefore);  // an earned spin
      EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 2);
      // The lowered count has to be in the store as well, next to the pending prize, so that a
      // restart cannot give the spin back.
      EXPECT_EQ(screen.store->GetInt(SCR_PlayerProfile::DAILY_WATCH_ADS_SPINNER_REMAINING), 2);
      EXPECT_TRUE(screen.store->HasKey(SCR_PlayerProfile::PENDING_SPIN_PRIZE));
    }
  }
}

TEST(ExtraSpin, OfflineThePressHidesTheWheelAndOpensTheNoConnectionPopup) {
  MenuScreen screen;
  screen.NextFreeSpinIn(3600);
  screen.StartAds();
  SCR_MainMenuManager& menu = screen.Open();
  ExtraSpin(screen).watchAdsBtn->Press();
  screen.Step(1);
  // An error text makes the connection check fail, so the press ends at the popup and no
  // advertisement is started.
  screen.AnswerProbe("Could not resolve host");
  screen.Step(2);
  EXPECT_TRUE(Shown(menu.internetPopupObj));
  EXPECT_FALSE(Wheel(menu).gameObject().ActiveInHierarchy());
  // No count was stored in this test, so 3 is what a new profile starts with, and the failed
  // attempt takes nothing from it.
  EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 3);
}

TEST(ExtraSpin, WithNoSpinsLeftItCountsDownAcrossAnHour) {
  MenuScreen screen;
  EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::DAILY_WATCH_ADS_SPINNER_REMAINING, 0));
  // One second over the hour, so the steps below cross from 01:00:00 to 00:59:59 and show the
  // minutes and seconds borrowing from the hour.
  screen.NextFreeSpinIn(3600 + 1);
  screen.Open();
  SCR_SpinnerWatchAds& button = ExtraSpin(screen);
  EXPECT_TRUE(button.CountdownRunning());
  EXPECT_FALSE(button.watchAdsBtn->Interactable());
  EXPECT_EQ(button.buttonUI->GetSprite(), button.timerSprite.Get());
  EXPECT_EQ(button.remainingText->GetText(), "01:00:01");
  const char* expected[] = {"01:00:00", "00:59:59", "00:59:58"};
  for (const char* text : expected) {
    // The clock and the engine's time are moved separately: the first changes the time left, the
    // second lets the countdown run and refresh its text.
    screen.clock->Advance(platform::TimeSpan::FromSeconds(1));
    screen.Seconds(1);
    EXPECT_EQ(button.remainingText->GetText(), text);
  }
  // Past the time: the last text stays and the button stays off until the menu starts again.
  screen.clock->Advance(platform::TimeSpan::FromSeconds(4000));
  // By now 3598 s were left and 4000 have passed, so the difference is negative and the text must
  // stop at zero.
  screen.Seconds(3);
  EXPECT_EQ(button.remainingText->GetText(), "00:00:00");
  EXPECT_FALSE(button.watchAdsBtn->Interactable());
}

TEST(ExtraSpin, TheCountdownShowsDaysAndNeverANegativeTime) {
  // Covers the edges of the format: the day part appears only from 86400 s on, days are not folded
  // into larger units, and a negative span shows as zero. The value -90061 is minus one day, one
  // hour, one minute and one second, so an unclamped field of any size would show up.
  const struct {
    std::int64_t seconds;
    const char* shown;
  } cases[] = {
      {3 * 3600 + 5 * 60 + 9, "03:05:09"},
      {86400 - 30, "23:59:30"},
      {86400, "1d 00:00:00"},
      {86400 + 2 * 3600 + 1, "1d 02:00:01"},
      {365 * 86400 + 30, "365d 00:00:30"},
      {0, "00:00:00"},
      {-60, "00:00:00"},  // a time just past, read a moment late
      {-90061, "00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatCountdown(platform::TimeSpan::FromSeconds(c.seconds)), c.shown) << c.seconds;
}

}  // namespace
