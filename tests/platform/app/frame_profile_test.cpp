// The frame-cost probe: its summary's arithmetic, and the stages it sees in a real engine.

#include "platform/app/frame_profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

using namespace platform;

namespace {

TEST(FrameProfile, SummaryGivesMeanPercentileAndShares) {
  // 20 frames: 19 of 10 ms and one of 30 ms. The 95th percentile (nearest rank 19) is 10 ms;
  // stages are shares of all the time, logic being what no other stage took.
  FrameProfile profile;
  EXPECT_EQ(profile.Summary(), "Frame profile: no frames");
  for (int i = 0; i < 19; ++i)
    profile.Record({0.010, 0.001, 0.006, 0.001});
  profile.Record({0.030, 0.003, 0.018, 0.003});
  EXPECT_EQ(profile.Summary(),
            "Frame profile: 20 frames, mean 11.00 ms, 95th percentile 10.00 ms; logic 20%, "
            "physics 10%, draw 60%, present 10%");
}

TEST(FrameProfile, RedrawLineCountsPixelsAndFramesLeftAsTheyWere) {
  // Read from the renderer's count after each step: 3 frames drawn in full (100 pixels), one
  // left as it was. Without a count there is no such line.
  FrameProfile profile;
  profile.Record({});
  EXPECT_EQ(profile.RedrawSummary(), "");
  FrameProfile counted;
  const int64_t drawn[] = {100, 0, 100, 100};
  int frame = 0;
  counted.CountRedrawnPixels([&] { return drawn[frame]; });
  for (frame = 0; frame < 4; ++frame) {
    counted.BeginFrame();
    counted.EndStep();
    counted.EndFrame();
  }
  EXPECT_EQ(counted.RedrawSummary(),
            "Frame profile: redrawn 75 pixels a frame on average, 1 of 4 frames left as they were");
}

TEST(FrameProfile, FrameTimesGoToTheirFileOneALineInFrameOrder) {
  FrameProfile profile;
  profile.Record({0.0125});
  profile.Record({0.0003});
  const std::string path = testing::TempDir() + "frame_times.txt";
  std::string error;
  ASSERT_TRUE(profile.WriteFrameTimes(path, error)) << error;
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "12.5000\n0.3000\n");
  std::remove(path.c_str());
  // A folder that is not there: refused, naming the file.
  EXPECT_FALSE(profile.WriteFrameTimes("/nonexistent-folder/times.txt", error));
  EXPECT_NE(error.find("'/nonexistent-folder/times.txt'"), std::string::npos) << error;
}

// A system whose render step takes a while, between the probes.
struct SlowDraw : EngineSystem {
  void Render() override { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }
};

TEST(FrameProfile, ProbesAroundTheSystemsMeasureTheirRenderStep) {
  Engine engine;
  FrameProfile profile;
  profile.AddFirstProbe(engine);
  engine.AddSystem(std::make_unique<SlowDraw>());
  profile.AddLastProbe(engine);
  for (int i = 0; i < 3; ++i) {
    profile.BeginFrame();
    engine.Step(1.0f / 60);
    profile.EndStep();
    profile.EndFrame();
  }
  const std::string summary = profile.Summary();
  EXPECT_NE(summary.find("3 frames"), std::string::npos) << summary;
  // Nearly all of each frame is the slow render step.
  const size_t draw = summary.find("draw ");
  ASSERT_NE(draw, std::string::npos) << summary;
  EXPECT_GE(std::stoi(summary.substr(draw + 5)), 80) << summary;
}

}  // namespace
