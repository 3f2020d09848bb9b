// The asset database reads only what is inside the content folder.
#include "platform/engine/asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeindex>

#include <unistd.h>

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

}  // namespace
}  // namespace platform
