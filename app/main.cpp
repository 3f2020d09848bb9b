// The rubout executable: the game in a window, or headless with --headless; `rubout prefs …`
// and `rubout telemetry …` inspect a player's data folder; `rubout levels …` checks and draws
// the levels.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "autoplay.h"
#include "commands.h"
#include "content_location.h"
#include "floor/game_services.h"
#include "floor/language_choice.h"
#include "floor/scene_names.h"
#include "game_setup.h"
#include "levels_command.h"
#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "platform/services/data_paths.h"
#include "platform/services/profile_lock.h"
#include "platform/services/temp_folder.h"

namespace {

// The content folder a run reads when no --content option names one (see content_location.h).
std::string DefaultContentDir() {
  return ChooseContentDir(RunningExecutable(), {.buildDir = RUBOUT_BUILD_DIR,
                                                .sourceContent = RUBOUT_CONTENT_DIR,
                                                .installedRelative = RUBOUT_INSTALLED_CONTENT})
      .string();
}

// An environment variable's value, empty when unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Where this run keeps its files. A demo's data goes to a temporary folder unless an option or
// the game's own variable names one: only the game itself touches the player's folders.
struct RunFolders {
  DesktopServicePaths paths;
  std::unique_ptr<platform::TempFolder> temporary;
};

RunFolders ChooseFolders(const platform::AppOptions& options) {
  RunFolders folders;
  folders.paths = {.dataDir = options.dataDir,
                   .stateDir = options.stateDir,
                   .configFile = options.configFile,
                   .offline = options.offline};
  // The autoplay bot plays from a fresh profile, like a demo.
  if (!rubout::IsDemoRun(options.scene) && options.autoplayLevels == 0) return folders;
  const bool dataGiven = !options.dataDir.empty() || !Env("RUBOUT_DATA_DIR").empty();
  const bool stateGiven = !options.stateDir.empty() || !Env("RUBOUT_STATE_DIR").empty();
  if (dataGiven && stateGiven) return folders;
  folders.temporary = std::make_unique<platform::TempFolder>("rubout-demo");
  const std::string& base = folders.temporary->Path();
  if (base.empty()) {
    platform::Debug::LogError("Cannot make a temporary folder for the demo's data");
    return folders;
  }
  if (!dataGiven) folders.paths.dataDir = *folders.temporary / "data";
  if (!stateGiven) folders.paths.stateDir = *folders.temporary / "state";
  return folders;
}

// The state folder a run with these options writes to.
std::string StateDirOf(const std::string& stateDir) {
  return platform::DataPaths::StateDir(stateDir.empty() ? std::nullopt
                                                        : std::optional<std::string>(stateDir));
}

// The log file of the run: every diagnostic goes there, while the terminal shows only the
// levels the player asked for. The browser page has no files of its own to keep: its console
// gets every line.
[[maybe_unused]] constexpr std::size_t kRunLogBytes = 2u << 20;  // unused by the browser build

std::shared_ptr<platform::RotatingFileLogSink> OpenRunLog(const std::string& stateDir) {
#ifdef __EMSCRIPTEN__
  (void)stateDir;
  return nullptr;
#else
  if (std::string error = platform::MakePrivateDirectory(stateDir); !error.empty()) {
    platform::Debug::LogWarning("Cannot make the state folder '" + stateDir +
                                "' for the log: " + error);
    return nullptr;
  }
  auto sink =
      std::make_shared<platform::RotatingFileLogSink>(platform::RunLogPath(stateDir), kRunLogBytes);
  if (!sink->IsOpen()) {
    platform::Debug::LogWarning("Cannot write the log file '" + sink->Path() +
                                "': " + sink->Error());
    return nullptr;
  }
  platform::Log::AddSink(sink);
  platform::Log::MirrorToStderr(true);
  return sink;
#endif
}

int ListScenes(platform::AppOptions options) {
  options.headless = true;  // nothing is shown: no window, no sound
  platform::App app(options);
  rubout::InstallGame(app);
  for (const std::string& name : app.GetEngine().SceneNames())
    std::printf("%s\n", name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "telemetry") == 0) return RunTelemetryCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "levels") == 0)
    return RunLevelsCommand(argc, argv, DefaultContentDir());
  std::string error;
  auto options = platform::ParseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "rubout: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(platform::AppUsage(platform::RunLogPath(StateDirOf(options->stateDir))).c_str(),
               stdout);
    return 0;
  }
#ifndef __EMSCRIPTEN__
  if (!options->verbose) platform::Log::SetTerminalLevel(platform::LogLevel::Warning);
#endif
  if (options->version) {
    std::printf("rubout %s\n", RUBOUT_VERSION);
    return 0;
  }
  if (options->contentDir.empty()) {
    options->contentDir = DefaultContentDir();
    if (const std::string problem = ContentDirProblem(options->contentDir); !problem.empty()) {
      std::fprintf(stderr, "rubout: %s (reinstall the game, or name a folder with --content)\n",
                   problem.c_str());
      return 1;
    }
  }
  if (options->listScenes) return ListScenes(*options);
  if (options->autoplayLevels > 0) options->headless = true;
  RunFolders folders = ChooseFolders(*options);
  // One running game per data folder: a second copy would write its own balance over the
  // first one's. Held until the process ends.
  platform::ProfileLock::Refusal refusal{};
  std::string lockError;
  const auto profileLock = platform::ProfileLock::Acquire(
      platform::DataPaths::DataDir(folders.paths.dataDir.empty()
                                       ? std::nullopt
                                       : std::optional<std::string>(folders.paths.dataDir)),
      &refusal, &lockError, platform::ProfileLock::kStartWaitMs);
  if (!profileLock && refusal == platform::ProfileLock::Refusal::Busy) {
    std::fprintf(stderr, "%s\n", platform::kProfileInUse);
    return 1;
  }
  if (!profileLock)
    platform::Debug::LogWarning("Profile: " + lockError +
                                "; nothing keeps a second copy of the game off this profile");
  const auto runLog = OpenRunLog(StateDirOf(folders.paths.stateDir));
  platform::Debug::Log(std::string("rubout ") + RUBOUT_VERSION + " starts");
  if (folders.temporary && !folders.temporary->Path().empty())
    platform::Debug::Log(std::string(options->autoplayLevels > 0
                                         ? "The autoplay run"
                                         : "Demo scene '" + options->scene + "'") +
                         ": its data is kept in " + folders.temporary->Path() +
                         " until it ends (--data-dir and --state-dir keep it elsewhere)");
  InstallDesktopServices(folders.paths);
  {
    const GameServiceSet services = GameServices::Current();
    UseLanguage(
        ChooseLanguage(*services.settings, options->language, services.device->SystemLocale()),
        options->contentDir);
  }
  int status = 0;
  {
    platform::App app(*options);
    rubout::InstallGame(app);
    app.SetScreenshotFolder(platform::ScreenshotsDir(StateDirOf(folders.paths.stateDir)));
    std::unique_ptr<rubout::AutoplayBot> bot;
    if (options->autoplayLevels > 0) {
      bot = std::make_unique<rubout::AutoplayBot>(
          rubout::AutoplayBot::Settings{.levels = options->autoplayLevels,
                                        .shotsDir = options->autoplayShots},
          [&app](const std::string& path) { return app.WriteScreenshot(path); });
      app.SetFrameDriver(
          [&bot](int frame, platform::ScriptedInput& input) { return bot->Frame(frame, input); });
    }
    status = app.Run(SceneNames::Loading);
    if (bot) {
      std::printf("autoplay: %d of %d levels solved\n", bot->Solved(), options->autoplayLevels);
      if (status == 0) status = bot->ExitCode();
    }
  }
  // Releases the services (and joins their threads) while the log is still there, and before
  // a demo's temporary folder goes.
  GameServices::Install({});
  if (runLog) {
    platform::Log::RemoveSink(runLog);
    platform::Log::MirrorToStderr(false);
  }
  return status;
}
