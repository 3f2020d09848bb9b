// The tab buttons, the loading circle and the no-connection popup.
#include "menu/widgets.h"

#include <cmath>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "menu/sound_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace {

using menu_test::Level;
using menu_test::MenuScreen;
using menu_test::Picture;

// Keeps the sprite the image began with, so that a test can tell it from the two the tab swaps in.
struct Tab {
  SCR_ButtonSelectSprite* tab;
  platform::Image* image;
  std::shared_ptr<platform::Sprite> authored;
};

class Widgets : public ::testing::Test {
 protected:
  // The authored sprite is in place before the component's first frame, so whatever the image
  // shows after a step is the component's doing.
  Tab MakeTab(const char* name, BUTTON_STATE start) {
    platform::GameObject* object = screen.world.engine.CreateObject(name);
    auto* image = object->AddComponent<platform::Image>();
    auto authored = menu_test::NewSprite();
    image->SetSprite(authored);
    object->AddComponent<platform::Button>();
    auto* tab = object->AddComponent<SCR_ButtonSelectSprite>();
    tab->selectSprite = Picture();
    tab->unselectSprite = Picture();
    tab->startState = start;
    return {tab, image, authored};
  }

  MenuScreen screen;
};

TEST_F(Widgets, TabButtonsShowTheirPictureFromTheFirstFrameAndSwapTogether) {
  Tab levels = MakeTab("Levels", BUTTON_STATE::SELECT);
  Tab shop = MakeTab("Shop", BUTTON_STATE::DESELECT);
  screen.world.Step();
  EXPECT_EQ(levels.image->GetSprite(), levels.tab->selectSprite.Get());
  EXPECT_EQ(shop.image->GetSprite(), shop.authored) << "kept until first selected and left";

  // No step follows the selection, so both swaps must happen inside this call. The test never
  // selected Levels itself; its SELECT start state is enough for it to be the tab that is left.
  platform::EventSystem::Current()->SetSelectedGameObject(&shop.tab->gameObject());
  EXPECT_EQ(shop.image->GetSprite(), shop.tab->selectSprite.Get()) << "in the same call";
  EXPECT_EQ(levels.image->GetSprite(), levels.tab->unselectSprite.Get());

  platform::EventSystem::Current()->SetSelectedGameObject(&levels.tab->gameObject());
  EXPECT_EQ(shop.image->GetSprite(), shop.tab->unselectSprite.Get());
  EXPECT_EQ(levels.image->GetSprite(), levels.tab->selectSprite.Get());
}

TEST_F(Widgets, TheLoadingCircleTurnsTwoHundredDegreesASecondWhileShown) {
  platform::GameObject* object = screen.world.engine.CreateObject("Loading");
  object->AddComponent<platform::RectTransform>();
  object->AddComponent<SCR_LoadingCircle>();
  // Turns the x axis by the object's rotation and measures where it points. The result lies
  // between -180 and 180, so a full turn reads as 0 and the checks keep away from the jump at 180.
  auto angle = [&] {
    const platform::Vector3 right =
        object->transform().LocalRotation() * platform::Vector3{1, 0, 0};
    return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
  };
  // 200 degrees a second for 0.1 s gives 20 degrees a step.
  screen.world.frameSeconds = 0.1f;
  screen.world.Step();  // start-up, then the first turn
  EXPECT_NEAR(angle(), 20.0f, 0.01f) << "counter-clockwise";
  screen.world.Step(7);
  EXPECT_NEAR(angle(), 160.0f, 0.05f);  // 0.8 s
  screen.world.Step(10);                // 1.8 s: one full turn
  EXPECT_NEAR(angle(), 0.0f, 0.05f);
  object->SetActive(false);
  // If it still turned, three steps would add 60 degrees.
  screen.world.Step(3);
  EXPECT_NEAR(angle(), 0.0f, 0.05f) << "hidden, it stands still";
  object->SetActive(true);
  // Half speed makes the step 0.1 s × 0.5 × 200 = 10 degrees. The scale is global, so it goes back
  // to 1 before the check and does not reach other tests.
  platform::Time::TimeScale(0.5f);
  screen.world.Step();
  platform::Time::TimeScale(1.0f);
  EXPECT_NEAR(angle(), 10.0f, 0.05f) << "it follows the time scale";
}

TEST_F(Widgets, ClosingTheNoConnectionPopupPlaysTheButtonSoundAndHidesIt) {
  auto* sound = screen.world.engine.CreateObject("SoundManager")->AddComponent<SCR_SoundManager>();
  sound->sfx_buttonPress = Level(0.25f);
  platform::GameObject* popup = screen.world.engine.CreateObject("NoInternet");
  auto* close = popup->AddComponent<SCR_InternetPopup>();
  // Gives the sound manager its sources before the popup asks it for a sound.
  screen.world.Step(2);
  platform::ActionTable actions;
  close->PressActions(actions);
  // Stops the test here if the name is not registered, since the next statement calls through the
  // pointer.
  ASSERT_NE(actions.Find("ClosePopup"), nullptr);
  (*actions.Find("ClosePopup"))();
  EXPECT_FALSE(popup->ActiveSelf());
  screen.world.Step();
  // The popup is already hidden, yet the sound is heard: it plays from the manager's object, not
  // from the popup's.
  EXPECT_NEAR(screen.Output(), 0.25f, 0.01f);
}

}  // namespace
