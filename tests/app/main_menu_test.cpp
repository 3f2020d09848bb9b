// The main menu's level list, tabs, shop and purchase, on the real "SCN_MainMenu".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floor/redirect_manager.h"
#include "main_menu_fixture.h"
#include "menu/ui_extension.h"
#include "platform/ui/layout.h"
#include "platform/ui/motion.h"

namespace {

using menu_screen::MenuScreen;
using menu_screen::Shown;

// Collects the level buttons in child order, which the tests read as level order: index 0 is the
// first level. The pointers belong to the open menu scene, so they are good only until another
// scene is loaded.
std::vector<SCR_LevelBtn*> LevelButtons(SCR_MainMenuManager& menu) {
  std::vector<SCR_LevelBtn*> buttons;
  buttons.reserve(static_cast<size_t>(menu.listLevelTarget->ChildCount()));
  for (int i = 0; i < menu.listLevelTarget->ChildCount(); ++i)
    buttons.push_back(menu.listLevelTarget->GetChild(i)->gameObject().GetComponent<SCR_LevelBtn>());
  return buttons;
}

// Opens the menu on eight levels for several profiles and checks each button's sprite, label,
// tick, bounce and whether it can be pressed against one letter of the case's string.
TEST(MainMenu, LevelButtonsShowCurrentSolvedAndLocked) {
  struct Case {
    const char* name;
    int current, unlocked;
    std::string states;  // per button: C current, S solved (unlocked, with the tick), L locked
  };
  // Button i is C when i equals `current`, otherwise S when i is below `unlocked`, otherwise L.
  // With current 3 and unlocked 5, buttons 0 to 2 and 4 are S, 3 is C and 5 to 7 are L. So
  // `unlocked` is the first index not counted as solved.
  const Case cases[] = {
      {"fresh profile", 0, 0, "CLLLLLLL"},
      {"at the second level", 1, 1, "SCLLLLLL"},
      {"replaying an earlier level", 3, 5, "SSSCSLLL"},
      {"at the furthest level", 5, 5, "SSSSSCLL"},
      {"at the last level", 7, 7, "SSSSSSSC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScreen screen;
    // The profile and the spin time have to be in the store before Open, because the menu reads
    // them as it loads. A spin an hour away keeps the wheel from opening over the list.
    screen.Profile(c.current, c.unlocked, 0);
    screen.NextFreeSpinIn(3600);
    SCR_MainMenuManager& menu = screen.Open(8);
    const std::vector<SCR_LevelBtn*> buttons = LevelButtons(menu);
    // Fatal on a mismatch, since the loop below indexes the eight-letter state string with the
    // button's index.
    ASSERT_EQ(buttons.size(), 8u);
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE("button " + std::to_string(i + 1));
      SCR_LevelBtn& button = *buttons[i];
      // Level numbers count from 0 while the label counts from 1: button 0 has LevelNumber 0 and
      // reads "1". A locked button has an empty label.
      EXPECT_EQ(button.LevelNumber(), static_cast<int>(i));
      const char state = c.states[i];
      const auto& expected = state == 'C'   ? button.currentLeveSprite
                             : state == 'S' ? button.unlockedLevelSprite
                                            : button.lockedLevelSprite;
      EXPECT_EQ(button.gameObject().GetComponent<platform::Image>()->GetSprite(), expected.Get());
      EXPECT_EQ(button.gameObject().GetComponent<platform::Button>()->Interactable(), state != 'L');
      EXPECT_EQ(button.textLevel->GetText(), state == 'L' ? "" : std::to_string(i + 1));
      ASSERT_TRUE(button.solvedMark);
      EXPECT_EQ(button.solvedMark->ActiveSelf(), state == 'S') << "ticks on solved levels only";
      const auto* bounce = button.gameObject().GetComponent<platform::Pulse>();
      ASSERT_NE(bounce, nullptr);
      EXPECT_EQ(bounce->Enabled(), state == 'C') << "only the current level's badge bounces";
    }
    // Compares addresses: the menu must point at the very transform of the current button, which
    // is the one the list scrolls to.
    EXPECT_EQ(menu.CurrentLevelObj(), &buttons[c.current]->transform());
  }
}

/// The current button's centre, in the level list's viewport space, against the viewport.
struct ViewCheck {
  float centreOffset;  // current button's centre minus the view's centre (y)
  // 1 is the top end of the list and 0 the bottom end.
  float position;      // the list's vertical normalised position
};
// Brings the current button's bounds into the viewport's own space before subtracting, so both
// centres are in the same coordinates and the offset does not depend on where the list sits on the
// screen.
ViewCheck ListView(SCR_MainMenuManager& menu) {
  platform::ScrollRect& scroll = *menu.scrollRectLevel;
  const platform::RectTransform& view = *scroll.viewport;
  const platform::Bounds box = SCR_UIExtension::TransformBoundsTo(menu.CurrentLevelObj(), view);
  return {box.center.y - view.GetRect().Center().y, scroll.VerticalNormalizedPosition()};
}

// The list centres the current level where it can and rests at an end where centring would scroll
// past the first or last entry.
TEST(MainMenu, TheListOpensScrolledToTheCurrentLevel) {
  struct Case {
    const char* name;
    int levels, current;
    bool centred;    // the current button ends at the view's centre
    float position;  // else: where the list rests (its top or bottom end)
  };
  // Position is compared only where `centred` is false. Since 0 is a real position, the bottom,
  // the short list uses -1 to say that no position applies, which leads to the check of the
  // content's offset instead.
  const Case cases[] = {
      {"in the middle of a long list", 60, 29, true, 0},
      {"the first level: the list's top", 60, 0, false, 1},
      {"the last level: the list's bottom", 60, 59, false, 0},
      {"a list shorter than its view stays put", 4, 3, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScreen screen;
    screen.Profile(c.current, c.current, 0);
    screen.NextFreeSpinIn(3600);
    SCR_MainMenuManager& menu = screen.Open(c.levels);
    const ViewCheck view = ListView(menu);
    if (c.centred) {
      EXPECT_NEAR(view.centreOffset, 0.0f, 1.0f);
      // Strictly between the ends, so the button is centred by scrolling and not because the list
      // happened to stop at its top or bottom.
      EXPECT_GT(view.position, 0.0f);
      EXPECT_LT(view.position, 1.0f);
    } else if (c.position >= 0) {
      EXPECT_FLOAT_EQ(view.position, c.position);
    } else {  // nothing hidden to scroll: the content stays at the top
      EXPECT_FLOAT_EQ(menu.scrollRectLevel->content->AnchoredPosition().y, 0.0f);
    }
  }
}

// Open has already centred level index 29, so a second scroll to the same entry must give the same
// position. An error that adds up with each call would show here as drift.
TEST(MainMenu, ScrollToCentreOfAnEntryAlreadyCentredChangesNothing) {
  MenuScreen screen;
  screen.Profile(29, 29, 0);
  screen.NextFreeSpinIn(3600);
  SCR_MainMenuManager& menu = screen.Open(60);
  const float before = menu.scrollRectLevel->VerticalNormalizedPosition();
  SCR_UIExtension::ScrollToCeneter(*menu.scrollRectLevel, menu.CurrentLevelObj());
  EXPECT_NEAR(menu.scrollRectLevel->VerticalNormalizedPosition(), before, 1e-4f);
}

TEST(MainMenu, TheWheelOpensByItselfOnlyWhenTheFreeSpinIsDue) {
  struct Case {
    const char* name;
    // "-" writes nothing to the store, so the profile's default applies; any other text is stored
    // as it stands.
    std::string nextSpin;  // "" = relative time below
    std::int64_t inSeconds;
    bool opens;
  };
  const Case cases[] = {
      {"one second ahead", "", 1, false},
      {"one second past", "", -1, true},
      {"never spun (the profile's own default)", "-", 0, true},
      {"a stored time that is not a date", "tomorrow-ish", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScreen screen;
    // Starts the count of advertisement spins at 1, a value that differs from the 3 of a due free
    // spin. The check below can then tell a refill from a count left alone.
    EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::DAILY_WATCH_ADS_SPINNER_REMAINING, 1));
    if (c.nextSpin.empty()) {
      screen.NextFreeSpinIn(c.inSeconds);
    } else if (c.nextSpin != "-") {
      EXPECT_TRUE(screen.store->SetString(SCR_PlayerProfile::DAILY_SPINNER_CLOCK, c.nextSpin));
    }
    SCR_MainMenuManager& menu = screen.Open();
    SCR_SpinnerWheel& wheel = menu_screen::Wheel(menu);
    EXPECT_EQ(wheel.gameObject().ActiveInHierarchy(), c.opens);
    EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), c.opens ? 3 : 1);
    // The dot stays on while the free spin is due, even with every advertisement eraser owned.
    if (c.opens) {
      // With every eraser owned, no advertisement eraser is left to light the dot, so a dot that
      // is still on can come only from the free spin that is due.
      for (const Eraser& e : menu.eraserInfo->erasers)
        SCR_PlayerProfile::UnlockEraser(e.id);
      menu.ShowNotiWhenHaveEraseByAds();
      screen.Step(1);
      EXPECT_TRUE(menu.notiImg->Enabled());
    }
  }
}

// Text that does not parse counts as a spin that is due, so the wheel is already open here and can
// be spun straight away. The spin then replaces the text with a time one day ahead.
TEST(MainMenu, TheFreeSpinWritesAValidTimeOverAStoredTextThatIsNotOne) {
  MenuScreen screen;
  EXPECT_TRUE(screen.store->SetString(SCR_PlayerProfile::DAILY_SPINNER_CLOCK, "not a time"));
  SCR_MainMenuManager& menu = screen.Open();
  menu_screen::Wheel(menu).UIStartRotateSpinner();
  const auto next = platform::ParseDateTime(SCR_PlayerProfile::NextSpinnerClock());
  ASSERT_TRUE(next);
  // An exact comparison: it needs the test's clock to stand still between the spin and this line,
  // and the stored text to keep the time without loss.
  EXPECT_EQ(*next.value, screen.clock->Now().AddDays(1));
}

// Loads the scene by hand, as Open would run three frames and clear the captured events, hiding
// both the first frame and the click event checked here.
TEST(MainMenu, TheShopLinkOfTheGameScreenOpensTheShopInTheFirstFrame) {
  MenuScreen screen;
  screen.NextFreeSpinIn(3600);
  // Raised before the scene loads, so the menu finds it in its first frame. The menu lowers it
  // once used, which is checked below.
  SCR_RedirectManager::Instance()->SetRedirectToShop(true);
  std::string error;
  ASSERT_TRUE(screen.Engine().LoadSceneNow("SCN_MainMenu", &error)) << error;
  screen.Step(1);
  SCR_MainMenuManager* menu = screen.Engine().FindObjectOfType<SCR_MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Shown(menu->ShopUIObj));
  EXPECT_FALSE(Shown(menu->LevelListObj));
  EXPECT_FALSE(SCR_RedirectManager::Instance()->GetRedirectShop());
  EXPECT_EQ(screen.Param(AnalyticManager::EventBtnClick, AnalyticManager::ParameterButtonName),
            AnalyticManager::btnShop);
  screen.Step(2);
  EXPECT_TRUE(Shown(menu->ShopUIObj));  // once: the flag is down
}

// Button index 1 is the second level: the event carries the player's number "2", while
// SelectedLevel keeps the zero-based 1 for the game screen.
TEST(MainMenu, ALevelPressRecordsTheChoiceAndLoadsTheGameScreen) {
  MenuScreen screen;
  screen.Profile(3, 5, 0);
  screen.NextFreeSpinIn(3600);
  SCR_MainMenuManager& menu = screen.Open(8);
  LevelButtons(menu)[1]->gameObject().GetComponent<platform::Button>()->Press();
  // Compares the whole list, so a second event from the same press would fail too. Open has
  // cleared the events of the menu's own start.
  EXPECT_EQ(screen.EventNames(), std::vector<std::string>{AnalyticManager::EventLevelSelectClick});
  EXPECT_EQ(screen.Param(AnalyticManager::EventLevelSelectClick,
                         AnalyticManager::ParameterLevelSelectName),
            "2");
  EXPECT_EQ(SCR_LevelData::Instance()->SelectedLevel(), 1);
  // The press asks for the scene change and the next frame carries it out, so the menu is looked
  // for only after this step.
  screen.Step(1);
  EXPECT_EQ(screen.Engine().FindObjectOfType<SCR_MainMenuManager>(), nullptr);  // left the menu
}

// ---- the shop -----------------------------------------------------------------------------

SCR_EraserShopItem& Entry(SCR_MainMenuManager& menu, const std::string& id) {
  // Finds entries by eraser id, so the tests do not depend on the order of the shop's list.
  for (const auto& item : menu.ShopItems())
    if (item->EraserItem().id == id) return *item.Get();
  // Marks the test as failed but does not stop it. A reference has to be returned, so the first
  // entry stands in, which needs a shop with at least one.
  ADD_FAILURE() << "no shop entry " << id;
  return *menu.ShopItems().front().Get();
}

// Each entry shows exactly one of its three states, and an owned one cannot be pressed. Owning and
// being in use are separate: 0000 and 0003 are both owned, but only 0000 shows as selected.
TEST(Shop, EntriesShowOwnedForSaleAndAdvertisementStates) {
  MenuScreen screen;
  screen.NextFreeSpinIn(3600);
  EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::ERASER_STATE + "0003", 1));
  SCR_MainMenuManager& menu = screen.Open();
  menu.UIShowShopTab();
  screen.Step(1);
  ASSERT_EQ(menu.ShopItems().size(), menu.eraserInfo->erasers.size());
  struct Case {
    const char* id;
    bool buy, owned, ads, pressable;
  };
  const Case cases[] = {
      {"0000", false, true, false, false},  // everyone's, in use
      {"0003", false, true, false, false},  // bought earlier
      {"0001", true, false, false, true},
      {"0002", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCR_EraserShopItem& item = Entry(menu, c.id);
    EXPECT_EQ(Shown(item.buyObj), c.buy);
    EXPECT_EQ(Shown(item.ownedObj), c.owned);
    EXPECT_EQ(Shown(item.watchAdsObj), c.ads);
    EXPECT_EQ(item.objButton->Interactable(), c.pressable);
    EXPECT_EQ(item.eraserImage->GetSprite(), item.EraserItem().image.Get());
    if (c.buy) {
      EXPECT_EQ(item.price->GetText(), std::to_string(item.EraserItem().price));
    }
  }
  EXPECT_TRUE(Entry(menu, "0000").ShowsSelected());
  EXPECT_FALSE(Entry(menu, "0003").ShowsSelected());
}

// The two cases sit on either side of the limit: 150 coins buy an eraser of 150 and leave 0, while
// 149 disable the button and change its label.
TEST(Shop, APurchaseAtThePriceAndOneCoinShort) {
  struct Case {
    int coins;
    bool buys;
    const char* confirmLabel;
  };
  for (const Case c : {Case{150, true, "Buy"}, Case{149, false, "Not enough coins"}}) {
    SCOPED_TRACE(c.coins);
    MenuScreen screen;
    screen.Profile(0, 0, c.coins);
    screen.NextFreeSpinIn(3600);
    SCR_MainMenuManager& menu = screen.Open();
    menu.UIShowShopTab();
    SCR_EraserShopItem& item = Entry(menu, "0001");
    // Both cases are built on this price, so a change of it in the content stops the test here
    // with a clear reason.
    ASSERT_EQ(item.EraserItem().price, 150);
    item.objButton->Press();
    SCR_BuyPopup& popup = *menu.confirmPopup;
    ASSERT_TRUE(popup.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Shown(popup.priceObj));
    EXPECT_FALSE(Shown(popup.ownedObj)) << "for sale, not owned";
    EXPECT_EQ(popup.priceText->GetText(), "150");
    EXPECT_EQ(popup.descriptionText->GetText(), item.EraserItem().description);
    EXPECT_EQ(popup.confirmButton->Interactable(), c.buys);
    EXPECT_EQ(popup.confirmLabel->GetText(), c.confirmLabel);
    if (!c.buys) continue;
    // Drops the events of opening the shop and the popup, leaving those of the purchase alone:
    // first the selection, then the coins spent.
    screen.sink->Clear();
    popup.confirmButton->Press();
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 0);
    EXPECT_EQ(menu.coinValue->GetText(), "0");
    EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0001"));
    EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0001");
    EXPECT_FALSE(popup.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Shown(item.ownedObj));
    EXPECT_EQ(screen.EventNames(), (std::vector<std::string>{AnalyticManager::EventEraserSelect,
                                                             AnalyticManager::EventCurrencySpent}));
    EXPECT_EQ(
        screen.Param(AnalyticManager::EventCurrencySpent, AnalyticManager::ParameterCointRemaining),
        "0");
    // The selection marks are read after another frame, for the new eraser as well as for the one
    // it replaces.
    screen.Step(1);
    EXPECT_TRUE(item.ShowsSelected());
    EXPECT_FALSE(Entry(menu, "0000").ShowsSelected());
  }
}

// Crosses the price in both directions with the shop open: 149 is short of 150, one more coin
// reaches it, and taking that coin away makes the price red again.
TEST(Shop, APriceReadsRedWhileThePlayerIsShortOfItAndInkOnceTheCoinsAreThere) {
  MenuScreen screen;
  screen.Profile(0, 0, 149);
  screen.NextFreeSpinIn(3600);
  SCR_MainMenuManager& menu = screen.Open();
  menu.UIShowShopTab();
  screen.Step(1);
  SCR_EraserShopItem& star = Entry(menu, "0001");  // 150 coins
  ASSERT_EQ(star.EraserItem().price, 150);
  EXPECT_EQ(star.price->color, star.tooDearPriceColor);
  // Without this the colour checks would pass even if both colours were the same.
  EXPECT_NE(star.tooDearPriceColor, star.priceColor);
  menu.ChangeCoinValue(1);
  screen.Step(1);
  EXPECT_EQ(star.price->color, star.priceColor);
  menu.ChangeCoinValue(-1);
  screen.Step(1);
  EXPECT_EQ(star.price->color, star.tooDearPriceColor);
}

TEST(Shop, OpeningAndClosingThePopupBuysNothingNowOrAtTheNextStart) {
  MenuScreen screen;
  // More than enough for the 150-coin eraser, so it is the closing of the popup that prevents a
  // purchase and not a lack of coins.
  screen.Profile(0, 0, 1000);
  screen.NextFreeSpinIn(3600);
  {
    SCR_MainMenuManager& menu = screen.Open();
    Entry(menu, "0001").objButton->Press();
    menu.confirmPopup->ClosePopup();
    EXPECT_FALSE(menu.confirmPopup->gameObject().ActiveInHierarchy());
  }
  // The same screen, and so the same stored profile, loads the menu a second time. References into
  // the first menu are no longer valid after this, which is why they are kept in the block above.
  SCR_MainMenuManager& again = screen.Open();
  SCR_EraserShopItem& item = Entry(again, "0001");
  EXPECT_TRUE(Shown(item.buyObj));
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("0001"));
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 1000);
}

TEST(Shop, AnAdvertisementEraserUnlocksWhenWatchedAndStaysLockedWhenClosedEarly) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    MenuScreen screen;
    screen.NextFreeSpinIn(3600);
    // Every advertisement eraser but 0002 is owned, so 0002 is what keeps the dot on.
    EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::ERASER_STATE + "0004", 1));
    EXPECT_TRUE(screen.store->SetInt(SCR_PlayerProfile::ERASER_STATE + "0007", 1));
    // The ads manager has to be online and loaded before the menu opens. This also answers the
    // start-up probe, so the one answered after the press is a new one.
    screen.StartAds();
    SCR_MainMenuManager& menu = screen.Open();
    menu.UIShowShopTab();
    SCR_EraserShopItem& item = Entry(menu, "0002");
    EXPECT_TRUE(menu.notiImg->Enabled());
    item.objButton->Press();
    // The press needs a frame to send its connectivity probe. Answering earlier would complete the
    // request left from StartAds, as AnswerProbe takes the newest.
    screen.Step(1);
    screen.AnswerProbe();
    screen.Step(2);
    EXPECT_TRUE(Shown(menu.loadingCenterObj));
    // 0.6 s is 36 frames at 60 a second, longer than the simulation's load latency of 0.5 s, so
    // the advertisement is on screen by the next line.
    screen.Seconds(0.6);
    ASSERT_TRUE(screen.ads->CurrentOverlay().has_value());
    if (watched)
      screen.ads->WatchToEnd();
    else
      screen.ads->CloseEarly();
    screen.Step(3);
    EXPECT_FALSE(Shown(menu.loadingCenterObj));
    EXPECT_EQ(SCR_PlayerProfile::IsOwnedEraser("0002"), watched);
    EXPECT_EQ(Shown(item.ownedObj), watched);
    EXPECT_EQ(menu.confirmPopup->gameObject().ActiveInHierarchy(), watched);
    if (watched) {
      EXPECT_FALSE(Shown(menu.confirmPopup->priceObj));
      EXPECT_EQ(menu.confirmPopup->descriptionText->GetText(), item.EraserItem().description);
      EXPECT_TRUE(menu.confirmPopup->confirmButton->Interactable());
      // The eraser is the player's now: the popup says so and offers no purchase.
      EXPECT_TRUE(Shown(menu.confirmPopup->ownedObj));
      EXPECT_EQ(menu.confirmPopup->confirmLabel->GetText(), "Use it");
    }
    screen.Step(1);
    // Once 0002 is watched, no advertisement eraser is left to unlock and the free spin is an hour
    // away, so the dot goes out. Closed early, 0002 still keeps it on.
    EXPECT_EQ(menu.notiImg->Enabled(), !watched);
  }
}

// StartAds is answered as online, so the ads are ready and it is the failed probe after the press
// that brings up the popup, with the loading sign taken down.
TEST(Shop, OfflineTheAdvertisementPressOpensTheNoConnectionPopup) {
  MenuScreen screen;
  screen.NextFreeSpinIn(3600);
  screen.StartAds();
  SCR_MainMenuManager& menu = screen.Open();
  menu.UIShowShopTab();
  Entry(menu, "0002").objButton->Press();
  screen.Step(1);
  screen.AnswerProbe("Could not resolve host");
  screen.Step(2);
  EXPECT_TRUE(Shown(menu.internetPopupObj));
  EXPECT_FALSE(Shown(menu.loadingCenterObj));
}

}  // namespace

namespace {

// Replaces the scene while the advertisement is still showing, so its reward arrives when the menu
// that asked for it no longer exists. The late reward must neither reach the destroyed menu nor
// unlock the eraser.
TEST(Shop, AnAdvertisementThatEndsAfterTheMenuIsGoneTouchesNothing) {
  MenuScreen screen;
  screen.NextFreeSpinIn(3600);
  screen.StartAds();
  SCR_MainMenuManager& menu = screen.Open();
  menu.UIShowShopTab();
  Entry(menu, "0002").objButton->Press();
  screen.Step(1);
  screen.AnswerProbe();
  screen.Seconds(0.6);
  ASSERT_TRUE(screen.ads->CurrentOverlay().has_value());
  std::string error;
  // From here on `menu` refers to a destroyed object and must not be used; the last check searches
  // the engine instead.
  ASSERT_TRUE(screen.Engine().LoadSceneNow("Empty", &error)) << error;  // the menu is gone
  screen.ads->WatchToEnd();
  screen.Step(3);
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("0002"));
  EXPECT_EQ(screen.Engine().FindObjectOfType<SCR_MainMenuManager>(), nullptr);
}

}  // namespace
