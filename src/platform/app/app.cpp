#include "platform/app/app.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/engine/log.h"

namespace platform {

namespace {
constexpr int kDefaultHeadlessFrames = 600;
}

App::App(AppOptions options) : options_(std::move(options)) {
  if (!options_.logFile.empty()) {
    auto sink = std::make_shared<FileLogSink>(options_.logFile);
    if (sink->IsOpen()) {
      fileLog_ = sink;
      Log::AddSink(fileLog_);
      Log::MirrorToStderr(true);
    } else {
      Debug::LogError("Cannot open the log file '" + options_.logFile + "'");
    }
  }
  Engine::Options eo;
  eo.screenWidth = options_.width;
  eo.screenHeight = options_.height;
  eo.contentRoot = options_.contentDir;
  engine_ = std::make_unique<Engine>(eo);
  if (options_.profileFrames) {
    profile_ = std::make_unique<FrameProfile>();
    profile_->AddFirstProbe(*engine_);  // before the systems the game adds
  }
  engine_->SetClock(std::make_unique<FixedFrameClock>(options_.frameSeconds));
  engine_->SetInputSource(&input_);
}

App::~App() {
  engine_.reset();
  if (fileLog_) {
    Log::RemoveSink(fileLog_);
    Log::MirrorToStderr(false);
  }
}

int App::Run(const std::string& defaultScene) {
  if (!options_.inputScript.empty()) {
    std::string error;
    if (!script_.LoadFile(options_.inputScript, error)) {
      Debug::LogError("Input script: " + error);
      return 2;
    }
  }
  std::string scene = options_.scene.empty() ? defaultScene : options_.scene;
  if (!scene.empty()) {
    std::string error;
    if (!engine_->LoadSceneNow(scene, &error)) return 1;
  }
  if (profile_) profile_->AddLastProbe(*engine_);
  if (options_.headless || !window_) {
    if (!options_.headless) Debug::LogWarning("No window back end: running headless");
    return RunHeadless();
  }
  return RunWindowed();
}

bool App::Capture(int frame, bool last) {
  if (options_.screenshot.empty()) return true;
  bool wanted = options_.screenshotFrames.empty()
                    ? last
                    : std::find(options_.screenshotFrames.begin(), options_.screenshotFrames.end(),
                                frame) != options_.screenshotFrames.end();
  if (!wanted) return true;
  std::string path = options_.screenshot;
  if (!options_.screenshotFrames.empty()) {
    size_t dot = path.rfind('.');
    std::string suffix = "-" + std::to_string(frame);
    path =
        dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
  }
  if (!screenshot_) {
    Debug::LogError("Screenshot '" + path + "' not written: no renderer is installed");
    return false;
  }
  std::string error;
  if (!screenshot_(path, error)) {
    Debug::LogError("Screenshot '" + path + "' not written: " + error);
    return false;
  }
  Debug::Log("Screenshot written: " + path);
  return true;
}

bool App::WriteScreenshot(const std::string& path, std::string& error) const {
  if (!screenshot_) {
    error = "no renderer is installed";
    return false;
  }
  return screenshot_(path, error);
}

int App::RunHeadless() {
  // A driver decides when the run ends; --frames still caps it.
  int frames = options_.frames >= 0 ? options_.frames
               : driver_            ? std::numeric_limits<int>::max()
                                    : kDefaultHeadlessFrames;
  bool ok = true;
  for (int frame = 1; frame <= frames; ++frame) {
    if (driver_ && !driver_(frame, input_)) break;
    script_.Apply(frame, input_);
    if (profile_) profile_->BeginFrame();
    engine_->Step();
    if (profile_) profile_->EndStep();
    ok = Capture(frame, frame == frames) && ok;
    if (profile_) profile_->EndFrame();
  }
  ReportProfile();
  return ok ? 0 : 1;
}

int App::RunWindowed() {
  engine_->SetInputSource(&window_->Input());
  for (int frame = 1; options_.frames < 0 || frame <= options_.frames; ++frame) {
    if (!window_->PumpEvents()) break;
    if (profile_) profile_->BeginFrame();
    engine_->Step(window_->FrameSeconds());
    if (profile_) profile_->EndStep();
    window_->Present();
    if (profile_) profile_->EndFrame();
  }
  ReportProfile();
  return 0;
}

void App::ReportProfile() {
  if (!profile_) return;
  const std::string summary = profile_->Summary();
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  Debug::Log(summary);
}

}  // namespace platform
