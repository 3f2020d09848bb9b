// `rubout levels …` over the shipped content: the check passes, a preview shows the level's
// three states, and a wrong level number or command is refused with the usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels_command.h"
#include "platform/gpu/texture.h"
#include "platform/services/temp_dir.h"

namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Levels(std::vector<std::string> args) {
  args.insert(args.begin(), {"rubout", "levels"});
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& arg : args)
    argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status =
      RunLevelsCommand(static_cast<int>(argv.size()), argv.data(), RUBOUT_CONTENT_DIR);
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  return {status, out, err};
}

// How many texels of two same-sized panels of a picture differ.
int DifferingTexels(const platform::Texture& t, int panelWidth, int a, int b, int offset) {
  int differing = 0;
  for (int y = 0; y < t.Height(); y += 2)
    for (int x = 0; x < panelWidth; x += 2)
      differing += !(t.GetPixel32(offset + a * (panelWidth + offset) + x, y) ==
                     t.GetPixel32(offset + b * (panelWidth + offset) + x, y));
  return differing;
}

TEST(LevelsCommand, TheShippedLevelsPassTheCheck) {
  const CommandRun run = Levels({"check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("levels and the eraser catalogue are sound"), std::string::npos)
      << run.out;
}

// Small copies of a shipped level (the rug over the key, a clock to keep clear of), each
// broken in one way: the check names what is wrong, failing on a problem and passing with a
// warning on what a designer should look at again.
TEST(LevelsCommand, TheCheckCatchesEachBrokenCopyOfALevel) {
  const std::string dir = RUBOUT_TEST_DATA_DIR "/data/levels/";
  struct Case {
    std::vector<const char*> files;
    int status;
    std::vector<const char*> expected;  // on stderr
  } cases[] = {
      {{"sound.json"}, 0, {}},
      {{"reward_in_view.json"},
       1,
       {"reward_in_view.json: 'Rug' (SCR_Erase): 83 % of 'Key' beneath it shows before it is "
        "rubbed"}},
      {{"hides_nothing.json"},
       1,
       {"hides_nothing.json: 'Rug' (SCR_Erase): its cover hides nothing"}},
      {{"see_through.json"},
       1,
       {"see_through.json: 'Rug' (SCR_Erase): its cover is drawn at 40 % opacity",
        "100 % of 'Key' beneath it shows"}},
      {{"off_board.json"},
       1,
       {"off_board.json: 'Clock' (SCR_Normal): its cover reaches 62 px past the board's right "
        "edge"}},
      {{"hint_away.json"},
       1,
       {"hint_away.json: 'Rug' (SCR_Erase): its hint ring 'Hint' is centred 0.00, 3.00 units "
        "from the middle of its cover"}},
      {{"question_mismatch.json"},
       0,
       {"warning: ",
        "question \"Find the apple\" asks for 'apple', but what the answer shows "
        "is \"key\""}},
      {{"overlap.json"}, 0, {"warning: ", "'Clock' (SCR_Normal) and 'Apple' overlap on"}},
      {{"big_decoy.json"},
       0,
       {"warning: ", "'Clock' (SCR_Normal): 5.2 times the area of the biggest part to erase"}},
      {{"sound.json", "sound.json"},
       1,
       {"sound.json: design.trick: \"hidden\" again, as in the level before",
        "sound.json: the rug over the key again, as in the level before"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"check"};
    for (const char* file : c.files)
      args.push_back(dir + file);
    SCOPED_TRACE(args.back());
    const CommandRun run = Levels(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const char* text : c.expected)
      EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    if (c.expected.empty()) {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(LevelsCommand, APreviewShowsTheStartAHintAndTheSolvedLevelSideBySide) {
  platform::testing::TempDir dir;
  const std::string file = dir.Path() + "/level.png";
  const CommandRun run = Levels({"preview", "2", file});
  ASSERT_EQ(run.status, 0) << run.err;
  auto picture = platform::Texture::LoadFromFile(file);
  ASSERT_TRUE(picture);
  const int gap = 24, panel = 1000;
  EXPECT_EQ(picture->Width(), 3 * panel + 4 * gap);
  // The hint lights the part to erase; the solved view shows what was beneath the cover.
  EXPECT_GT(DifferingTexels(*picture, panel, 0, 1, gap), 2000);
  EXPECT_GT(DifferingTexels(*picture, panel, 0, 2, gap), 2000);
}

TEST(LevelsCommand, HelpPrintsTheUsageAndSucceeds) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"check", "--help"}}) {
    const CommandRun run = Levels(args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.out.rfind("usage: rubout levels check", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(LevelsCommand, WrongArgumentsAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"preview", "0", "x.png"}, "no level '0': the list holds levels 1 to"},
      {{"preview", "two", "x.png"}, "no level 'two'"},
      {{"sheet"}, "unknown or incomplete command 'sheet'"},
      {{"draw"}, "unknown or incomplete command 'draw'"},
      {{"sheet", "x.png", "--scale", "7"}, "--scale takes a number above 0.05 and at most 1"},
      {{}, "which one?"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Levels(c.args);
    EXPECT_EQ(run.status, 2) << c.expected;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
}

}  // namespace
