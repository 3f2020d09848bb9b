// The main menu as a player sees it, in its main states from the level list to the wheel's
// offer, compared with reference pictures at a tolerance (support/golden_image.h):
// "SCN_MainMenu" from content/ over a profile partway through the game (level 4 current,
// 1250 coins, eraser 0003 bought).
#include <gtest/gtest.h>

#include <functional>

#include "floor/language_choice.h"
#include "main_menu_fixture.h"
#include "menu/language_menu.h"
#include "platform/render/frame_renderer.h"
#include "support/golden_image.h"
#include "wheel/spinner_reward.h"

namespace {

using menu_screen::MenuScreen;

// Frames (at 60 a second) after which every interface motion has ended: a popup's
// entrance takes 0.15 s, a press 0.08 s, a coin pulse 0.3 s.
constexpr int kMotionFrames = 20;

struct State {
  const char* name;
  bool freeSpinDue;
  std::function<void(MenuScreen&, SCR_MainMenuManager&)> reach;
};

TEST(MainMenuLook, TheMainStatesMatchTheirReferencePictures) {
  const State states[] = {
      {"main_menu_levels", false, [](MenuScreen&, SCR_MainMenuManager&) {}},
      {"main_menu_shop", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.UIShowShopTab();
         s.Step(2);
       }},
      {"main_menu_buy_popup", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.UIShowShopTab();
         m.ShopItems().at(1).Get()->ShowBuyConfirmation();
         s.Step(2);
       }},
      // The popup after a video unlocked an eraser: owned, nothing to buy.
      {"main_menu_owned_popup", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.UIShowShopTab();
         SCR_EraserShopItem* item = m.ShopItems().at(2).Get();
         SCR_PlayerProfile::UnlockEraser(item->EraserItem().id);
         item->BoughtItem();
         m.confirmPopup->PopupInfo(item->EraserItem(), item, true);
         s.Step(2);
       }},
      {"main_menu_wheel", true, [](MenuScreen&, SCR_MainMenuManager&) {}},
      {"main_menu_reward", true,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         SCR_SpinnerWheel& wheel = menu_screen::Wheel(m);
         wheel.isDebug = true;
         wheel.spinRewardDebug = 2;
         wheel.maximumRewardDegree = 0;
         wheel.UIStartRotateSpinner();
         s.Seconds(8);
       }},
      {"main_menu_offer", true,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         SCR_SpinnerWheel& wheel = menu_screen::Wheel(m);
         wheel.UIStartRotateSpinner();
         s.Seconds(8);
         wheel.rewardPopup->StartToHideReward();
         s.Step(2);
       }},
      {"main_menu_settings", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.UIShowSettingShowHide();
         s.Step(2);
       }},
      {"main_menu_languages", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.UIShowSettingShowHide();
         s.Step(2);
         s.Engine().FindObjectOfType<SCR_LanguageMenu>()->OpenLanguages();
         s.Step(2);
       }},
      {"main_menu_no_connection", false,
       [](MenuScreen& s, SCR_MainMenuManager& m) {
         m.ShowInternetConnectionPopup();
         s.Step(2);
       }},
      {"main_menu_prize_left_from_the_last_spin", false,
       [](MenuScreen& s, SCR_MainMenuManager&) { s.Step(2); }},
      {"main_menu_countdown", false,
       [](MenuScreen& s, SCR_MainMenuManager&) {
         SCR_PlayerProfile::WatchAdsSpinnerAvailable(0);
         s.Step(2);
       }},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    MenuScreen menu;
    menu.Profile(3, 4, 1250);
    EXPECT_TRUE(menu.store->SetInt(SCR_PlayerProfile::ERASER_STATE + "0003", 1));
    menu.NextFreeSpinIn(state.freeSpinDue ? -86400 : 3 * 3600 + 309);
    if (std::string(state.name) == "main_menu_prize_left_from_the_last_spin") {
      EXPECT_TRUE(menu.store->SetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE, "free coin 50"));
    }
    SCR_MainMenuManager& manager = menu.Open();
    state.reach(menu, manager);
    // Popups grow in and pressed controls ease back: picture the screen once they rest.
    menu.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(menu.Engine());
    ASSERT_NE(renderer, nullptr);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, state.name);
  }
}

// The menu in two more of its languages, one with a longer wording than English and one with
// stacked marks, with the level list, the wheel and the settings over it (English is above).
TEST(MainMenuLook, InFrenchAndVietnameseMatchesItsReferencePictures) {
  for (const char* code : {"fr", "vi"}) {
    for (const char* state : {"levels", "wheel", "settings"}) {
      const std::string name = std::string("main_menu_") + state + "_" + code;
      SCOPED_TRACE(name);
      ASSERT_TRUE(UseLanguage(code, RUBOUT_CONTENT_DIR));
      MenuScreen menu;
      menu.Profile(3, 4, 1250);
      menu.NextFreeSpinIn(std::string(state) == "wheel" ? -86400 : 3 * 3600 + 309);
      SCR_MainMenuManager& manager = menu.Open();
      if (std::string(state) == "settings") {
        manager.UIShowSettingShowHide();
        menu.Step(2);
      }
      menu.Step(kMotionFrames);
      const auto* renderer = platform::FrameRenderer::Of(menu.Engine());
      ASSERT_NE(renderer, nullptr);
      rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, name);
    }
  }
  UseLanguage("en", RUBOUT_CONTENT_DIR);
}

// The level list on the shapes phones and windows have (the 9:16 reference is
// main_menu_levels above), and the wheel over it on the tallest and the widest.
TEST(MainMenuLook, EveryScreenShapeMatchesItsReferencePicture) {
  const struct {
    const char* name;
    int width, height;
    bool freeSpinDue;
  } shapes[] = {
      {"main_menu_levels_9x19_5", 540, 1170, false},   {"main_menu_levels_3x4", 540, 720, false},
      {"main_menu_levels_landscape", 960, 540, false}, {"main_menu_wheel_9x19_5", 540, 1170, true},
      {"main_menu_wheel_landscape", 960, 540, true},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    MenuScreen menu(shape.width, shape.height);
    menu.Profile(3, 4, 1250);
    menu.NextFreeSpinIn(shape.freeSpinDue ? -86400 : 3 * 3600 + 309);
    menu.Open();
    menu.Step(kMotionFrames);
    const auto* renderer = platform::FrameRenderer::Of(menu.Engine());
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->BackBuffer()->Width(), shape.width);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, shape.name);
  }
}

}  // namespace
