// The shared records read from data: the level list and the eraser catalogue, and the errors a
// designer sees for them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "floor/eraser.h"
#include "floor/floor_types.h"
#include "floor/levels_asset.h"
#include "platform/engine/scene_data.h"
#include "platform/services/temp_dir.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace {

constexpr const char* kLevel = R"({"objects": [{"id": 1, "name": "Level"}]})";

class RecordLoaders : public ::testing::Test {
 protected:
  RecordLoaders() : assets(dir.Path()) {
    platform::RegisterDataLoaders(assets);
    RegisterFloorLoaders(assets);
  }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }
  rubout_test::TestWorld world;  // keeps the log quiet
  platform::testing::TempDir dir;
  platform::AssetDatabase assets;
  std::string error;
};

TEST_F(RecordLoaders, TheLevelListNamesItsTemplatesByPath) {
  Write("levels/level_01.json", kLevel);
  Write("levels/level_02.json", kLevel);
  Write(
      "levels/levels.json",
      R"({"levelList": ["levels/level_01.json", "levels/level_02.json", "levels/level_01.json"]})");
  auto list = assets.Load<SCR_LevelsAsset>("levels/levels.json", &error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->levelList.size(), 3u);
  EXPECT_EQ(list->levelList[1]->AssetPath(), "levels/level_02.json");
  EXPECT_EQ(list->levelList[0], list->levelList[2]) << "one template, loaded once";
  EXPECT_EQ(list->levelList[0]->Root()->Name(), "Level");
}

TEST_F(RecordLoaders, AnEmptyLevelListIsValid) {
  Write("levels/levels.json", R"({"levelList": []})");
  auto list = assets.Load<SCR_LevelsAsset>("levels/levels.json", &error);
  ASSERT_TRUE(list) << error;
  EXPECT_TRUE(list->levelList.empty());
}

TEST_F(RecordLoaders, TheCataloguesPricesLoadUpToTheLimit) {
  Write("catalogue/e.json",
        R"({"erasers": [{"id": "0000", "price": 0}, {"id": "0001", "price": 1000000}]})");
  auto catalogue = assets.Load<SCR_EraserInfo>("catalogue/e.json", &error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_EQ(catalogue->erasers.at(1).price, 1000000);
}

TEST_F(RecordLoaders, ErrorsNameTheFileAndTheField) {
  Write("levels/level_01.json", kLevel);
  Write("levels/broken.json",
        R"({"objects": [{"name": "Level", "components": [{"type": "Nope"}]}]})");
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    bool catalogue;
    std::vector<const char*> expected;
  } cases[] = {
      {"missing level",
       "levels/a.json",
       R"({"levelList": ["levels/level_01.json", "levels/none.json"]})",
       false,
       {"a.json", "field 'levelList[1]'", "levels/none.json"}},
      {"level with errors",
       "levels/b.json",
       R"({"levelList": ["levels/broken.json"]})",
       false,
       {"b.json", "field 'levelList[0]'", "broken.json", "unknown component type"}},
      {"not a list",
       "levels/c.json",
       R"({"levelList": "levels/level_01.json"})",
       false,
       {"c.json", "field 'levelList': expected a list"}},
      {"not a path",
       "levels/d.json",
       R"({"levelList": [7]})",
       false,
       {"d.json", "field 'levelList[0]': expected an asset path"}},
      {"misspelt key",
       "levels/e.json",
       R"({"levels": []})",
       false,
       {"e.json", "unknown field 'levels'"}},
      {"malformed", "levels/f.json", R"({"levelList": [)", false, {"f.json", "malformed JSON"}},
      {"price not a number",
       "catalogue/a.json",
       R"({"erasers": [{"id": "0000", "price": "free"}]})",
       true,
       {"a.json", "field 'erasers[0].price': expected a whole number"}},
      {"negative price",
       "catalogue/c.json",
       R"({"erasers": [{"id": "0000"}, {"id": "0001", "price": -150}]})",
       true,
       {"c.json", "field 'erasers[1].price'", "eraser '0001' costs -150 coins",
        "a price is 0 to 1000000"}},
      {"absurd price",
       "catalogue/d.json",
       R"({"erasers": [{"id": "0000"}, {"id": "0001", "price": 2147483647}]})",
       true,
       {"d.json", "field 'erasers[1].price'", "costs 2147483647 coins"}},
      {"unknown eraser field",
       "catalogue/b.json",
       R"({"erasers": [{"id": "0000"}, {"id": "0001", "cost": 5}]})",
       true,
       {"b.json", "unknown field 'erasers[1].cost'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.text);
    if (c.catalogue)
      EXPECT_FALSE(assets.Load<SCR_EraserInfo>(c.file, &error));
    else
      EXPECT_FALSE(assets.Load<SCR_LevelsAsset>(c.file, &error));
    for (const char* part : c.expected)
      EXPECT_THAT(error, HasSubstr(part));
  }
}

}  // namespace
