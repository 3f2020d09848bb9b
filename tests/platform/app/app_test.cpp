// Options and the headless frame loop.
#include "platform/app/app.h"

#include <gtest/gtest.h>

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

  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } bad[] = {{{"--frames"}, "--frames needs a value"},
             {{"--frames", "-3"}, "--frames"},
             {{"--size", "10x10"}, "--size"},
             {{"--screenshot-at", "3,x"}, "--screenshot-at"},
             {{"--bogus"}, "unknown option '--bogus'"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.mentions);
    EXPECT_FALSE(Parse(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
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
