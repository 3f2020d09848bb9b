// The level catalogue holder across scene changes, and its catalogue lookups.
#include "floor/level_data.h"

#include <gtest/gtest.h>

#include "floor/floor_types.h"
#include "support/test_world.h"

using rubout_test::TestWorld;

namespace {

// Checks that a level chosen in the menu is still chosen after scene changes, and that catalogue
// lookups answer bad requests with null and a logged error. SCR_LevelData::created is static and
// outlives a test's world, so the fixture lowers it before and after each test. The first test
// drives two registered scenes through the engine, while the second builds a catalogue in code and
// attaches it to a holder directly.
class LevelData : public ::testing::Test {
 protected:
  LevelData() {
    SCR_LevelData::created = false;  // a new run
    RegisterFloorTypes(platform::ComponentRegistry::Global());
    // Each load of the menu makes another holder, whereas the game scene makes none. A holder
    // found in the game screen must therefore have survived from the menu.
    world.engine.RegisterScene("SCN_MainMenu", [](platform::Engine& e, std::string&) {
      e.CreateObject("LevelData")->AddComponent<SCR_LevelData>();
      return true;
    });
    world.engine.RegisterScene("SCN_MainGame",
                               [](platform::Engine&, std::string&) { return true; });
  }
  ~LevelData() override { SCR_LevelData::created = false; }

  TestWorld world;
};

TEST_F(LevelData, TheChosenLevelCrossesToTheGameScreenAndALaterHolderDoesNothing) {
  EXPECT_FALSE(SCR_LevelData::created) << "the game screen uses the profile's level until then";
  ASSERT_TRUE(world.engine.LoadSceneNow("SCN_MainMenu"));
  EXPECT_FALSE(SCR_LevelData::created) << "raised when it starts, not when it is made";
  world.Step();
  EXPECT_TRUE(SCR_LevelData::created);
  SCR_LevelData* first = SCR_LevelData::Instance();
  first->SelectedLevel(7);  // a level button

  world.engine.LoadScene("SCN_MainGame");
  world.Step();
  EXPECT_EQ(world.engine.ActiveSceneName(), "SCN_MainGame");
  ASSERT_EQ(SCR_LevelData::Instance(), first) << "survived the scene change";
  EXPECT_EQ(SCR_LevelData::Instance()->SelectedLevel(), 7);

  // Back to the menu: its scene brings another holder, which stays out of the way.
  world.engine.LoadScene("SCN_MainMenu");
  // The first step changes the scene; the second gives the new holder time to start, so the checks
  // below also cover what it does then.
  world.Step(2);
  EXPECT_EQ(world.engine.FindObjectsOfType<SCR_LevelData>().size(), 2u);
  EXPECT_EQ(SCR_LevelData::Instance(), first);
  EXPECT_EQ(SCR_LevelData::Instance()->SelectedLevel(), 7);
  world.engine.LoadScene("SCN_MainGame");
  world.Step();
  EXPECT_EQ(world.engine.FindObjectsOfType<SCR_LevelData>().size(), 1u)
      << "only the first one survives scene changes";
  EXPECT_EQ(SCR_LevelData::Instance(), first);
}

TEST_F(LevelData, LevelsComeFromTheCatalogueAndAMissingOneIsNamed) {
  auto levels = std::make_shared<SCR_LevelsAsset>();
  // Keeps a strong pointer to each template, so the lookups can be compared by identity.
  std::vector<std::shared_ptr<platform::Template>> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(std::make_shared<platform::Template>());
    levels->levelList.push_back(platform::DeferredTemplate::Of(made.back()));
  }
  // No step runs in this test, so the lookups must work on a holder that hasn't started.
  SCR_LevelData* data = world.engine.CreateObject("LevelData")->AddComponent<SCR_LevelData>();
  data->levelsAsset = levels;
  EXPECT_EQ(data->GetLevelCount(), 3);
  EXPECT_EQ(data->GetLevel(0), made[0]);
  EXPECT_EQ(data->GetLevel(2), made[2]);
  world.log->Clear();
  // With three levels the valid indices are 0 to 2, so 3 is the first one past the end and -1 lies
  // just below the start.
  for (int bad : {3, -1}) {
    EXPECT_EQ(data->GetLevel(bad), nullptr);
    ASSERT_FALSE(world.log->Entries().empty());
    EXPECT_EQ(world.log->Entries().back().level, platform::LogLevel::Error);
    EXPECT_NE(world.log->Entries().back().text.find("GetLevel(" + std::to_string(bad) + ")"),
              std::string::npos);
  }

  SCR_LevelData* bare = world.engine.CreateObject("Bare")->AddComponent<SCR_LevelData>();
  // Cleared so that the count of 2 covers just the two calls that follow.
  world.log->Clear();
  EXPECT_EQ(bare->GetLevel(0), nullptr);
  EXPECT_EQ(bare->GetLevelCount(), 0);
  EXPECT_EQ(world.log->Entries().size(), 2u) << "each call says the catalogue is missing";
}

}  // namespace
