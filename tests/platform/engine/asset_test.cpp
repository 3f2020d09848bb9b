// The asset database reads only what is inside the content folder, and gives back what a
// deferred asset brought in once it is released.
#include "platform/engine/asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <typeindex>
#include <vector>

#include <unistd.h>

#include "platform/engine/deferred.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Note : Asset {};

TEST(AssetDatabase, LinksAreFollowedOnlyWhileTheyStayInsideTheContentFolder) {
  const fs::path base =
      fs::temp_directory_path() / ("rubout_asset_links_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "content/inner");
  fs::create_directories(base / "outside");
  std::ofstream(base / "content/inner/note.txt") << "in";
  std::ofstream(base / "outside/secret.txt") << "out";
  fs::create_symlink(base / "outside/secret.txt", base / "content/secret.txt");
  fs::create_symlink(base / "outside", base / "content/elsewhere");
  fs::create_symlink("inner/note.txt", base / "content/alias.txt");

  AssetDatabase assets((base / "content").string());
  int loads = 0;
  assets.RegisterLoader(std::type_index(typeid(Note)), [&](const std::string&) {
    ++loads;
    return AssetLoadResult{std::make_shared<Note>(), ""};
  });
  struct Case {
    const char* path;
    bool loads;
  };
  const Case cases[] = {
      {"inner/note.txt", true},
      {"alias.txt", true},  // a link to a file inside
      {"secret.txt", false},
      {"elsewhere/secret.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const int before = loads;
    const AssetLoadResult result = assets.Load(std::type_index(typeid(Note)), c.path);
    EXPECT_EQ(result.asset != nullptr, c.loads) << result.error;
    EXPECT_EQ(loads - before, c.loads ? 1 : 0);  // the loader never sees a path outside
    if (!c.loads) {
      EXPECT_EQ(result.error, std::string("asset path '") + c.path +
                                  "' leaves the content folder through a link");
    }
  }
  fs::remove_all(base);
}

// A picture that shows a word has a stand-in per language beside it; a picture without one,
// and anything that is not a picture, is read as named.
TEST(AssetDatabase, APictureIsReadInThePictureLanguageWhereItHasOne) {
  const fs::path base =
      fs::temp_directory_path() / ("rubout_asset_language_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "art");
  for (const char* name : {"art/sign.png", "art/sign.es.png", "art/sign.pt_BR.png", "art/tree.png",
                           "art/notes.json", "art/notes.es.json"})
    std::ofstream(base / name) << name;
  AssetDatabase assets(base.string());
  std::vector<std::string> read;
  assets.RegisterLoader(std::type_index(typeid(Note)), [&](const std::string& full) {
    read.push_back(fs::path(full).lexically_relative(base).string());
    return AssetLoadResult{std::make_shared<Note>(), ""};
  });
  struct Case {
    const char* language;
    const char* path;
    const char* reads;
  };
  const Case cases[] = {
      {"", "art/sign.png", "art/sign.png"},
      {"es", "art/sign.png", "art/sign.es.png"},
      {"pt_BR", "art/sign.png", "art/sign.pt_BR.png"},
      {"fr", "art/sign.png", "art/sign.png"},      // no French sign: the English one
      {"es", "art/tree.png", "art/tree.png"},      // a picture without words
      {"es", "art/notes.json", "art/notes.json"},  // only pictures have stand-ins
      {"../es", "art/sign.png", "art/sign.png"},   // not a language code: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.path);
    SetPictureLanguage(c.language);
    read.clear();
    const AssetLoadResult result = assets.Load(std::type_index(typeid(Note)), c.path);
    ASSERT_NE(result.asset, nullptr) << result.error;
    EXPECT_EQ(result.asset->AssetPath(), c.reads);
    // Read once per path read: a picture cached in one language is not served in another.
    EXPECT_LE(read.size(), 1u);
    if (!read.empty()) {
      EXPECT_EQ(read[0], c.reads);
    }
  }
  SetPictureLanguage("es");
  const auto spanish = assets.Load(std::type_index(typeid(Note)), "art/sign.png").asset;
  SetPictureLanguage("");
  const auto english = assets.Load(std::type_index(typeid(Note)), "art/sign.png").asset;
  EXPECT_NE(spanish, english) << "back in English, the English sign";
  fs::remove_all(base);
}

// A shelf names two notes, as a level names its pictures; the loaders count their reads.
struct Shelf : Asset {
  std::shared_ptr<Note> left, right;
};

struct Shelves : ::testing::Test {
  Shelves() {
    assets.RegisterLoader<Note>([this](const std::string& full) {
      ++reads[full];
      return AssetLoadResult{std::make_shared<Note>(), ""};
    });
    assets.RegisterLoader<Shelf>([this](const std::string& full) -> AssetLoadResult {
      ++reads[full];
      if (full == "broken.shelf") return {nullptr, "broken.shelf: line 1: not a shelf"};
      auto shelf = std::make_shared<Shelf>();
      shelf->left = assets.Load<Note>("shared.note");
      shelf->right = assets.Load<Note>(full + ".note");
      return {shelf, ""};
    });
    RegisterDeferredLoader<Shelf>(assets);
  }
  std::shared_ptr<Deferred<Shelf>> Stand(const std::string& path) {
    return assets.Load<Deferred<Shelf>>(path);
  }
  AssetDatabase assets;
  std::map<std::string, int> reads;
};

TEST_F(Shelves, ADeferredAssetIsReadOnFirstUseOnceAndAgainAfterItsRelease) {
  auto stand = Stand("a.shelf");
  ASSERT_TRUE(stand);
  EXPECT_TRUE(reads.empty()) << "naming the asset reads nothing";
  EXPECT_FALSE(stand->Loaded());
  std::weak_ptr<Shelf> first = stand->Get();
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(stand->Get(), first.lock()) << "kept";
  EXPECT_EQ(reads["a.shelf"], 1);
  EXPECT_EQ(reads["a.shelf.note"], 1);
  EXPECT_EQ(Stand("a.shelf"), stand) << "one stand-in per path";

  stand->Release();
  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(assets.Cached(typeid(Shelf), "a.shelf"));
  EXPECT_FALSE(assets.Cached(typeid(Note), "a.shelf.note")) << "what it alone held goes too";
  ASSERT_TRUE(stand->Get());
  EXPECT_EQ(reads["a.shelf"], 2);
}

TEST_F(Shelves, WhatOthersStillHoldStaysSharedAfterARelease) {
  auto menuNote = assets.Load<Note>("shared.note");  // another screen uses it
  auto a = Stand("a.shelf"), b = Stand("b.shelf");
  ASSERT_TRUE(a->Get() && b->Get());
  std::shared_ptr<Note> inPlay = a->Get()->right;  // the level's copy still on screen
  a->Release();
  EXPECT_EQ(assets.Load<Note>("a.shelf.note"), inPlay) << "found again while it is held";
  inPlay.reset();
  a->Release();  // a second release does nothing
  b->Release();
  EXPECT_EQ(assets.Load<Note>("shared.note"), menuNote);
  EXPECT_EQ(reads["shared.note"], 1);
  EXPECT_EQ(b->Get()->left, menuNote);
}

TEST_F(Shelves, AFailedReadNamesTheFileAndIsTriedAgain) {
  auto stand = Stand("broken.shelf");
  ASSERT_TRUE(stand) << "a broken file is not read when it is named";
  std::string error;
  EXPECT_FALSE(stand->Get(&error));
  EXPECT_EQ(error, "broken.shelf: line 1: not a shelf");
  EXPECT_FALSE(stand->Get(&error));
  EXPECT_EQ(reads["broken.shelf"], 2);
}

TEST(Deferred, AStandInOutlivingItsDatabaseSaysSo) {
  std::shared_ptr<Deferred<Shelf>> stand;
  std::shared_ptr<Deferred<Shelf>> loaded;
  {
    AssetDatabase assets;
    assets.RegisterLoader<Shelf>([](const std::string&) {
      return AssetLoadResult{std::make_shared<Shelf>(), ""};
    });
    RegisterDeferredLoader<Shelf>(assets);
    stand = assets.Load<Deferred<Shelf>>("a.shelf");
    loaded = assets.Load<Deferred<Shelf>>("b.shelf");
    ASSERT_TRUE(loaded->Get());
    assets.Clear();  // a loaded stand-in may be freed while the cache is emptied
    loaded = assets.Load<Deferred<Shelf>>("b.shelf");
    ASSERT_TRUE(loaded->Get());
  }
  std::string error;
  EXPECT_FALSE(stand->Get(&error));
  EXPECT_EQ(error, "asset 'a.shelf' cannot be read: its asset database is gone");
  loaded->Release();  // nothing to tell the database it is gone
  EXPECT_FALSE(loaded->Loaded());
}

}  // namespace
}  // namespace platform
