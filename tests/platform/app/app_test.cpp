// Options and the headless frame loop.
#include "platform/app/app.h"
#include "platform/services/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Puts a program name in front, because the parser takes argv as main receives it. An empty result
// means the arguments were refused and error says why.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "rubout");
  return ParseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptions, ParsesAndRefusesWithAReason) {
  std::string error;
  auto o = Parse({"--headless", "--frames", "12", "--size", "720x1280", "--scene", "Menu"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->scene, "Menu");
  EXPECT_EQ(o->maxFrameWidth, 1080);  // the default cap of a window's frame
  // The same kind of option in its --name=value spelling; the size above used a separate argument.
  o = Parse({"--max-frame=720x1280"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->maxFrameWidth, 720);
  EXPECT_EQ(o->maxFrameHeight, 1280);

  // Both spellings of a value, and the folders and file the game keeps its data in.
  o = Parse({"--frames=7", "--state-dir=/s", "--config", "/c.json", "--data-dir=/d", "-h"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 7);
  EXPECT_EQ(o->stateDir, "/s");
  EXPECT_EQ(o->configFile, "/c.json");
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_TRUE(o->help);
  o = Parse({"--version", "--list-scenes", "--profile-frames", "--offline", "--verbose"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->version && o->listScenes && o->profileFrames && o->offline && o->verbose);
  // Frame times to a file profile the frames too.
  o = Parse({"--frame-times", "/t.txt"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frameTimesFile, "/t.txt");
  EXPECT_TRUE(o->profileFrames);
  // The help names the file a player attaches to a bug report.
  EXPECT_NE(AppUsage("/home/p/.local/state/rubout/rubout.log")
                .find("\n  /home/p/.local/state/rubout/rubout.log\n"),
            std::string::npos);

  // mentions is a piece of the expected message, not the whole of it. The rows about frames that
  // never come depend on the length of the run: --frames 5 refuses frame 6, and --headless without
  // --frames runs 600 frames and so refuses 601.
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } bad[] = {{{"--frames"}, "--frames needs a value"},
             {{"--frames="}, "--frames needs a whole number"},
             {{"--frames", "-3"}, "--frames"},
             {{"--size", "10x10"}, "--size"},
             {{"--max-frame", "1080"}, "--max-frame needs WIDTHxHEIGHT"},
             {{"--screenshot-at", "3,x"}, "--screenshot-at"},
             {{"--bogus"}, "unknown option '--bogus'"},
             {{"--bogus=1"}, "unknown option '--bogus'"},
             {{"stray"}, "unexpected argument 'stray'"},
             {{"--headless", "stray", "--frames", "3"}, "unexpected argument 'stray'"},
             // A frame that will never come is refused before anything runs.
             {{"--frames", "5", "--screenshot", "s.png", "--screenshot-at", "3,6"},
              "frame 6 never comes: the run ends after 5 frames"},
             {{"--headless", "--screenshot", "s.png", "--screenshot-at", "601"},
              "frame 601 never comes: the run ends after 600 frames"},
             {{"--headless", "--frames", "0", "--screenshot", "s.png"}, "0 frames"},
             {{"--screenshot-at", "3"}, "needs --screenshot FILE"}};
  // One error string serves every row, so each refusal has to write its own message over the
  // previous one.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.mentions);
    EXPECT_FALSE(Parse(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // In a window without --frames any frame may still come.
  EXPECT_TRUE(Parse({"--screenshot", "s.png", "--screenshot-at", "5000"}, error)) << error;
}

// A window that stays open for a given number of frames, pressing keys at given frames.
class FakeWindow : public WindowShell {
 public:
  FakeWindow(int openFrames, std::map<int, std::string> keys)
      : openFrames_(openFrames), keys_(std::move(keys)) {}
  // Counts frames from 1, as the scripts and screenshot names do. With openFrames 3 it returns
  // true three times and the fourth call closes the window. A key is pressed before its frame
  // runs, so that frame already sees it.
  bool PumpEvents() override {
    if (++pumped_ > openFrames_) return false;
    if (auto key = keys_.find(pumped_); key != keys_.end()) input_.KeyPress(key->second);
    return true;
  }
  void Present() override {}
  // A fixed length keeps the run independent of the real clock.
  float FrameSeconds() override { return 1.0f / 60.0f; }
  InputSource& Input() override { return input_; }

 private:
  int openFrames_;
  int pumped_ = 0;
  // Frame number to key name, so at most one key in a frame.
  std::map<int, std::string> keys_;
  // The window owns the input and hands out a reference to it, which is valid as long as the app
  // keeps the window.
  ScriptedInput input_;
};

// status is what App::Run returned; 0 means the run went well.
struct WindowedRun {
  int status;
  std::vector<std::string> written;  // screenshot paths, in order
};

// Runs an empty scene in a window that closes after openFrames frames. Pass more than --frames to
// let the option end the run, or leave --frames out to let the window end it.
WindowedRun RunInFakeWindow(std::vector<const char*> args, int openFrames,
                            std::map<int, std::string> keys = {}) {
  std::string error;
  auto options = Parse(std::move(args), error);
  EXPECT_TRUE(options) << error;
  App app(*options);
  app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
  app.SetWindow(std::make_unique<FakeWindow>(openFrames, std::move(keys)));
  WindowedRun run{0, {}};
  // Stands in for the real writer: it notes the path and reports success, so no picture reaches
  // the disk and the order of the paths can be compared.
  app.SetScreenshotWriter([&run](const std::string& path, std::string&) {
    run.written.push_back(path);
    return true;
  });
  run.status = app.Run("Empty");
  return run;
}

TEST(WindowedRun, WritesScreenshotsOnF12AndAtTheEnd) {
  using Paths = std::vector<std::string>;
  // A numbered name puts the frame before the extension, s.png becoming s-2.png, and
  // --screenshot-at writes no plain s.png at the end. The dot in "dir.v2" checks that the
  // extension is looked for in the file name and not in the folder. The "a" on frame 4 must write
  // nothing.
  const struct Case {
    const char* what;
    std::vector<const char*> args;
    int openFrames;
    std::map<int, std::string> keys;
    Paths written;
  } cases[] = {
      {"--screenshot writes the last frame when the window closes",
       {"--screenshot", "out/s.png"},
       4,
       {},
       Paths{"out/s.png"}},
      {"--screenshot writes the last frame when --frames ends the run",
       {"--screenshot", "s.png", "--frames", "3"},
       10,
       {},
       Paths{"s.png"}},
      {"--screenshot-at frames are written in a window too",
       {"--screenshot", "s.png", "--screenshot-at", "2,3"},
       5,
       {},
       Paths{"s-2.png", "s-3.png"}},
      {"F12 writes next to --screenshot's file, numbered by frame",
       {"--screenshot", "dir.v2/s.png", "--frames", "5"},
       10,
       {{2, "f12"}, {4, "a"}},
       Paths{"dir.v2/s-2.png", "dir.v2/s.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowedRun run = RunInFakeWindow(c.args, c.openFrames, c.keys);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.written, c.written);
  }
}

// Whether some logged line holds text; every line, for the failure message.
bool Mentions(ScopedLogCapture& log, const std::string& text) {
  for (const std::string& line : log->Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}
std::string Joined(ScopedLogCapture& log) {
  std::string out;
  for (const std::string& line : log->Lines())
    out += line + "\n";
  return out;
}

TEST(WindowedRun, F12WithoutAFileWritesIntoTheScreenshotsFolderAndLogsTheAbsolutePath) {
  // The process id keeps test processes running side by side out of each other's folder. The
  // folder is two levels deep, so its parent has to be made as well.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("rubout_f12_" + std::to_string(::getpid())) / "shots";
  // Clears what an earlier run may have left; otherwise finding the folder afterwards would not
  // prove that this run made it.
  std::filesystem::remove_all(folder.parent_path());
  ScopedLogCapture log;
  std::string error;
  App app(*Parse({}, error));
  app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
  // F12 comes on frame 3, the last one before the window closes, which is where the 3 in the
  // expected name comes from.
  app.SetWindow(std::make_unique<FakeWindow>(3, std::map<int, std::string>{{3, "f12"}}));
  std::vector<std::string> written;
  app.SetScreenshotWriter([&written](const std::string& path, std::string&) {
    written.push_back(path);
    return true;
  });
  app.SetScreenshotFolder(folder.string());
  ::testing::internal::CaptureStdout();
  // Standard output is captured around the run alone, so the comparison below sees exactly what
  // the run printed.
  EXPECT_EQ(app.Run("Empty"), 0);
  const std::string terminal = ::testing::internal::GetCapturedStdout();
  // The folder is looked at and then deleted before any check that can end the test early, so a
  // failure leaves nothing behind.
  const bool made = std::filesystem::is_directory(folder);
  std::filesystem::remove_all(folder.parent_path());
  EXPECT_TRUE(made) << "the folder is made on the first press";
  ASSERT_EQ(written.size(), 1u);
  // rubout-<date>-<time>-<frame>.png, so one run's pictures never replace another's.
  EXPECT_TRUE(
      std::regex_match(written[0], std::regex(folder.string() + "/rubout-\\d{8}-\\d{6}-3\\.png")))
      << written[0];
  EXPECT_TRUE(Mentions(log, "Screenshot written: " + written[0])) << Joined(log);
  // The terminal gets this one short line and nothing else; the log's wording differs.
  EXPECT_EQ(terminal, "Screenshot: " + written[0] + "\n");
}

TEST(WindowedRun, AScreenshotWrittenToARelativePathIsLoggedWithItsAbsolutePath) {
  ScopedLogCapture log;
  std::string error;
  App app(*Parse({"--headless", "--frames", "1"}, error));
  app.SetScreenshotWriter([](const std::string&, std::string&) { return true; });
  // Called directly, without a run. The writer is handed the path and the log names it from the
  // current folder, so a player can find the file wherever the game was started.
  EXPECT_TRUE(app.WriteScreenshot("shots/s.png"));
  EXPECT_TRUE(Mentions(
      log, "Screenshot written: " + (std::filesystem::current_path() / "shots/s.png").string()))
      << Joined(log);
}

TEST(AppRun, UnknownSceneIsRefusedNamingTheScenes) {
  ScopedLogCapture log;
  std::string error;
  // The scene asked for on the command line wins over the one given to Run: "Menu" exists, yet the
  // run is refused.
  App app(*Parse({"--headless", "--scene", "Nowhere"}, error));
  app.GetEngine().RegisterScene("Menu", [](Engine&, std::string&) { return true; });
  app.GetEngine().RegisterScene("Game", [](Engine&, std::string&) { return true; });
  EXPECT_EQ(app.Run("Menu"), 2);
  // Game is listed before Menu although it was registered after it.
  EXPECT_TRUE(Mentions(log, "Unknown scene 'Nowhere'; the scenes are: Game, Menu")) << Joined(log);
}

TEST(AppRun, AWindowlessRunFallsBackToHeadlessWithOneLineAndChecksItsFrames) {
  ScopedLogCapture log;
  std::string error;
  // A windowed run of 600 headless frames cannot reach frame 700.
  App app(*Parse({"--screenshot", "s.png", "--screenshot-at", "700"}, error));
  app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
  // No window was set and --headless was not given, so parsing accepted frame 700, as a window may
  // stay open that long. The frames have to be checked again once the run falls back to 600
  // headless ones, and it ends with status 2.
  EXPECT_EQ(app.Run("Empty"), 2);
  EXPECT_TRUE(Mentions(log, "No window back end: running headless")) << Joined(log);
  EXPECT_TRUE(Mentions(log, "frame 700 never comes")) << Joined(log);
}

TEST(InputScriptFile, DrivesInputFrameByFrameAndReportsTheBadLine) {
  InputScript script;
  std::string error;
  // The second argument is the name that error messages begin with; nothing is read from a file
  // here. A line starting with # is skipped.
  ASSERT_TRUE(
      script.Parse("# a stroke\n2 down 10 20\n3 move 30 20\n4 up\n5 key space\n", "s", error));
  Engine engine;
  ScriptedInput input;
  engine.SetInputSource(&input);
  std::vector<std::string> seen;
  // The script is applied before the step, so the engine polls that frame's events in the same
  // frame.
  for (int frame = 1; frame <= 5; ++frame) {
    script.Apply(frame, input);
    engine.Step();
    const InputSnapshot& s = engine.InputData();
    if (s.mouseDown[0])
      seen.push_back("down@" + std::to_string(static_cast<int>(s.mousePosition.x)));
    // The button also counts as held on the frame it goes down, so that frame is left out here to
    // keep one entry a frame.
    if (s.mouseHeld[0] && !s.mouseDown[0])
      seen.push_back("held@" + std::to_string(static_cast<int>(s.mousePosition.x)));
    if (s.mouseUp[0]) seen.push_back("up");
    if (Input::GetKeyDown("space")) seen.push_back("space");
  }
  // Frame 1 has no event and adds nothing; frames 2 to 5 add one entry each.
  EXPECT_EQ(seen, (std::vector<std::string>{"down@10", "held@30", "up", "space"}));

  // The first line is valid, so the message has to count lines to name the second.
  EXPECT_FALSE(script.Parse("1 down 1 2\n2 jump\n", "moves.txt", error));
  EXPECT_EQ(error, "moves.txt:2: unknown action 'jump'");
}

TEST(InputScriptFile, WaitsInFramesAndSecondsTextAndScreenshots) {
  // Each line is placed after the line before it; seconds use the run's frame length.
  InputScript script;
  std::string error;
  // At 0.05 s a frame, +0.1s is 2 frames. The events land on 3, 3 + 2 = 5, 5 + 2 = 7, 7 again for
  // +0s, then 7 + 1 = 8, and the last two lines name frame 9 outright.
  ASSERT_TRUE(
      script.Parse("3 down 1 1\n+2 move 5 5\n+0.1s up\n+0s key a\n+1 text hello world\n"
                   "9 screenshot shots/end.png\n9 mouse 7 8\n",
                   "s", error, 0.05f))
      << error;
  ScriptedInput input;
  // Frame 4 has no event of its own: the button stays held, but down lasts a single frame. The
  // position likewise keeps its last value until frame 9 moves it.
  struct Expect {
    int frame;
    bool down, held, up;
    float x;
    const char* key;
    const char* text;
  } frames[] = {{3, true, true, false, 1, "", ""},
                {4, false, true, false, 1, "", ""},
                {5, false, true, false, 5, "", ""},
                {7, false, false, true, 5, "a", ""},
                {8, false, false, false, 5, "", "hello world"},
                {9, false, false, false, 7, "", ""}};
  // Index of the next expected row. It moves on only when its frame comes up, so the rows must be
  // in rising order or the later ones go unchecked.
  int at = 0;
  for (int frame = 1; frame <= 9; ++frame) {
    script.Apply(frame, input);
    // A fresh snapshot each frame, so nothing compared below can be left over from the frame
    // before.
    InputSnapshot s;
    input.Poll(s);
    if (at < static_cast<int>(std::size(frames)) && frames[at].frame == frame) {
      const Expect& e = frames[at++];
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_EQ(s.mouseDown[0], e.down);
      EXPECT_EQ(s.mouseHeld[0], e.held);
      EXPECT_EQ(s.mouseUp[0], e.up);
      EXPECT_EQ(s.mousePosition.x, e.x);
      EXPECT_EQ(s.keysDown.empty() ? std::string() : s.keysDown[0], e.key);
      EXPECT_EQ(s.typedText, e.text);
    }
  }
  // Screenshots do not pass through the input; the run asks the script for them by frame.
  EXPECT_EQ(script.ScreenshotsAt(9), std::vector<std::string>{"shots/end.png"});
  EXPECT_TRUE(script.ScreenshotsAt(8).empty());

  // The expected text is the start of the message. "+0 up" on the first line counts from 0 and so
  // lands on frame 0, which does not exist.
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {{"x down 1 1\n", "s:1: expected a frame number, +frames or +seconds"},
             {"+0 up\n", "s:1: frame numbers start at 1"},
             {"2 up\n+-1 up\n", "s:2: expected a frame number"},
             {"2 up\n+1.5x up\n", "s:2: expected a frame number"},
             {"2 text\n", "s:1: 'text' needs the characters typed"},
             {"2 screenshot \n", "s:1: 'screenshot' needs a file name"},
             {"2 mouse 3\n", "s:1: 'mouse' needs x and y"}};
  for (const Bad& c : bad) {
    EXPECT_FALSE(script.Parse(c.text, "s", error)) << c.text;
    // rfind with position 0 matches at the beginning alone, so the message must open with the
    // script's name and line.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(InputScriptFile, RefusesWhatNoRunCanPlayOrMustNotWrite) {
  InputScript script;
  std::string error;
  // The NUL row passes its length, 16, because a string built from a plain literal would end at
  // the NUL and lose the rest. For the sums, 2147483000 + 1000 is 2147484000, beyond the
  // 2147483647 an int can hold.
  const struct Bad {
    const char* what;
    std::string text;
    const char* error;
  } bad[] = {
      {"a misspelt key", "1 key spase\n", "s:1: unknown key name 'spase'"},
      {"a modifier's name", "1 key shift\n", "s:1: unknown key name 'shift'"},
      {"a NUL byte, named by its line", std::string("1 up\n2 text a\0b\n", 16),
       "s:2: holds a NUL byte"},
      {"an absolute frame past an int", "99999999999 up\n", "s:1: frame '99999999999' is past"},
      {"frames that add up past an int", "2147483000 up\n+1000 up\n", "s:2: frame '+1000' is past"},
      {"seconds that add up past an int", "1 up\n+1e30s up\n", "s:2: frame '+1e30s' is past"},
      {"an absolute screenshot", "1 screenshot /tmp/x.png\n",
       "s:1: 'screenshot' takes a file name inside"},
      {"a screenshot above the folder", "1 screenshot ../x.png\n",
       "s:1: 'screenshot' takes a file name inside"},
      {"a screenshot climbing out of a subfolder", "1 screenshot a/../../x.png\n",
       "s:1: 'screenshot' takes a file name inside"},
      {"a screenshot naming a folder", "1 screenshot shots/\n",
       "s:1: 'screenshot' needs a file name, not the folder"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(script.Parse(c.text, "s", error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // The edges that stay allowed: the last frame an int counts, keys the game listens for, a
  // screenshot in a subfolder.
  EXPECT_TRUE(
      script.Parse("2147483646 up\n+1 key f12\n+0 key escape\n+0 key return\n"
                   "+0 screenshot shots/a..b.png\n",
                   "s", error))
      << error;
  // 2147483646 + 1 is the largest int, and the +0 lines stay on it. "a..b.png" is accepted because
  // its dots are part of a name, not a step up to the parent folder.
  EXPECT_EQ(script.LastFrame(), 2147483647);
}

TEST(InputScriptFile, AFolderIsNotAScript) {
  TempFolder folder;
  InputScript script;
  std::string error;
  // Refused with a message of its own, which names the path and has no line number.
  EXPECT_FALSE(script.LoadFile(folder.Path(), error));
  EXPECT_EQ(error, folder.Path() + ": is a folder, not an input script");
}

// Changes the working folder for one scope.
class InFolder {
 public:
  // The old folder is saved by the initializer, before the body changes it. The working folder
  // belongs to the whole process, so the change must not outlive the scope.
  explicit InFolder(const std::string& path) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

TEST(InputScriptRun, ScreenshotsStayInTheOutputFolderEvenThroughALink) {
  TempFolder work, elsewhere;
  std::filesystem::create_directory(work / "shots");
  // "away" looks like a subfolder of the output folder but leads outside it. The name holds no
  // "..", so the script's text passes the parser and only following the link shows where the file
  // would land.
  std::filesystem::create_directory_symlink(elsewhere.Path(), work / "away");
  {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the app opens it.
    std::ofstream(work / "moves.txt") << "1 screenshot shots/in.png\n+0 screenshot away/out.png\n";
  }
  ScopedLogCapture log;
  std::vector<std::string> written;
  int status = 0;
  {
    // The input file and the screenshots are given as relative paths, so the app is made and run
    // inside the work folder. The scope ends before the temporary folders are removed.
    InFolder in(work.Path());
    std::string error;
    App app(*Parse({"--headless", "--frames", "1", "--input", "moves.txt"}, error));
    app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
    app.SetScreenshotWriter([&written](const std::string& path, std::string&) {
      written.push_back(path);
      return true;
    });
    status = app.Run("Empty");
  }
  // The refused screenshot does not stop the run, but the run reports failure with status 1.
  EXPECT_EQ(status, 1);
  // The writer was never called for the path through the link; the refusal comes before it.
  EXPECT_EQ(written, std::vector<std::string>{"shots/in.png"});
  EXPECT_TRUE(Mentions(
      log, "Screenshot 'away/out.png' not written: it would land outside the output folder"))
      << Joined(log);
}

// The snapshots a source hands out over `frames` frames, with what a recording of them wrote.
struct Recorded {
  std::vector<InputSnapshot> snapshots;
  std::string script;
};
// source and scripted are the same object in the calls below: the recorder reads it as a source
// while drive feeds it events. path receives the recording, which is read back into script.
Recorded Record(InputSource& source, const std::function<void(int, ScriptedInput*)>& drive,
                ScriptedInput* scripted, int frames, const std::string& path) {
  Recorded out;
  {
    InputRecorder recorder(path);
    EXPECT_TRUE(recorder.Ok());
    recorder.SetSource(&source);
    InputSnapshot s;
    for (int frame = 1; frame <= frames; ++frame) {
      // Events go in before the poll, so they belong to this frame. The snapshot is reused from
      // frame to frame and copied into the list.
      drive(frame, scripted);
      recorder.Poll(s);
      out.snapshots.push_back(s);
    }
    // Finish and the end of the scope both come before the file is read, so the text is complete.
    recorder.Finish();
  }
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  out.script = text.str();
  return out;
}

TEST(InputRecord, AWindowDrawnLargerRecordsPositionsForTheScriptsScreen) {
  // A window drawing at 1080 × 1920 records a run of --size 540 × 960: a press at the middle of
  // the frame replays at the middle of the fixed-size screen.
  Engine engine;
  // The recorder is not told this size directly; it takes the live size from the engine's screen.
  engine.ScreenData().width = 1080;
  engine.ScreenData().height = 1920;
  ScriptedInput live;
  const std::string path = ::testing::TempDir() + "record-scaled-" + std::to_string(::getpid());
  {
    InputRecorder recorder(path);
    recorder.SetSource(&live);
    // The size the script is written for. Live positions are scaled by 540 / 1080 = 0.5, so
    // 540,960 is recorded as 270,480 and 1080,0 as 540,0.
    recorder.ScriptScreen(540, 960);
    InputSnapshot s;
    live.PointerDown({540, 960});
    recorder.Poll(s);
    EXPECT_EQ(s.mousePosition, (Vector2{540, 960})) << "the game sees its own screen's pixels";
    live.PointerMove({1080, 0});
    recorder.Poll(s);
  }
  // Finish was not called: leaving the scope must be enough to write the recording out.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\n1 down 270 480\n2 move 540 0\n"), std::string::npos) << text.str();
  std::remove(path.c_str());
}

TEST(InputRecord, AWindowOfAnotherShapeRecordsAtItsShapeAndSaysWhichSizeReplaysIt) {
  // A 9:19.5 window recording a run of --size 540 × 960: the screens were laid out for the
  // window's shape, so positions keep it (scaled evenly to the script's width) and the script
  // names the size that replays them; turned back to 9:16, it says so again.
  Engine engine;
  engine.ScreenData().width = 1080;
  engine.ScreenData().height = 2340;
  ScriptedInput live;
  const std::string path = ::testing::TempDir() + "record-shaped-" + std::to_string(::getpid());
  {
    InputRecorder recorder(path);
    recorder.SetSource(&live);
    recorder.ScriptScreen(540, 960);
    InputSnapshot s;
    // Both axes scale by 540 / 1080 = 0.5, so y 1170 becomes 585. Squeezing the height of 2340
    // into 960 would give 480 and miss what was pressed.
    live.PointerDown({540, 1170});
    recorder.Poll(s);
    live.PointerMove({1080, 2340});
    recorder.Poll(s);
    // The shape changes between frames 2 and 3. At the same scale 1920 becomes 960, so a second
    // size note has to appear before frame 3's events.
    engine.ScreenData().height = 1920;
    live.PointerUp();
    recorder.Poll(s);
  }
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("# from frame 1 the screen's shape replays with --size 540x1170\n"
                            "1 down 270 585\n2 move 540 1170\n"
                            "# from frame 3 the screen's shape replays with --size 540x960\n"),
            std::string::npos)
      << text.str();
  std::remove(path.c_str());
}

TEST(InputRecord, ReplayingARecordGivesTheSameInputFrameByFrame) {
  // Presses, drags with several moves in one frame, a release right after a move, the mouse
  // moving unpressed, keys, text and the wheel.
  ScriptedInput live;
  // Frames 6 and 9 to 12 have no events, so the recording must still keep the gaps and the full
  // length. Frame 8 presses and releases in one frame, and both have to survive the replay.
  auto drive = [](int frame, ScriptedInput* in) {
    switch (frame) {
      case 2:
        in->PointerDown({10, 20});
        break;
      case 3:
        in->PointerMove({12, 20});
        in->PointerMove({30, 25});
        break;
      case 4:
        in->KeyPress("escape");
        in->TypeText("hi there");
        break;
      case 5:
        in->PointerMove({31, 26});
        in->PointerUp();
        break;
      case 7:
        in->MouseMove({50, 60});
        in->Scroll({0, -1});
        break;
      case 8:
        in->PointerDown({50, 60});
        in->PointerUp();
        break;
      default:
        break;
    }
  };
  const std::string path = ::testing::TempDir() + "/input-record.txt";
  Recorded first = Record(live, drive, &live, 12, path);
  // The last event is on frame 8, so the length of 12 cannot be read from the events and is
  // written out.
  EXPECT_NE(first.script.find("# 12 frames"), std::string::npos) << first.script;

  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(first.script, "record", error)) << error;
  ScriptedInput replayed;
  // Plays the first recording into a new source and records that too. Equal scripts show that
  // recording loses nothing the script can hold; the snapshots show the game gets the same input.
  Recorded second = Record(
      replayed, [&script](int frame, ScriptedInput* in) { script.Apply(frame, *in); }, &replayed,
      12, path + ".again");
  EXPECT_EQ(second.script, first.script);
  // Stops here if the lengths differ, because the loop indexes both lists by the first one's size.
  ASSERT_EQ(second.snapshots.size(), first.snapshots.size());
  for (size_t i = 0; i < first.snapshots.size(); ++i) {
    const InputSnapshot &a = first.snapshots[i], &b = second.snapshots[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    for (int button = 0; button < 3; ++button) {
      EXPECT_EQ(a.mouseDown[button], b.mouseDown[button]);
      EXPECT_EQ(a.mouseHeld[button], b.mouseHeld[button]);
      EXPECT_EQ(a.mouseUp[button], b.mouseUp[button]);
    }
    EXPECT_EQ(a.mousePosition, b.mousePosition);
    EXPECT_EQ(a.mouseScrollDelta, b.mouseScrollDelta);
    EXPECT_EQ(a.keysDown, b.keysDown);
    EXPECT_EQ(a.typedText, b.typedText);
  }
}

TEST(ScriptedTouches, PressAndReleaseInOneFrameStillBeginAndEnd) {
  Engine engine;
  ScriptedInput input;
  // Pointer events then also reach the game as touches, with the number given to PointerDown as
  // the finger id.
  input.TouchSupported(true);
  engine.SetInputSource(&input);
  input.PointerDown({5, 5}, 3);
  input.PointerUp(3);
  // Both events are waiting before this step. The touch is spread over two frames, Began now and
  // Ended on the next, because a game looking once a frame would otherwise miss the press. The
  // third step finds no touch left.
  engine.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  engine.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
