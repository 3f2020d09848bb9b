#include "platform/engine/input_script.h"

#include "platform/engine/engine.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
enum class When { Ok, Bad, TooLate };

// "12" (a frame), "+3" (frames after `previous`) or "+0.5s" (seconds after it); Bad when the
// word is none of them, TooLate when the frame it names is past the last frame an int counts.
When ReadWhen(const std::string& word, int previous, float frameSeconds, int& frame) {
  if (word.empty()) return When::Bad;
  if (word[0] != '+') {
    size_t used = 0;
    try {
      frame = std::stoi(word, &used);
    } catch (const std::out_of_range&) {
      return When::TooLate;
    } catch (...) {
      return When::Bad;
    }
    return used == word.size() ? When::Ok : When::Bad;
  }
  const std::string amount = word.substr(1);
  size_t used = 0;
  // The step is counted in doubles so that no sum of two ints can wrap before it is checked.
  double step = 0;
  try {
    if (!amount.empty() && amount.back() == 's') {
      const double seconds = std::stod(amount.substr(0, amount.size() - 1), &used);
      if (used != amount.size() - 1 || !(seconds >= 0)) return When::Bad;
      step = std::round(seconds / static_cast<double>(frameSeconds));
    } else {
      const long long frames = std::stoll(amount, &used);
      if (used != amount.size() || frames < 0) return When::Bad;
      step = static_cast<double>(frames);
    }
  } catch (const std::out_of_range&) {
    return When::TooLate;
  } catch (...) {
    return When::Bad;
  }
  const double at = static_cast<double>(previous) + step;
  if (!(at <= static_cast<double>(INT_MAX))) return When::TooLate;
  frame = static_cast<int>(at);
  return When::Ok;
}

// The key names a script may press: those the window hands the game (lower-case names of
// single keys), so a misspelt name fails at its line instead of pressing nothing.
bool IsScriptKeyName(const std::string& name) {
  static const char* const kNamed[] = {
      "space",  "escape",   "return", "backspace", "tab",  "delete", "insert",   "home", "end",
      "pageup", "pagedown", "up",     "down",      "left", "right",  "capslock", "-",    "=",
      "[",      "]",        "\\",     ";",         "'",    ",",      ".",        "/",    "`"};
  if (name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const std::string digits = name.substr(1);
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
      const int n = std::stoi(digits);
      if (n >= 1 && n <= 24) return true;
    }
  }
  return std::find(std::begin(kNamed), std::end(kNamed), name) != std::end(kNamed);
}

// Why a screenshot's file name would leave the run's output folder (the working folder), or
// empty. Only relative names inside it are taken: no absolute path, no "..".
std::string ScreenshotNameProblem(const std::string& name) {
  if (name.front() == '/')
    return "'screenshot' takes a file name inside the output folder, not '" + name + "'";
  std::istringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "..")
      return "'screenshot' takes a file name inside the output folder, not '" + name + "'";
  if (name.back() == '/') return "'screenshot' needs a file name, not the folder '" + name + "'";
  return {};
}

// The rest of the line after the stream's position, without the blanks around it.
std::string RestOfLine(std::istringstream& ls) {
  std::string rest;
  std::getline(ls, rest);
  const size_t begin = rest.find_first_not_of(" \t");
  const size_t end = rest.find_last_not_of(" \t\r");
  return begin == std::string::npos ? std::string() : rest.substr(begin, end - begin + 1);
}
}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error,
                        float frameSeconds) {
  std::vector<ScriptEvent> parsed;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  int previous = 0;
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    const auto lineOfNul =
        1 + std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n');
    error = name + ":" + std::to_string(lineOfNul) + ": holds a NUL byte; a script is text";
    return false;
  }
  while (std::getline(in, line)) {
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    ScriptEvent e;
    std::string when;
    if (!(ls >> when)) continue;  // blank line
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    const When read = ReadWhen(when, previous, frameSeconds, e.frame);
    if (read == When::TooLate)
      return fail("frame '" + when + "' is past the last frame a run can have (" +
                  std::to_string(INT_MAX) + ")");
    if (read == When::Bad)
      return fail("expected a frame number, +frames or +seconds (like +0.5s) first, not '" + when +
                  "'");
    if (e.frame < 1) return fail("frame numbers start at 1");
    previous = e.frame;
    if (!(ls >> e.action)) return fail("expected an action after the frame number");
    if (e.action == "down" || e.action == "move" || e.action == "scroll" || e.action == "mouse") {
      if (!(ls >> e.position.x >> e.position.y)) return fail("'" + e.action + "' needs x and y");
      if ((e.action == "down" || e.action == "move") && !(ls >> e.finger)) e.finger = 0;
    } else if (e.action == "up") {
      if (!(ls >> e.finger)) e.finger = 0;
    } else if (e.action == "key") {
      if (!(ls >> e.text)) return fail("'key' needs a key name");
      if (!IsScriptKeyName(e.text)) return fail("unknown key name '" + e.text + "'");
    } else if (e.action == "text" || e.action == "screenshot") {
      e.text = RestOfLine(ls);
      if (e.text.empty())
        return fail(e.action == "text" ? "'text' needs the characters typed"
                                       : "'screenshot' needs a file name");
      if (e.action == "screenshot")
        if (std::string why = ScreenshotNameProblem(e.text); !why.empty()) return fail(why);
    } else {
      return fail("unknown action '" + e.action + "'");
    }
    if (e.finger < 0 || e.finger > 9) return fail("finger ids go from 0 to 9");
    parsed.push_back(e);
  }
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  events_ = std::move(parsed);
  return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error, float frameSeconds) {
  // A folder opens as a stream that reads nothing: it would pass as an empty script.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = path + ": " + (S_ISDIR(info.st_mode) ? "is a folder" : "is not a file") +
            ", not an input script";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error, frameSeconds);
}

void InputScript::Apply(int frame, ScriptedInput& input) const {
  for (const ScriptEvent& e : events_) {
    if (e.frame != frame) continue;
    if (e.action == "down")
      input.PointerDown(e.position, e.finger);
    else if (e.action == "move")
      input.PointerMove(e.position, e.finger);
    else if (e.action == "up")
      input.PointerUp(e.finger);
    else if (e.action == "key")
      input.KeyPress(e.text);
    else if (e.action == "text")
      input.TypeText(e.text);
    else if (e.action == "scroll")
      input.Scroll(e.position);
    else if (e.action == "mouse")
      input.MouseMove(e.position);
  }
}

std::vector<std::string> InputScript::ScreenshotsAt(int frame) const {
  std::vector<std::string> paths;
  for (const ScriptEvent& e : events_)
    if (e.frame == frame && e.action == "screenshot") paths.push_back(e.text);
  return paths;
}

InputRecorder::InputRecorder(const std::string& path)
    : path_(path), out_(std::make_unique<std::ofstream>(path)) {
  ok_ = out_->good();
  if (ok_) *out_ << "# Input recorded by rubout --record; replay it with --input.\n";
}

void InputRecorder::Finish() {
  if (!ok_) return;
  *out_ << "# " << frame_ << " frames\n";
  out_->flush();
  ok_ = out_->good();
}

namespace {
// The script screen's height for the engine's screen: the script's width at the screen's own
// shape, which the game's layout follows (0 without a script size or an engine).
int ScriptHeightFor(int width, int height) {
  Engine* engine = Engine::CurrentOrNull();
  if (width <= 0 || height <= 0 || engine == nullptr) return 0;
  const ScreenState& screen = engine->ScreenData();
  if (screen.width == width && screen.height == height) return height;
  const long shaped = std::lround(static_cast<double>(width) * std::max(1, screen.height) /
                                  std::max(1, screen.width));
  // A screen of the script's own shape (within a pixel's rounding) replays at the script's size.
  return std::abs(shaped - height) <= 1 ? height : static_cast<int>(std::max(1L, shaped));
}

// The snapshot's positions in a screen `width` wide instead of the engine's current one,
// scaled evenly: a window drawn at its own pixels, or resized to another shape, replays at the
// script's width and the window's shape.
InputSnapshot InScreenOf(const InputSnapshot& snapshot, int width, int height) {
  Engine* engine = Engine::CurrentOrNull();
  if (width <= 0 || height <= 0 || engine == nullptr) return snapshot;
  const ScreenState& screen = engine->ScreenData();
  if (screen.width == width && screen.height == height) return snapshot;
  const float sx = static_cast<float>(width) / static_cast<float>(std::max(1, screen.width));
  const float sy = static_cast<float>(ScriptHeightFor(width, height)) /
                   static_cast<float>(std::max(1, screen.height));
  InputSnapshot scaled = snapshot;
  auto scale = [sx, sy](Vector2& p) { p = {p.x * sx, p.y * sy}; };
  scale(scaled.mousePosition);
  for (Touch& touch : scaled.touches) {
    scale(touch.position);
    scale(touch.deltaPosition);
  }
  return scaled;
}
}  // namespace

void InputRecorder::Poll(InputSnapshot& snapshot) {
  if (source_) source_->Poll(snapshot);
  ++frame_;
  const InputSnapshot recorded = InScreenOf(snapshot, scriptWidth_, scriptHeight_);
  if (ok_) {
    // A window of another shape lays the screens out for that shape: say which size replays it.
    const int shapedHeight = ScriptHeightFor(scriptWidth_, scriptHeight_);
    if (shapedHeight > 0 && shapedHeight != notedHeight_) {
      if (shapedHeight != scriptHeight_ || notedHeight_ != 0)
        *out_ << "# from frame " << frame_ << " the screen's shape replays with --size "
              << scriptWidth_ << "x" << shapedHeight << "\n";
      notedHeight_ = shapedHeight;
    }
    for (const std::string& line : Lines(frame_, last_, recorded))
      *out_ << line << '\n';
    ok_ = out_->good();
  }
  last_ = recorded;
}

std::vector<std::string> InputRecorder::Lines(int frame, const InputSnapshot& before,
                                              const InputSnapshot& now) {
  std::vector<std::string> lines;
  const std::string at = std::to_string(frame) + " ";
  auto point = [](Vector2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
  };
  const bool moved = now.mousePosition.x != before.mousePosition.x ||
                     now.mousePosition.y != before.mousePosition.y;
  if (now.mouseDown[0]) {
    lines.push_back(at + "down " + point(now.mousePosition));
  } else if (now.mouseUp[0]) {
    // Moves before a release land in the release's frame, as they do when replayed.
    if (moved) lines.push_back(at + "move " + point(now.mousePosition));
    lines.push_back(at + "up");
  } else if (now.mouseHeld[0] && moved)
    lines.push_back(at + "move " + point(now.mousePosition));
  else if (moved)
    lines.push_back(at + "mouse " + point(now.mousePosition));
  // Keys a script cannot name (a modifier's two-word name) are left out rather than written as
  // a line its replay refuses.
  for (const std::string& key : now.keysDown)
    if (IsScriptKeyName(key)) lines.push_back(at + "key " + key);
  if (!now.typedText.empty()) lines.push_back(at + "text " + now.typedText);
  if (now.mouseScrollDelta.x != 0 || now.mouseScrollDelta.y != 0)
    lines.push_back(at + "scroll " + point(now.mouseScrollDelta));
  return lines;
}

int InputScript::LastFrame() const {
  return events_.empty() ? 0 : events_.back().frame;
}

}  // namespace platform
