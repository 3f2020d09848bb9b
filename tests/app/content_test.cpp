// Every file under content/ loads as the game loads it: scenes and templates, the level list
// and the eraser catalogue, materials, meshes, animation clips, pictures (the PNG the build
// renders beside each SVG), fonts and sounds. A fault is reported with the file and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "floor/eraser.h"
#include "floor/levels_asset.h"
#include "game_setup.h"
#include "level/level_check.h"
#include "platform/app/app.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/template.h"
#include "platform/fx/animation_clip.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/services/temp_dir.h"
#include "platform/ui/font.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// Which asset type a content file is, by where it lives and what it is called; null when the
/// file is not loaded by itself (licences, notes) and empty type name when it is unknown.
struct Kind {
  std::type_index type = std::type_index(typeid(void));
  const char* what = nullptr;
};

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string end(suffix);
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The content layout (docs/content-format.md): a JSON file's folder says what it holds.
Kind KindOf(const std::string& path) {
  if (EndsWith(path, ".json")) {
    if (path == "levels/levels.json") return {typeid(SCR_LevelsAsset), "level list"};
    if (StartsWith(path, "catalogue/")) return {typeid(SCR_EraserInfo), "eraser catalogue"};
    if (StartsWith(path, "scenes/") || StartsWith(path, "templates/") ||
        StartsWith(path, "levels/"))
      return {typeid(platform::Template), "scene or template"};
    if (StartsWith(path, "materials/")) return {typeid(platform::MaterialAsset), "material"};
    if (StartsWith(path, "meshes/")) return {typeid(platform::MeshAsset), "mesh"};
    if (StartsWith(path, "animations/")) return {typeid(platform::AnimationClip), "animation"};
    return {typeid(void), "JSON in a folder that holds no data"};
  }
  if (EndsWith(path, ".png")) return {typeid(platform::TextureAsset), "picture"};
  if (EndsWith(path, ".ttf")) return {typeid(platform::Font), "font"};
  if (EndsWith(path, ".wav")) return {typeid(platform::AudioClip), "sound"};
  return {};
}

/// Loads every file under the engine's content folder; returns one line per fault, each
/// naming the file (and, from the loaders, the object and field).
std::vector<std::string> CheckContent(platform::AssetDatabase& assets) {
  const fs::path root(assets.ContentRoot());
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) paths.push_back(fs::relative(entry.path(), root).generic_string());
  std::sort(paths.begin(), paths.end());

  std::vector<std::string> faults;
  for (const std::string& path : paths) {
    if (EndsWith(path, ".svg")) {
      // A picture's source: the build renders the PNG beside it, which is checked as a picture.
      const std::string png = path.substr(0, path.size() - 4) + ".png";
      if (!fs::exists(root / png)) faults.push_back(path + ": no rendered picture " + png);
      continue;
    }
    const Kind kind = KindOf(path);
    if (!kind.what) continue;
    if (kind.type == std::type_index(typeid(void))) {
      faults.push_back(path + ": " + kind.what);
      continue;
    }
    platform::AssetLoadResult result = assets.Load(kind.type, path);
    if (!result.asset) {
      faults.push_back(path + " (" + kind.what + "): " + result.error);
      continue;
    }
    // The list is read as paths: each level it names must load too.
    if (kind.type == std::type_index(typeid(SCR_LevelsAsset))) {
      auto& list = static_cast<SCR_LevelsAsset&>(*result.asset);
      for (size_t i = 0; i < list.levelList.size(); ++i) {
        std::string error;
        if (!list.Level(static_cast<int>(i), error))
          faults.push_back(path + " (" + kind.what + "): " + error);
      }
      list.KeepOnly(-1, -1);
    }
    // A level template must also hold together as a level.
    if (StartsWith(path, "levels/") && kind.type == std::type_index(typeid(platform::Template)))
      if (const auto* level = static_cast<const platform::Template*>(result.asset.get());
          level->Root())
        for (const std::string& problem : CheckLevelTemplate(*level->Root()))
          faults.push_back(path + " (level): " + problem);
  }
  return faults;
}

// A headless run's engine with the game installed, reading content from root.
struct GameWorld {
  explicit GameWorld(const std::string& root) : app(Options(root)) { rubout::InstallGame(app); }
  static platform::AppOptions Options(const std::string& root) {
    platform::AppOptions options;
    options.headless = true;
    options.contentDir = root;
    return options;
  }
  platform::AssetDatabase& Assets() { return app.GetEngine().Assets(); }
  platform::ScopedLogCapture log;
  platform::App app;
};

TEST(Content, EveryFileLoads) {
  GameWorld game(RUBOUT_CONTENT_DIR);
  const std::vector<std::string> faults = CheckContent(game.Assets());
  ASSERT_TRUE(faults.empty()) << "content/" << faults.front() << "\n(" << faults.size()
                              << " faults in all)";
}

TEST(Content, TheCheckNamesTheFileAndTheFieldOfAFault) {
  // A small content folder: a good scene, four faults, and files the check passes over.
  platform::testing::TempDir dir;
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(dir / path).parent_path());
    std::ofstream(dir / path) << text;
  };
  write("scenes/good.json", R"({"objects": [{"id": 1, "name": "Camera",
                                  "components": [{"type": "Camera"}]}]})");
  write("scenes/bad.json", R"({"objects": [{"id": 1, "name": "Sun",
      "components": [{"type": "SpriteRenderer", "sortingOrder": "front"}]}]})");
  write("levels/levels.json", R"({"levelList": ["levels/missing.json"]})");
  write("levels/miscounted.json", R"({"objects": [{"id": 1, "name": "Level 3",
      "components": [{"type": "SCR_Level", "amoutMask": 1}]}]})");
  write("art/sun.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
  write("notes/readme.json", "{}");
  write("LICENSE.txt", "free");

  GameWorld game(dir.Path());
  const std::vector<std::string> faults = CheckContent(game.Assets());
  ASSERT_EQ(faults.size(), 5u) << ::testing::PrintToString(faults);
  EXPECT_THAT(faults[0], HasSubstr("art/sun.svg: no rendered picture art/sun.png"));
  EXPECT_THAT(faults[1], HasSubstr("levels/levels.json"));
  EXPECT_THAT(faults[1], HasSubstr("field 'levelList[0]'"));
  EXPECT_THAT(faults[2], HasSubstr("levels/miscounted.json (level): 'Level 3' (SCR_Level): "
                                   "amoutMask is 1 but the template has 0 parts to erase"));
  EXPECT_THAT(faults[3], HasSubstr("notes/readme.json: JSON in a folder that holds no data"));
  EXPECT_THAT(faults[4], HasSubstr("scenes/bad.json"));
  EXPECT_THAT(faults[4], HasSubstr("object 'Sun' (id 1): component 'SpriteRenderer': field "
                                   "'sortingOrder': expected a whole number"));
}

}  // namespace
