#pragma once
// Scripted input from a text file, for headless runs and end-to-end tests.
//
// One event per line: "<frame> <action> [arguments]"; '#' starts a comment.
//   10 down 270 480 [finger]   press at pixel (270, 480), y up
//   12 move 300 480 [finger]
//   15 up [finger]
//   20 key space               a key pressed in that frame
//   30 text hello              characters typed
//   40 scroll 0 -1             mouse wheel

#include <string>
#include <vector>

#include "platform/engine/input.h"

namespace platform {

class InputScript {
 public:
  /// Parses the text; on the first bad line returns false with the line number in error.
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  /// Hands the events of this frame (1-based) to the input.
  void Apply(int frame, ScriptedInput& input) const;
  /// The last frame with an event.
  int LastFrame() const;
  bool Empty() const { return events_.empty(); }

 private:
  struct ScriptEvent {
    int frame;
    std::string action;
    Vector2 position;
    int finger = 0;
    std::string text;
  };
  std::vector<ScriptEvent> events_;
};

}  // namespace platform
