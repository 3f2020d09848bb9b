#pragma once
// Scripted input from a text file, for headless runs and end-to-end tests (docs/input-script.md).
//
// One event per line: "<when> <action> [arguments]"; '#' starts a comment. <when> is a frame
// number (1 is the first frame), or "+N" frames / "+Ts" seconds after the line before.
//   10 down 270 480 [finger]   press at pixel (270, 480), y up
//   +2 move 300 480 [finger]
//   +0.5s up [finger]
//   20 mouse 100 200           the mouse moves without a press
//   20 key space               a key pressed in that frame
//   30 text hello world        characters typed (the rest of the line)
//   40 scroll 0 -1             mouse wheel
//   50 screenshot end.png      the frame drawn in frame 50, as PNG

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.h"

namespace platform {

class InputScript {
 public:
  /// Parses the text; on the first bad line returns false with the line number in error.
  /// `frameSeconds` turns waits in seconds into frames.
  [[nodiscard]] bool Parse(const std::string& text, const std::string& name, std::string& error,
                           float frameSeconds = 1.0f / 60.0f);
  [[nodiscard]] bool LoadFile(const std::string& path, std::string& error,
                              float frameSeconds = 1.0f / 60.0f);
  /// Hands the events of this frame (1-based) to the input.
  void Apply(int frame, ScriptedInput& input) const;
  /// The screenshots the script asks for in this frame (after it is drawn).
  std::vector<std::string> ScreenshotsAt(int frame) const;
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

/// Passes another source's input through and writes it as a script that replays it: one line
/// per change of finger 0 (the mouse), key, typed text and wheel, numbered by frame.
class InputRecorder : public InputSource {
 public:
  /// Records into `path`; Ok() is false when the file cannot be written.
  explicit InputRecorder(const std::string& path);
  void SetSource(InputSource* source) { source_ = source; }
  bool Ok() const { return ok_; }
  const std::string& Path() const { return path_; }
  /// Writes positions for a screen of this size (the run's `--size`), scaled evenly from the
  /// engine's screen at each frame: a window draws at its own pixels, a replay at the fixed
  /// size. A window of another shape keeps its shape at the script's width, and the script
  /// says, in a comment, the `--size` that replays it.
  void ScriptScreen(int width, int height) {
    scriptWidth_ = width;
    scriptHeight_ = height;
  }
  /// Ends the script with a comment saying how many frames the run had.
  void Finish();
  void Poll(InputSnapshot& snapshot) override;
  /// The script lines for one frame's snapshot, given the one before.
  static std::vector<std::string> Lines(int frame, const InputSnapshot& before,
                                        const InputSnapshot& now);

 private:
  std::string path_;
  std::unique_ptr<std::ofstream> out_;
  InputSource* source_ = nullptr;
  InputSnapshot last_;
  int frame_ = 0;
  bool ok_ = false;
  int scriptWidth_ = 0, scriptHeight_ = 0;  // 0: positions as the engine's screen has them
  int notedHeight_ = 0;  // the replay height last written in a comment (0: none yet)
};

}  // namespace platform
