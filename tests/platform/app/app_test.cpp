// Options and the headless frame loop.
#include "platform/app/app.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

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

  // Both spellings of a value, and the folders and file the game keeps its data in.
  o = Parse({"--frames=7", "--state-dir=/s", "--config", "/c.json", "--data-dir=/d", "-h"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 7);
  EXPECT_EQ(o->stateDir, "/s");
  EXPECT_EQ(o->configFile, "/c.json");
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_TRUE(o->help);
  o = Parse({"--version", "--list-scenes", "--profile-frames"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->version && o->listScenes && o->profileFrames);

  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } bad[] = {{{"--frames"}, "--frames needs a value"},
             {{"--frames="}, "--frames needs a whole number"},
             {{"--frames", "-3"}, "--frames"},
             {{"--size", "10x10"}, "--size"},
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
  bool PumpEvents() override {
    if (++pumped_ > openFrames_) return false;
    if (auto key = keys_.find(pumped_); key != keys_.end()) input_.KeyPress(key->second);
    return true;
  }
  void Present() override {}
  float FrameSeconds() override { return 1.0f / 60.0f; }
  InputSource& Input() override { return input_; }

 private:
  int openFrames_;
  int pumped_ = 0;
  std::map<int, std::string> keys_;
  ScriptedInput input_;
};

struct WindowedRun {
  int status;
  std::vector<std::string> written;  // screenshot paths, in order
};

WindowedRun RunInFakeWindow(std::vector<const char*> args, int openFrames,
                            std::map<int, std::string> keys = {}) {
  std::string error;
  auto options = Parse(std::move(args), error);
  EXPECT_TRUE(options) << error;
  App app(*options);
  app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
  app.SetWindow(std::make_unique<FakeWindow>(openFrames, std::move(keys)));
  WindowedRun run{0, {}};
  app.SetScreenshotWriter([&run](const std::string& path, std::string&) {
    run.written.push_back(path);
    return true;
  });
  run.status = app.Run("Empty");
  return run;
}

TEST(WindowedRun, WritesScreenshotsOnF12AndAtTheEnd) {
  using Paths = std::vector<std::string>;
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
      {"F12 without --screenshot writes into the working folder",
       {},
       3,
       {{3, "f12"}},
       Paths{"rubout-screenshot-3.png"}},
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

TEST(AppRun, UnknownSceneIsRefusedNamingTheScenes) {
  ScopedLogCapture log;
  std::string error;
  App app(*Parse({"--headless", "--scene", "Nowhere"}, error));
  app.GetEngine().RegisterScene("Menu", [](Engine&, std::string&) { return true; });
  app.GetEngine().RegisterScene("Game", [](Engine&, std::string&) { return true; });
  EXPECT_EQ(app.Run("Menu"), 2);
  EXPECT_TRUE(Mentions(log, "Unknown scene 'Nowhere'; the scenes are: Game, Menu")) << Joined(log);
}

TEST(AppRun, AWindowlessRunFallsBackToHeadlessWithOneLineAndChecksItsFrames) {
  ScopedLogCapture log;
  std::string error;
  // A windowed run of 600 headless frames cannot reach frame 700.
  App app(*Parse({"--screenshot", "s.png", "--screenshot-at", "700"}, error));
  app.GetEngine().RegisterScene("Empty", [](Engine&, std::string&) { return true; });
  EXPECT_EQ(app.Run("Empty"), 2);
  EXPECT_TRUE(Mentions(log, "No window back end: running headless")) << Joined(log);
  EXPECT_TRUE(Mentions(log, "frame 700 never comes")) << Joined(log);
}

TEST(InputScriptFile, DrivesInputFrameByFrameAndReportsTheBadLine) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("# a stroke\n2 down 10 20\n3 move 30 20\n4 up\n5 key space\n", "s", error));
  Engine engine;
  ScriptedInput input;
  engine.SetInputSource(&input);
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 5; ++frame) {
    script.Apply(frame, input);
    engine.Step();
    const InputSnapshot& s = engine.InputData();
    if (s.mouseDown[0])
      seen.push_back("down@" + std::to_string(static_cast<int>(s.mousePosition.x)));
    if (s.mouseHeld[0] && !s.mouseDown[0])
      seen.push_back("held@" + std::to_string(static_cast<int>(s.mousePosition.x)));
    if (s.mouseUp[0]) seen.push_back("up");
    if (Input::GetKeyDown("space")) seen.push_back("space");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down@10", "held@30", "up", "space"}));

  EXPECT_FALSE(script.Parse("1 down 1 2\n2 jump\n", "moves.txt", error));
  EXPECT_EQ(error, "moves.txt:2: unknown action 'jump'");
}

TEST(ScriptedTouches, PressAndReleaseInOneFrameStillBeginAndEnd) {
  Engine engine;
  ScriptedInput input;
  input.TouchSupported(true);
  engine.SetInputSource(&input);
  input.PointerDown({5, 5}, 3);
  input.PointerUp(3);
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
