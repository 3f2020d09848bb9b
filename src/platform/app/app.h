#pragma once
// The application shell: one engine, its input, and the frame loop that drives it —
// headless on a fixed clock, or in a window (when a window back end is installed).

#include <functional>
#include <memory>
#include <string>

#include "platform/app/app_options.h"
#include "platform/app/frame_profile.h"
#include "platform/engine/engine.h"
#include "platform/engine/input_script.h"
#include "platform/engine/log.h"

namespace platform {

/// Writes the current back buffer as PNG; installed by the renderer.
using ScreenshotWriter = std::function<bool(const std::string& path, std::string& error)>;

/// A window and its event pump; installed by the window back end.
class WindowShell {
 public:
  virtual ~WindowShell() = default;
  /// Handles window events into the input; false once the window is closed.
  virtual bool PumpEvents() = 0;
  /// Shows the finished frame.
  virtual void Present() = 0;
  /// Seconds since the previous frame, capped.
  virtual float FrameSeconds() = 0;
  /// The input source that the window feeds.
  virtual InputSource& Input() = 0;
};

/// Drives a headless run frame by frame (the autoplay bot): called before each frame with the
/// input that frame reads; the run ends when it returns false.
using FrameDriver = std::function<bool(int frame, ScriptedInput& input)>;

class App {
 public:
  explicit App(AppOptions options);
  ~App();

  Engine& GetEngine() { return *engine_; }
  ScriptedInput& Input() { return input_; }
  const AppOptions& Options() const { return options_; }

  void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }
  /// Where F12 writes when no --screenshot names a file: a folder made on the first press
  /// (empty: the working folder). Each picture is named by the date, the time and the frame.
  void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }
  void SetWindow(std::unique_ptr<WindowShell> window) { window_ = std::move(window); }
  /// Turns a windowed run into a headless one before it starts (no display, no window back
  /// end), saying so in one log line: "<reason>: running headless".
  void FallBackToHeadless(const std::string& reason);
  /// Hands a headless run's frames to a driver, which also decides when the run ends
  /// (--frames still caps it).
  void SetFrameDriver(FrameDriver driver) { driver_ = std::move(driver); }
  /// Writes the last drawn frame as PNG (logged either way); false when it cannot.
  [[nodiscard]] bool WriteScreenshot(const std::string& path);

  /// Loads the first scene (the option's, else defaultScene) and runs the frame loop.
  /// Returns the process exit code: 2 for a run that cannot start as asked (an unknown scene,
  /// a bad input script, a screenshot frame that never comes), 1 for a failed scene or
  /// screenshot.
  int Run(const std::string& defaultScene);

  /// The key that writes a screenshot in a window.
  static constexpr const char* ScreenshotKey() { return "f12"; }

 private:
  int RunHeadless();
  int RunWindowed();
  // Writes the frame when the options ask for it (`last`: the run's final frame).
  bool Capture(int frame, bool last);
  // Writes the frame whatever the options say (F12), next to --screenshot's file.
  bool CaptureOnRequest(int frame);
  bool ScreenshotKeyPressed() const;
  void ReportProfile();

 public:
  /// The frame profile (with --profile-frames), else null.
  FrameProfile* Profile() { return profile_.get(); }

 private:
  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput input_;
  InputScript script_;
  ScreenshotWriter screenshot_;
  std::unique_ptr<WindowShell> window_;
  FrameDriver driver_;
  std::unique_ptr<InputRecorder> recorder_;  // with --record
  std::shared_ptr<LogSink> fileLog_;
  std::string screenshotFolder_;
  bool mirroredBefore_ = false;            // whether the log mirrored to stderr before --log
  std::unique_ptr<FrameProfile> profile_;  // with --profile-frames
};

}  // namespace platform
