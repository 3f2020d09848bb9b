// The in-game eraser picker on the game screen: entries per catalogue eraser, picks, the shop
// link, and the lookup the level uses.
#include "menu/player_erasers.h"

#include <gtest/gtest.h>

#include "floor/redirect_manager.h"
#include "floor/scene_names.h"
#include "flow/game_screen_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace {

using flow_test::GameScreenWorld;
using namespace platform;

// Puts a real picker panel on the game screen and works it through its entries' buttons, then
// checks the profile, the panel, the level and the active scene. The catalogue holds three
// erasers: the current one, one unlocked here and one not owned, and the entries follow that
// order. A pick writes the profile and raises a flag on the panel, which the level takes over in
// the next frame. The panel has to be opened before its entries exist.
class Picker : public ::testing::Test {
 protected:
  Picker() {
    // A third eraser that the player does not own.
    Eraser shopOnly;
    shopOnly.id = "0002";
    shopOnly.image = menu_test::NewSprite();
    shopOnly.price = 100;
    game.catalogue->erasers.push_back(shopOnly);
    // The profile is loaded again after the catalogue has grown, and the unlock follows the load
    // so that it applies to the profile the tests use.
    SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
    SCR_PlayerProfile::UnlockEraser("0001");

    GameObject* panelObject = game.manager->eraserSelectPanel.Get();
    panel = panelObject->AddComponent<SCR_PlayerErasers>();
    panel->targetScrollView = &panelObject->transform();
    panel->eraserTemplates = EntryTemplate();
    game.manager->playerErasers = panel;
    // An empty scene that reports success is enough for the shop link to have somewhere to go,
    // with no real main menu needed.
    game.world.engine.RegisterScene(SceneNames::MainMenu,
                                    [](Engine&, std::string&) { return true; });
    game.world.Step();
  }
  std::shared_ptr<Template> EntryTemplate() {
    auto t = std::make_shared<Template>();
    GameObject* root = t->CreateObject("Entry");
    root->AddComponent<RectTransform>();
    auto* background = root->AddComponent<Image>();
    auto* button = root->AddComponent<Button>();
    GameObject* picture = t->CreateObject("Picture", root);
    picture->AddComponent<RectTransform>();
    auto* entry = root->AddComponent<SCR_SelectEraser>();
    // The picture is an image of its own on a child object, so it can be faded while the
    // background on the root keeps its full opacity.
    entry->eraserImage = picture->AddComponent<Image>();
    entry->selectedImage = background;
    entry->eraserBtn = button;
    entry->normalBG = normal;
    entry->selectedBG = selected;
    return t;
  }
  // at() throws for a missing entry, so a test that forgot to open the panel fails instead of
  // reading past the end.
  SCR_SelectEraser& Entry(size_t i) { return *panel->Entries().at(i).Get(); }
  // Compares sprite identity, which works because the two backgrounds are separately created
  // objects.
  bool Selected(size_t i) { return Entry(i).selectedImage->GetSprite() == selected.Get(); }

  GameScreenWorld game;
  // Member initialisers run before the constructor's body, so both backgrounds exist by the time
  // the template is built from them.
  AssetHandle<Sprite> normal = menu_test::NewSprite();
  AssetHandle<Sprite> selected = menu_test::NewSprite();
  SCR_PlayerErasers* panel = nullptr;
};

TEST_F(Picker, TheFirstOpeningMarksTheCurrentEraserAndFadesTheOnesNotOwned) {
  game.manager->UIShowHideEraserSelect();
  ASSERT_EQ(panel->Entries().size(), 3u);
  EXPECT_TRUE(Selected(0));
  EXPECT_FALSE(Selected(1));
  EXPECT_FALSE(Selected(2));
  EXPECT_EQ(Entry(0).eraserImage->color.a, 1.0f);
  EXPECT_EQ(Entry(1).eraserImage->color.a, 1.0f);
  // Entry 2 is the eraser not owned. Entry 1 stays at full opacity although it isn't the current
  // one, so it is ownership that fades and not selection.
  EXPECT_FLOAT_EQ(Entry(2).eraserImage->color.a, 0.4f);
  EXPECT_EQ(Entry(2).eraserImage->color.r, 1.0f) << "only the opacity changes";
  EXPECT_EQ(Entry(1).eraserImage->GetSprite(), game.catalogue->erasers[1].image.Get());
  EXPECT_TRUE(game.manager->isPauseGame);
}

TEST_F(Picker, APickClosesThePanelAndTheLevelShowsItsPictureInTheNextFrame) {
  game.manager->UIShowHideEraserSelect();
  Entry(1).eraserBtn->Press();
  EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0001");
  EXPECT_FALSE(game.manager->eraserSelectPanel->ActiveSelf());
  EXPECT_FALSE(game.manager->isPauseGame);
  EXPECT_TRUE(Selected(1));
  // The flag stays up until the level's next update, which swaps the marker's picture and lowers
  // it.
  EXPECT_TRUE(panel->isChangeEraser);
  game.world.Step();
  EXPECT_FALSE(panel->isChangeEraser) << "the level took it over";
  GameObject* marker = game.Level()->eraserMarker.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetComponent<SpriteRenderer>()->GetSprite(),
            game.catalogue->erasers[1].image.Get());
}

TEST_F(Picker, ASecondOpeningMakesNoEntriesAndRefreshesTheBackgrounds) {
  game.manager->UIShowHideEraserSelect();
  Entry(1).eraserBtn->Press();  // closes the panel
  // Changed in the profile while the panel is closed, so the second opening has to read the choice
  // again rather than keep the mark on entry 1.
  SCR_PlayerProfile::CurrentEraser("0000");
  game.manager->UIShowHideEraserSelect();
  EXPECT_EQ(panel->Entries().size(), 3u);
  EXPECT_TRUE(Selected(0));
  EXPECT_FALSE(Selected(1));
}

TEST_F(Picker, AnEraserNotOwnedLeadsToTheShopOfTheMainMenu) {
  game.manager->UIShowHideEraserSelect();
  Entry(2).eraserBtn->Press();
  EXPECT_TRUE(SCR_RedirectManager::Instance()->GetRedirectShop());
  EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0000") << "nothing picked";
  // The redirect is noted at the press, but the scene changes in the following frame.
  game.world.Step();
  EXPECT_EQ(game.world.engine.ActiveSceneName(), SceneNames::MainMenu);
}

TEST_F(Picker, TheLookupFollowsTheProfileAndIsEmptyForAnUnknownId) {
  EXPECT_EQ(panel->GetCurrentEraser().id, "0000");
  // A second panel that has not looked anything up yet, as the first one has already found "0000".
  // An id missing from the catalogue gives an eraser with an empty id and stores nothing.
  SCR_PlayerErasers* fresh =
      game.world.engine.CreateObject("Other")->AddComponent<SCR_PlayerErasers>();
  SCR_PlayerProfile::CurrentEraser("0099");
  EXPECT_EQ(fresh->GetCurrentEraser().id, "");
  EXPECT_FALSE(fresh->currentEraser.has_value());
}

}  // namespace
