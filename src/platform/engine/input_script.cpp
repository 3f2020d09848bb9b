#include "platform/engine/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  std::vector<ScriptEvent> parsed;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    ScriptEvent e;
    if (!(ls >> e.frame)) {
      std::string rest;
      if (std::istringstream(line) >> rest) {
        error = name + ":" + std::to_string(lineNo) + ": expected a frame number first";
        return false;
      }
      continue;  // blank line
    }
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (e.frame < 1) return fail("frame numbers start at 1");
    if (!(ls >> e.action)) return fail("expected an action after the frame number");
    if (e.action == "down" || e.action == "move" || e.action == "scroll") {
      if (!(ls >> e.position.x >> e.position.y)) return fail("'" + e.action + "' needs x and y");
      if (e.action != "scroll" && !(ls >> e.finger)) e.finger = 0;
    } else if (e.action == "up") {
      if (!(ls >> e.finger)) e.finger = 0;
    } else if (e.action == "key" || e.action == "text") {
      if (!(ls >> e.text)) return fail("'" + e.action + "' needs a value");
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

bool InputScript::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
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
  }
}

int InputScript::LastFrame() const {
  return events_.empty() ? 0 : events_.back().frame;
}

}  // namespace platform
