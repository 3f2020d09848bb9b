/*
 * Checks how the content folder is chosen from the executable's path, how a folder that lacks
 * something is described, and that the running program can find itself. The choice is tested on
 * made-up paths, the description on a real temporary folder.
 */
#include "content_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The installed path is taken from the executable's own folder: "/usr/bin" with "../share/rubout"
// gives "/usr/share/rubout".
const ContentLocations kBuild{.buildDir = "/src/rubout/build",
                              .sourceContent = "/src/rubout/content",
                              .installedRelative = "../share/rubout"};

TEST(ContentLocation, ChoosesSourceContentInsideTheBuildTreeAndInstalledContentElsewhere) {
  struct Case {
    const char* executable;
    const char* expected;
  } cases[] = {
      {"/src/rubout/build/app/rubout", "/src/rubout/content"},
      {"/src/rubout/build/tests/app/../../app/rubout", "/src/rubout/content"},
      // An installed tree, wherever it was moved.
      {"/usr/bin/rubout", "/usr/share/rubout"},
      {"/home/player/games/rubout/bin/rubout", "/home/player/games/rubout/share/rubout"},
      // A sibling folder whose name merely starts like the build folder is not inside it.
      {"/src/rubout/build-release/app/rubout", "/src/rubout/build-release/share/rubout"},
      // The system could not say where the executable is: the build's own content.
      {"", "/src/rubout/content"},
  };
  // Paths compare by their text, so the result must already have its ".." folded away.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseContentDir(c.executable, kBuild), fs::path(c.expected)) << c.executable;
}

// The folder is filled one piece at a time, and each step expects the next lack to be named. An
// empty string means that nothing is lacking.
TEST(ContentLocation, NamesWhatAContentFolderLacks) {
  platform::TempFolder folder;
  const fs::path root = folder.Path();
  EXPECT_NE(ContentDirProblem(root / "missing").find("does not exist"), std::string::npos);
  EXPECT_NE(ContentDirProblem(root).find("has no scenes"), std::string::npos);
  fs::create_directories(root / "scenes");
  EXPECT_NE(ContentDirProblem(root).find("has no levels/levels.json"), std::string::npos);
  fs::create_directories(root / "levels");
  std::ofstream(root / "levels/levels.json") << "{}";
  EXPECT_EQ(ContentDirProblem(root), "");
}

TEST(ContentLocation, TheRunningExecutableIsThisTestProgram) {
  const fs::path self = RunningExecutable();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(fs::exists(self));
}

}  // namespace
