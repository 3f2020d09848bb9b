#include "platform/app/app_options.h"

#include <charconv>
#include <cstring>
#include <sstream>

namespace platform {

namespace {
bool ParseInt(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}
bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

std::string AppUsage() {
  return "usage: rubout [options]\n"
         "       rubout prefs ...       inspect or change the stored settings (rubout prefs "
         "--help)\n"
         "       rubout telemetry ...   print the recorded telemetry (rubout telemetry --help)\n"
         "\n"
         "options:\n"
         "  --help                 show this text\n"
         "  --headless             run without a window, on a fixed frame clock\n"
         "  --frames N             run N frames, then exit (headless default: 600)\n"
         "  --scene NAME           start in scene NAME instead of the game's first scene\n"
         "  --screenshot FILE      write the last frame (or the --screenshot-at frames) as PNG\n"
         "  --screenshot-at N,M    frames to capture; FILE gets -N before its extension\n"
         "  --input FILE           headless: play scripted input from FILE\n"
         "  --size WxH             screen size in pixels (default 540x960)\n"
         "  --frame-time SECONDS   headless frame length (default 1/60)\n"
         "  --content DIR          the content folder\n"
         "  --data-dir DIR         where settings and telemetry are kept\n"
         "  --log FILE             also write the debug log to FILE\n"
         "  --autoplay N           headless: the autoplay bot plays N levels from a fresh profile\n"
         "  --autoplay-shots DIR   with --autoplay: write each solved level and the menu to DIR\n"
         "  --profile-frames       at the end, print the mean and 95th-percentile frame time\n"
         "                         and the share of logic, physics, draw and present\n";
}

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--profile-frames") {
      o.profileFrames = true;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseInt(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      const char* v = value("--autoplay");
      if (!v) return std::nullopt;
      if (!ParseInt(v, o.autoplayLevels) || o.autoplayLevels < 1) {
        error = "--autoplay needs a number of levels of at least 1, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--autoplay-shots") {
      const char* v = value("--autoplay-shots");
      if (!v) return std::nullopt;
      o.autoplayShots = v;
    } else if (arg == "--scene") {
      const char* v = value("--scene");
      if (!v) return std::nullopt;
      o.scene = v;
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else if (arg == "--screenshot-at") {
      const char* v = value("--screenshot-at");
      if (!v) return std::nullopt;
      std::stringstream ss(v);
      std::string part;
      while (std::getline(ss, part, ',')) {
        int f = 0;
        if (!ParseInt(part.c_str(), f) || f < 1) {
          error = "--screenshot-at needs frame numbers like 10,20, not '" + std::string(v) + "'";
          return std::nullopt;
        }
        o.screenshotFrames.push_back(f);
      }
    } else if (arg == "--input") {
      const char* v = value("--input");
      if (!v) return std::nullopt;
      o.inputScript = v;
    } else if (arg == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      std::string s = v;
      size_t x = s.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) ||
          !ParseInt(s.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + s + "'";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (arg == "--frame-time") {
      const char* v = value("--frame-time");
      if (!v) return std::nullopt;
      if (!ParseFloat(v, o.frameSeconds) || o.frameSeconds <= 0 || o.frameSeconds > 1) {
        error = "--frame-time needs seconds in (0, 1], not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--content") {
      const char* v = value("--content");
      if (!v) return std::nullopt;
      o.contentDir = v;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--log") {
      const char* v = value("--log");
      if (!v) return std::nullopt;
      o.logFile = v;
    } else {
      error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace platform
