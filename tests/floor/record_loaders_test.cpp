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

// Writes small JSON files into a temporary content folder, loads them through a real asset
// database and checks both the records and the error texts. A level list loads without reading its
// levels; a level's own file is read when the level is asked for or prepared. Faults in the list
// or the catalogue itself therefore fail the load, while a bad level file shows up later, through
// Level(). This string is the smallest level the tests use: one object, named "Level".
constexpr const char* kLevel = R"({"objects": [{"id": 1, "name": "Level"}]})";

class RecordLoaders : public ::testing::Test {
 protected:
  RecordLoaders() : assets(dir.Path()) {
    platform::RegisterDataLoaders(assets);
    RegisterFloorLoaders(assets);
  }
  // Creates the parent folders first, because ofstream doesn't make them. The stream is a
  // temporary that closes at the end of the statement, so the text is on disk before a load reads
  // it.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }
  rubout_test::TestWorld world;  // keeps the log quiet
  // Must stay declared before assets: members are initialised in declaration order, and the
  // constructor passes this folder's path to the database.
  platform::testing::TempDir dir;
  platform::AssetDatabase assets;
  std::string error;
};

TEST_F(RecordLoaders, TheLevelListNamesItsTemplatesByPathAndReadsEachOnFirstUse) {
  Write("levels/level_01.json", kLevel);
  Write("levels/level_02.json", kLevel);
  // Entries 0 and 2 name the same file on purpose, and later.json is never written. The list still
  // has to load with four entries.
  Write("levels/levels.json", R"({"levelList": ["levels/level_01.json", "levels/level_02.json",
                                               "levels/level_01.json", "levels/later.json"]})");
  auto list = assets.Load<SCR_LevelsAsset>("levels/levels.json", &error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->levelList.size(), 4u) << "a level not there yet (still to fetch) is listed";
  EXPECT_EQ(list->levelList[1]->AssetPath(), "levels/level_02.json");
  EXPECT_EQ(list->levelList[0], list->levelList[2]) << "one template per file";
  for (const char* level : {"levels/level_01.json", "levels/level_02.json"})
    EXPECT_FALSE(assets.Cached(typeid(platform::Template), level)) << level << " read early";

  auto second = list->Level(1, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->Root()->Name(), "Level");
  // Asking for entry 1 must not read the file of entry 0 as well.
  EXPECT_FALSE(assets.Cached(typeid(platform::Template), "levels/level_01.json"));
  // Entry 2 shares level_01.json with entry 0, so preparing 2 makes entry 0 report itself loaded.
  list->Prepare(2);
  EXPECT_TRUE(list->levelList[0]->Loaded()) << "prepared ahead";

  // Playing entry 2 with entry 3 next: entry 0 names the same file as 2, so it stays; 1 goes
  // once nothing holds it.
  std::weak_ptr<platform::Template> left = second;
  // The weak pointer watches the template without holding it. This last strong pointer of the test
  // has to go before KeepOnly(), or the template couldn't expire.
  second.reset();
  list->KeepOnly(2, 3);
  EXPECT_TRUE(left.expired());
  EXPECT_TRUE(list->levelList[0]->Loaded());
  EXPECT_FALSE(assets.Cached(typeid(platform::Template), "levels/level_02.json"));
  ASSERT_TRUE(list->Level(1, error)) << "read again when it comes back: " << error;
}

TEST_F(RecordLoaders, ALevelThatCannotBeReadIsNamedWhenItIsReached) {
  Write("levels/level_01.json", kLevel);
  // This is well-formed JSON whose component type isn't registered, so the failure comes from
  // building the level and not from parsing.
  Write("levels/broken.json",
        R"({"objects": [{"name": "Level", "components": [{"type": "Nope"}]}]})");
  Write("levels/levels.json",
        R"({"levelList": ["levels/level_01.json", "levels/none.json", "levels/broken.json"]})");
  auto list = assets.Load<SCR_LevelsAsset>("levels/levels.json", &error);
  // The list itself loads although two of its three entries can't be read.
  ASSERT_TRUE(list) << error;
  ASSERT_TRUE(list->Level(0, error)) << error;
  // Entry 1 names a file that was never written and entry 2 the broken one. Entries 3 and -1 lie
  // just outside the valid range of 0 to 2.
  struct Case {
    int entry;
    std::vector<const char*> expected;
  } cases[] = {
      {1, {"levels/levels.json: field 'levelList[1]'", "levels/none.json"}},
      {2, {"levels/levels.json: field 'levelList[2]'", "broken.json", "unknown component type"}},
      {3, {"field 'levelList[3]': no such level; the list holds 3"}},
      {-1, {"field 'levelList[-1]': no such level"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    list->Prepare(c.entry);  // reading ahead reports nothing and breaks nothing
    // Emptied so that the fragments found below come from this Level() call and not from the
    // previous case.
    error.clear();
    EXPECT_FALSE(list->Level(c.entry, error));
    for (const char* part : c.expected)
      EXPECT_THAT(error, HasSubstr(part));
  }
}

TEST_F(RecordLoaders, AnEmptyLevelListIsValid) {
  Write("levels/levels.json", R"({"levelList": []})");
  auto list = assets.Load<SCR_LevelsAsset>("levels/levels.json", &error);
  // An empty list must come back as a real object; null would mean that the load failed.
  ASSERT_TRUE(list) << error;
  EXPECT_TRUE(list->levelList.empty());
}

TEST_F(RecordLoaders, TheCataloguesPricesLoadUpToTheLimit) {
  Write("catalogue/e.json",
        R"({"erasers": [{"id": "0000", "price": 0}, {"id": "0001", "price": 1000000}]})");
  auto catalogue = assets.Load<SCR_EraserInfo>("catalogue/e.json", &error);
  ASSERT_TRUE(catalogue) << error;
  // The two prices are the ends of the accepted range, 0 and 1000000, so this pins the limit as
  // inclusive.
  EXPECT_EQ(catalogue->erasers.at(1).price, 1000000);
}

TEST_F(RecordLoaders, ErrorsNameTheFileAndTheField) {
  // The "not a list" case names this file. As it exists, that case can fail just for the shape of
  // the field and not for a missing level.
  Write("levels/level_01.json", kLevel);
  Write("levels/broken.json",
        R"({"objects": [{"name": "Level", "components": [{"type": "Nope"}]}]})");
  // Each case lists fragments that must all occur in the message, not its whole text. The prices
  // -150 and 2147483647 are whole numbers, so they get past the type check and are refused for
  // their range.
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    // True loads the file as an eraser catalogue, false as a level list.
    bool catalogue;
    std::vector<const char*> expected;
  } cases[] = {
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
    // Each case has a path of its own, so a file read for an earlier case can't answer for it.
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
