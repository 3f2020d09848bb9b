/*
 * Owns one run of the engine, from options to exit status. The constructor sets up the log,
 * engine, clock and input; Run then checks the options, prepares script, recorder and scene, and
 * hands over to the headless or the windowed loop. Input reaches the engine from input_ or from
 * the window, with the recorder placed in between when one is wanted. Both loops step the engine,
 * pass each drawn frame to Capture and remember a failed picture in the status they return.
 */
#include "platform/app/app.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/app/frame_loop.h"
#include "platform/engine/log.h"

namespace platform {

namespace {
// FILE with -N before its extension: "shot.png", 7 -> "shot-7.png".
std::string NumberedPath(const std::string& path, int frame) {
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder name, so "out.d/shot" with frame 7 gives
  // "out.d/shot-7" and the folder stays intact.
  const size_t dot = path.rfind('.');
  const std::string suffix = "-" + std::to_string(frame);
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

// The name of the pictures F12 writes when no --screenshot names a file, before their date.
constexpr const char* kScreenshotPrefix = "rubout-";

// Why a screenshot that an input script names would land outside the run's output folder (the
// working folder), or empty. The script's parser has refused absolute names and ".." already;
// this catches a folder on the way that is a link leading elsewhere.
std::string OutsideOutputFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Both paths have their links resolved before they are compared, and only the picture's folder
  // is examined, since the file itself need not exist yet.
  const fs::path folder = fs::weakly_canonical(fs::current_path(error), error);
  const fs::path target = fs::weakly_canonical(fs::path(path).parent_path().empty()
                                                   ? fs::current_path(error)
                                                   : fs::absolute(fs::path(path).parent_path()),
                                               error);
  if (error) return "its folder cannot be found (" + error.message() + ")";
  // The target is inside when all components of the folder have been matched. For a folder /a/out,
  // /a/out/x passes, while /a/out2 stops at the last component and is refused, which a plain text
  // prefix test would miss.
  if (std::mismatch(folder.begin(), folder.end(), target.begin(), target.end()).first !=
      folder.end())
    return "it would land outside the output folder " + folder.string();
  return {};
}

// The path from the root, for a message a player follows from anywhere.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the path cannot be made absolute, the message shows it as it was given.
  return error ? path : absolute.lexically_normal().string();
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names)
    out += (out.empty() ? "" : ", ") + name;
  return out;
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  // The file log is attached before the engine is built, so messages from its construction are
  // written too. A log file that cannot be opened is reported and the run continues without it.
  if (!options_.logFile.empty()) {
    auto sink = std::make_shared<FileLogSink>(options_.logFile);
    if (sink->IsOpen()) {
      fileLog_ = sink;
      mirroredBefore_ = Log::MirrorsToStderr();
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
  // The engine is given a plain pointer to this member, so input_ has to outlive the engine's use
  // of it.
  engine_->SetInputSource(&input_);
}

App::~App() {
  // The engine goes first, while the file log and the input source it was given still exist, so
  // its last messages can reach the file.
  engine_.reset();
  if (fileLog_) {
    Log::RemoveSink(fileLog_);
    Log::MirrorToStderr(mirroredBefore_);
  }
}

void App::FallBackToHeadless(const std::string& reason) {
  if (options_.headless) return;
  options_.headless = true;
  window_.reset();
  Debug::LogWarning(reason + ": running headless");
}

// Returns 0 for success, 2 when an option, script, record file or scene name is refused before the
// first frame, and 1 when the scene fails to load or some output could not be written.
int App::Run(const std::string& defaultScene) {
  // After this line a run that is not headless has a window, which RunWindowed relies on.
  if (!options_.headless && !window_) FallBackToHeadless("No window back end");
  if (std::string why = options_.UnreachableScreenshot(options_.LastFrame()); !why.empty()) {
    Debug::LogError(why);
    return 2;
  }
  if (!options_.inputScript.empty()) {
    std::string error;
    if (!script_.LoadFile(options_.inputScript, error, options_.frameSeconds)) {
      Debug::LogError("Input script: " + error);
      return 2;
    }
  }
  if (!options_.recordFile.empty()) {
    recorder_ = std::make_unique<InputRecorder>(options_.recordFile);
    if (!recorder_->Ok()) {
      Debug::LogError("Cannot write the input record '" + options_.recordFile + "'");
      return 2;
    }
    // The recorder is put in the middle: it reads input_, and the engine reads the recorder.
    // RunWindowed later changes only the recorder's source.
    recorder_->SetSource(&input_);
    recorder_->ScriptScreen(options_.width, options_.height);
    engine_->SetInputSource(recorder_.get());
  }
  // A scene from the options wins over the default; when both are empty the run starts without
  // loading one.
  std::string scene = options_.scene.empty() ? defaultScene : options_.scene;
  if (!scene.empty()) {
    if (!engine_->HasScene(scene)) {
      Debug::LogError("Unknown scene '" + scene +
                      "'; the scenes are: " + JoinedNames(engine_->SceneNames()));
      return 2;
    }
    std::string error;
    if (!engine_->LoadSceneNow(scene, &error)) return 1;
  }
  // Pairs with the first probe from the constructor, and is added once the scene is loaded.
  if (profile_) profile_->AddLastProbe(*engine_);
  int status = options_.headless ? RunHeadless() : RunWindowed();
  if (recorder_) {
    recorder_->Finish();
    if (recorder_->Ok()) {
      Debug::Log("Input recorded: " + recorder_->Path());
    } else {
      Debug::LogError("The input record '" + recorder_->Path() + "' could not be written whole");
      // An incomplete record fails an otherwise good run but does not replace an earlier failure
      // status.
      if (status == 0) status = 1;
    }
  }
  return status;
}

// True means that nothing went wrong, including when no picture was due. Without listed frames
// only the last one is written, under the plain name; with frames 3 and 7 listed, "shot.png"
// becomes "shot-3.png" and "shot-7.png", and last is ignored.
bool App::Capture(int frame, bool last) {
  if (options_.screenshot.empty()) return true;
  const bool wanted =
      options_.screenshotFrames.empty()
          ? last
          : std::find(options_.screenshotFrames.begin(), options_.screenshotFrames.end(), frame) !=
                options_.screenshotFrames.end();
  if (!wanted) return true;
  return WriteScreenshot(options_.screenshotFrames.empty()
                             ? options_.screenshot
                             : NumberedPath(options_.screenshot, frame));
}

bool App::CaptureOnRequest(int frame) {
  if (!options_.screenshot.empty())
    return WriteScreenshot(NumberedPath(options_.screenshot, frame));
  std::string folder = screenshotFolder_;
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Debug::LogWarning("Cannot make the screenshots folder '" + folder + "': " + error.message() +
                        "; writing into the working folder");
      // An empty folder selects the bare file name below, so the picture is still written, into
      // the working folder.
      folder.clear();
    }
  }
  // The date and time keep one run's pictures from replacing another's.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string name = std::string(kScreenshotPrefix) + stamp + ".png";
  // The frame number also tells apart two pictures taken within the same second.
  const std::string path =
      NumberedPath(folder.empty() ? name : (std::filesystem::path(folder) / name).string(), frame);
  if (!WriteScreenshot(path)) return false;
  // The player pressed the key: the terminal says where the picture went.
  std::printf("Screenshot: %s\n", Absolute(path).c_str());
  std::fflush(stdout);
  return true;
}

bool App::WriteScreenshot(const std::string& path) {
  // No renderer counts as a failure, not as nothing to do, so asking for a picture then turns the
  // exit status to 1.
  if (!screenshot_) {
    Debug::LogError("Screenshot '" + path + "' not written: no renderer is installed");
    return false;
  }
  std::string error;
  if (!screenshot_(path, error)) {
    Debug::LogError("Screenshot '" + path + "' not written: " + error);
    return false;
  }
  Debug::Log("Screenshot written: " + Absolute(path));
  return true;
}

bool App::ScreenshotKeyPressed() const {
  const auto& keys = engine_->InputData().keysDown;
  return std::find(keys.begin(), keys.end(), ScreenshotKey()) != keys.end();
}

int App::RunHeadless() {
  // With a driver and a negative frame count the driver alone decides when the run ends; otherwise
  // the number of frames is fixed beforehand.
  const int frames =
      driver_ && options_.frames < 0 ? std::numeric_limits<int>::max() : options_.HeadlessFrames();
  bool ok = true;
  for (int frame = 1; frame <= frames; ++frame) {
    if (driver_ && !driver_(frame, input_)) {
      // The driver ended the run: the frame drawn last is the run's last.
      if (frame > 1) ok = Capture(frame - 1, true) && ok;
      break;
    }
    // Applied after the driver, on the same input_, and before the step that reads it.
    script_.Apply(frame, input_);
    if (profile_) profile_->BeginFrame();
    engine_->Step();
    if (profile_) profile_->EndStep();
    // Capture stands to the left of && so that it still runs after an earlier failure; the other
    // order would skip all later pictures.
    ok = Capture(frame, frame == frames) && ok;
    for (const std::string& path : script_.ScreenshotsAt(frame)) {
      if (std::string why = OutsideOutputFolder(path); !why.empty()) {
        Debug::LogError("Screenshot '" + path + "' not written: " + why);
        ok = false;
        // One refused path does not hold back the other pictures due on this frame.
        continue;
      }
      ok = WriteScreenshot(path) && ok;
    }
    if (profile_) profile_->EndFrame();
  }
  ReportProfile();
  return ok ? 0 : 1;
}

int App::RunWindowed() {
  if (recorder_)
    recorder_->SetSource(&window_->Input());
  else
    engine_->SetInputSource(&window_->Input());
  bool ok = true;
  int shown = 0;  // the last frame drawn and presented
  int frame = 0;
  RunFrameLoop([&]() {
    ++frame;
    // A limit of 0 ends the loop before anything is drawn, and a negative one means no limit.
    if (options_.frames >= 0 && frame > options_.frames) return false;
    // The counter has already advanced when closing is noticed, which is why shown is kept apart
    // from frame: closing at frame 41 leaves shown at 40.
    if (!window_->PumpEvents()) return false;
    if (profile_) profile_->BeginFrame();
    engine_->Step(window_->FrameSeconds());
    if (profile_) profile_->EndStep();
    window_->Present();
    shown = frame;
    // Frames that --frames ends are written here; the window's closing is seen at the next
    // pump, and the frame still in the back buffer is written after the loop.
    ok = Capture(frame, frame == options_.frames) && ok;
    if (ScreenshotKeyPressed()) ok = CaptureOnRequest(frame) && ok;
    if (profile_) profile_->EndFrame();
    return true;
  });
  // Only an unlimited run needs this late capture, and a window closed before its first frame has
  // nothing to write.
  if (options_.frames < 0 && shown > 0) ok = Capture(shown, true) && ok;
  ReportProfile();
  return ok ? 0 : 1;
}

// Each summary that is not empty goes both to standard output and to the log. Failing to write the
// frame times is logged but leaves the exit status unchanged.
void App::ReportProfile() {
  if (!profile_) return;
  for (const std::string& summary : {profile_->Summary(), profile_->RedrawSummary()}) {
    if (summary.empty()) continue;
    std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
    Debug::Log(summary);
  }
  std::string error;
  if (!options_.frameTimesFile.empty() &&
      !profile_->WriteFrameTimes(options_.frameTimesFile, error))
    Debug::LogError(error);
}

}  // namespace platform
