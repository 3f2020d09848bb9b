/*
 * Turns the command line into an AppOptions value, writes the help text and works out which frames
 * a run reaches. ParseAppOptions walks a copy of the arguments with getopt_long and passes each
 * option's code and value to Apply, which checks the value and stores it. A refusal travels back
 * as false with a message in error, and the first one ends the parse with no options at all. Rules
 * that span several options are checked after the loop, because options may come in any order. The
 * parse goes through getopt's global variables, so two parses must not overlap.
 */
#include "platform/app/app_options.h"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <sstream>

namespace platform {

namespace {
// Stands in when --frames is absent. AppUsage spells the number out in its text, so a change here
// needs one there.
constexpr int kDefaultHeadlessFrames = 600;

// The whole text has to be the number: for "12x" the scan stops at the x, short of the end, and
// the result is false. An empty text, a leading space, a plus sign or a value too big for int is
// refused too. A minus sign passes, so callers check the range themselves.
bool ParseInt(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && p != text;
}
// std::stof throws on text that is no number or is out of range, and the catch turns both into
// false. It also stops quietly at trailing characters, which is why the used length is compared:
// "0.5s" uses 3 of 4. Words such as "nan" do parse, so the caller's range check has to cope with
// them.
bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// WIDTHxHEIGHT, each between 16 and 8192.
bool ParseSize(const char* option, const std::string& v, int& width, int& height,
               std::string& error) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
  // height, which ParseInt refuses. A capital X is not found and fails as well.
  size_t x = v.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(v.substr(0, x).c_str(), w) ||
      !ParseInt(v.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
    error = std::string(option) + " needs WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
    return false;
  }
  // Stored once both numbers have passed, so a refused size never leaves half of itself behind.
  width = w;
  height = h;
  return true;
}

// Options without a one-letter form are told apart by these codes.
enum OptionCode : int {
  // Starting above every character value keeps these codes apart from 'h' and from the ':' and '?'
  // that getopt_long returns for errors.
  kHeadless = 256,
  kFrames,
  kScene,
  kScreenshot,
  kScreenshotAt,
  kInput,
  kSize,
  kMaxFrame,
  kFrameTime,
  kContent,
  kDataDir,
  kStateDir,
  kConfig,
  kLog,
  kVersion,
  kListScenes,
  kProfileFrames,
  kFrameTimes,
  kAutoplay,
  kRecord,
  kAutoplayShots,
  kOffline,
  kVerbose,
  kLang,
};

// The null third column makes getopt_long return the code in the fourth, and the all-null row ends
// the table. A new option needs a code, a row here and a case in Apply. getopt_long also takes
// unambiguous shortenings, such as --head for --headless, so a new name can make a shortening
// ambiguous.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"list-scenes", no_argument, nullptr, kListScenes},
    {"profile-frames", no_argument, nullptr, kProfileFrames},
    {"frame-times", required_argument, nullptr, kFrameTimes},
    {"headless", no_argument, nullptr, kHeadless},
    {"frames", required_argument, nullptr, kFrames},
    {"scene", required_argument, nullptr, kScene},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"screenshot-at", required_argument, nullptr, kScreenshotAt},
    {"input", required_argument, nullptr, kInput},
    {"size", required_argument, nullptr, kSize},
    {"max-frame", required_argument, nullptr, kMaxFrame},
    {"frame-time", required_argument, nullptr, kFrameTime},
    {"content", required_argument, nullptr, kContent},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"state-dir", required_argument, nullptr, kStateDir},
    {"config", required_argument, nullptr, kConfig},
    {"log", required_argument, nullptr, kLog},
    {"autoplay", required_argument, nullptr, kAutoplay},
    {"record", required_argument, nullptr, kRecord},
    {"autoplay-shots", required_argument, nullptr, kAutoplayShots},
    {"offline", no_argument, nullptr, kOffline},
    {"verbose", no_argument, nullptr, kVerbose},
    {"lang", required_argument, nullptr, kLang},
    {nullptr, 0, nullptr, 0},
};

// Applies one option with its value; false with error set when the value is refused.
bool Apply(int code, const std::string& v, AppOptions& o, std::string& error) {
  // A repeated option overwrites its earlier value, so the last one wins: --frames 10 --frames 20
  // asks for 20.
  switch (code) {
    case 'h':
      o.help = true;
      return true;
    case kVersion:
      o.version = true;
      return true;
    case kListScenes:
      o.listScenes = true;
      return true;
    case kProfileFrames:
      o.profileFrames = true;
      return true;
    case kFrameTimes:
      o.frameTimesFile = v;
      // The times come from the profile, so naming a file switches profiling on without
      // --profile-frames.
      o.profileFrames = true;
      return true;
    case kHeadless:
      o.headless = true;
      return true;
    case kFrames:
      // Zero is a valid count. Negative numbers are refused, which keeps the default -1 free to
      // mean that no count was given.
      if (!ParseInt(v.c_str(), o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return false;
      }
      return true;
    case kScene:
      o.scene = v;
      return true;
    case kScreenshot:
      o.screenshot = v;
      return true;
    case kScreenshotAt: {
      std::stringstream ss(v);
      std::string part;
      // A second --screenshot-at replaces the first list instead of adding to it.
      o.screenshotFrames.clear();
      // "10,20" yields 10 and then 20, kept in the order written. "10,,20" has an empty part and
      // is refused, while a trailing comma as in "10," yields no further part and passes.
      while (std::getline(ss, part, ',')) {
        int f = 0;
        if (!ParseInt(part.c_str(), f) || f < 1) {
          error = "--screenshot-at needs frame numbers like 10,20, not '" + v + "'";
          return false;
        }
        o.screenshotFrames.push_back(f);
      }
      // An empty value gives the loop no parts, so it needs a refusal of its own.
      if (o.screenshotFrames.empty()) {
        error = "--screenshot-at needs frame numbers like 10,20, not '" + v + "'";
        return false;
      }
      return true;
    }
    case kInput:
      o.inputScript = v;
      return true;
    case kSize:
      return ParseSize("--size", v, o.width, o.height, error);
    case kMaxFrame:
      return ParseSize("--max-frame", v, o.maxFrameWidth, o.maxFrameHeight, error);
    case kFrameTime:
      // Written as !(x > 0) because every comparison with NaN is false: x <= 0 would let "nan"
      // through, this form refuses it.
      if (!ParseFloat(v, o.frameSeconds) || !(o.frameSeconds > 0) || o.frameSeconds > 1) {
        error = "--frame-time needs seconds in (0, 1], not '" + v + "'";
        return false;
      }
      return true;
    case kContent:
      o.contentDir = v;
      return true;
    case kDataDir:
      o.dataDir = v;
      return true;
    case kStateDir:
      o.stateDir = v;
      return true;
    case kConfig:
      o.configFile = v;
      return true;
    case kLog:
      o.logFile = v;
      return true;
    case kLang:
      o.language = v;
      return true;
    case kAutoplay:
      // 0 is the default and stands for no autoplay, so it cannot be asked for as a count.
      if (!ParseInt(v.c_str(), o.autoplayLevels) || o.autoplayLevels < 1) {
        error = "--autoplay needs a number of levels of at least 1, not '" + v + "'";
        return false;
      }
      return true;
    case kRecord:
      o.recordFile = v;
      return true;
    case kAutoplayShots:
      o.autoplayShots = v;
      return true;
    case kOffline:
      o.offline = true;
      return true;
    case kVerbose:
      o.verbose = true;
      return true;
    default:
      // ParseAppOptions handles ':' and '?' before calling Apply, so this answers a table row that
      // has no case above.
      error = "unknown option (see --help)";
      return false;
  }
}

// The option's name as the user wrote it, for messages about it.
std::string Spelling(const char* arg) {
  // "--bogus=3" becomes "--bogus"; a null pointer becomes an empty name.
  std::string text = arg ? arg : "";
  size_t equals = text.find('=');
  return equals == std::string::npos ? text : text.substr(0, equals);
}
}  // namespace

int AppOptions::HeadlessFrames() const {
  // An explicit 0 stays 0; just a negative count falls back to the default.
  return frames >= 0 ? frames : kDefaultHeadlessFrames;
}

std::string AppOptions::UnreachableScreenshot(int lastFrame) const {
  // Comes before the test for an endless run, since a missing file name is a mistake however long
  // the run lasts.
  if (screenshot.empty() && !screenshotFrames.empty())
    return "--screenshot-at needs --screenshot FILE to say where the frames go";
  // With no known last frame, any requested frame may still come.
  if (lastFrame < 0) return {};
  // For a run of 20 frames, the list 10,30 is reported for its 30.
  for (int frame : screenshotFrames)
    if (frame > lastFrame)
      return "--screenshot-at frame " + std::to_string(frame) +
             " never comes: the run ends after " + std::to_string(lastFrame) + " frames";
  // Requested frames start at 1, so the loop has already caught them in a run of 0 frames; what
  // remains is the plain last-frame picture.
  if (!screenshot.empty() && screenshotFrames.empty() && lastFrame == 0)
    return "--screenshot has no frame to write: the run has 0 frames";
  return {};
}

std::string AppUsage(const std::string& runLog) {
  // The defaults in this text are typed out, not taken from AppOptions, so sizes, frame length and
  // frame count have to be kept in step by hand.
  return "usage: rubout [options]\n"
         "       rubout prefs ...       inspect or change the stored settings (rubout prefs "
         "--help)\n"
         "       rubout telemetry ...   print the recorded telemetry (rubout telemetry --help)\n"
         "\n"
         "options (--name VALUE or --name=VALUE):\n"
         "  -h, --help             show this text\n"
         "  --version              print the version\n"
         "  --list-scenes          print the names of the scenes --scene can open\n"
         "  --headless             run without a window, on a fixed frame clock (also when\n"
         "                         there is no display)\n"
         "  --frames N             run N frames, then exit (headless default: 600)\n"
         "  --scene NAME           start in scene NAME instead of the game's first scene\n"
         "  --screenshot FILE      write the last frame (or the --screenshot-at frames) as PNG;\n"
         "                         in a window F12 writes FILE-N.png at frame N (without\n"
         "                         --screenshot: into ~/Pictures/Rubout, else the state\n"
         "                         folder's screenshots)\n"
         "  --screenshot-at N,M    frames to capture; FILE gets -N before its extension\n"
         "  --input FILE           headless: play scripted input from FILE\n"
         "  --record FILE          write the run's input to FILE as an --input script\n"
         "                         (docs/input-script.md)\n"
         "  --size WxH             headless: the frame's size in pixels, any shape (the\n"
         "                         layout follows it); in a window: its first size\n"
         "                         (default 540x960)\n"
         "  --max-frame WxH        in a window the frame is drawn at the window's own pixels\n"
         "                         in its shape, at most W times H of them (default 1080x1920)\n"
         "  --frame-time SECONDS   headless frame length (default 1/60)\n"
         "  --content DIR          the content folder\n"
         "  --data-dir DIR         settings store, device id, push token and inbox\n"
         "                         (default $RUBOUT_DATA_DIR, else $XDG_DATA_HOME/rubout,\n"
         "                         else ~/.local/share/rubout)\n"
         "  --state-dir DIR        the telemetry log (default $RUBOUT_STATE_DIR, else\n"
         "                         $XDG_STATE_HOME/rubout, else ~/.local/state/rubout)\n"
         "  --config FILE          the configuration file (default $RUBOUT_CONFIG, else\n"
         "                         $XDG_CONFIG_HOME/rubout/config.json, else\n"
         "                         ~/.config/rubout/config.json)\n"
         "  --verbose              show the game's diagnostics here, not only its warnings\n"
         "                         and errors\n"
         "  --log FILE             also write the debug log to FILE\n"
         "  --lang CODE            try the game in a language (es, pt_BR, fr, de, it, id, vi,\n"
         "                         en) without keeping it; fr_CA finds fr\n"
         "  --offline              play as if there were no connection: the hint's and the\n"
         "                         shop's videos show their no-connection popup\n"
         "  --autoplay N           headless: the autoplay bot plays N levels from a fresh profile\n"
         "                         (one line per level; exit status 1 when one is not solved)\n"
         "  --autoplay-shots DIR   with --autoplay: write each solved level and the menu to DIR\n"
         "  --profile-frames       at the end, print the mean and 95th-percentile frame time\n"
         "                         and the share of logic, physics, draw and present\n"
         "  --frame-times FILE     profile the frames and write each one's time (ms) to FILE,\n"
         "                         one a line, the first frame first\n"
         "A demo scene (--scene other than the game's own) keeps its data in a temporary\n"
         "folder unless --data-dir or --state-dir names one.\n"
         "\n"
         "Every run writes its diagnostics to the log file\n"
         "  " +
         runLog +
         "\n"
         "(the --state-dir folder's rubout.log; past 2 MiB its lines move to rubout.log.1).\n"
         "Attach both files to a bug report.\n";
}

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error) {
  // getopt_long reorders its argument array; it works on a copy so the caller's stays as it is.
  std::vector<std::string> words(argv, argv + argc);
  // These pointers lead into the strings of words, which must therefore outlive the loop and not
  // change size.
  std::vector<char*> args;
  args.reserve(words.size() + 1);
  for (std::string& word : words)
    args.push_back(word.data());
  args.push_back(nullptr);

  AppOptions o;
  optind = 0;  // a full restart of getopt, for every parse; "+" stops at the first word
  opterr = 0;  // the messages below name the option instead
  for (;;) {
    // Taken before the call because getopt_long moves optind past the option and its value. In
    // "rubout --frames 10 --bogus" the second call starts at 3, the index of --bogus, which the
    // message can then name. While optind is 0 the first option is still at 1.
    const int before = optind == 0 ? 1 : optind;
    // The colon after "+" makes a missing value come back as ':' instead of '?', so the two
    // mistakes get different messages.
    const int code = getopt_long(argc, args.data(), "+:h", kLongOptions, nullptr);
    if (code == -1) break;
    const char* written = before < argc ? args[before] : nullptr;
    if (code == ':') {
      error = Spelling(written) + " needs a value";
      return std::nullopt;
    }
    if (code == '?') {
      error = "unknown option '" + Spelling(written) + "' (see --help)";
      return std::nullopt;
    }
    // optarg is null for an option without a value, and a std::string must not be built from null.
    if (!Apply(code, optarg ? optarg : "", o, error)) return std::nullopt;
  }
  // Parsing ended at a plain word or after "--"; whatever is left is refused, and the first such
  // word is named.
  if (optind < argc) {
    error = "unexpected argument '" + std::string(args[optind]) + "' (see --help)";
    return std::nullopt;
  }
  // Waits for the full set, since --screenshot or --headless may follow --screenshot-at. Requests
  // for help, the version or the scene list skip it, so a screenshot mistake does not block them.
  if (!o.help && !o.version && !o.listScenes) {
    if (std::string why = o.UnreachableScreenshot(o.LastFrame()); !why.empty()) {
      error = why;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace platform
