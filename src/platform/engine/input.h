#pragma once
// Input: one snapshot per frame, taken before any callback. Positions are in screen
// pixels with y up (0, 0 at the bottom left).

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// Everything the game may read about input in one frame.
struct InputSnapshot {
  bool touchSupported = false;
  std::vector<Touch> touches;
  bool mouseDown[3] = {false, false, false};  // went down this frame
  bool mouseHeld[3] = {false, false, false};  // is down
  bool mouseUp[3] = {false, false, false};    // went up this frame
  Vector2 mousePosition;
  Vector2 mouseScrollDelta;
  std::vector<std::string> keysDown;  // pressed this frame, by name ("space", "a", "return")
  std::vector<std::string> keysHeld;
  std::string typedText;  // characters typed this frame

  void ClearFrameEvents();
};

/// Fills the next frame's snapshot.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputSnapshot& snapshot) = 0;
};

/// Input driven by a script or a test. Pointer events of one finger take effect one per
/// frame in the order given, so a press and a release given together become a frame
/// that begins the touch and a later one that ends it. Finger 0 also drives mouse
/// button 0 (the mouse acts as the first finger); touches are reported only when touch
/// is supported.
class ScriptedInput : public InputSource {
 public:
  void TouchSupported(bool on) { touchSupported_ = on; }
  bool TouchSupported() const { return touchSupported_; }

  void PointerDown(Vector2 position, int finger = 0);
  void PointerMove(Vector2 position, int finger = 0);
  void PointerUp(int finger = 0);
  /// A key pressed (down this frame, up the next).
  void KeyPress(std::string key);
  void TypeText(const std::string& text);
  void Scroll(Vector2 delta);
  /// Moves the mouse without pressing.
  void MouseMove(Vector2 position);

  void Poll(InputSnapshot& snapshot) override;

 private:
  enum class EventKind { Down, Move, Up };
  struct PointerEvent {
    EventKind kind;
    Vector2 position;
  };
  struct Finger {
    bool down = false;
    bool endedLastFrame = false;
    Vector2 position;
    Vector2 lastPosition;
    std::deque<PointerEvent> pending;
  };
  bool touchSupported_ = false;
  std::map<int, Finger> fingers_;
  std::vector<std::string> keys_;
  std::string text_;
  Vector2 scroll_;
  Vector2 mousePosition_;
};

/// Read access for game code; reads the current engine's snapshot.
namespace Input {
bool TouchSupported();
int TouchCount();
Touch GetTouch(int index);
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector2 MousePosition();
Vector2 MouseScrollDelta();
bool GetKeyDown(std::string_view key);
bool GetKey(std::string_view key);
const std::string& TypedText();
}  // namespace Input

/// Pixels kept clear at each edge of the screen: a phone's notch, rounded corners, the home
/// indicator. The game's controls stay inside; backgrounds reach under them.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

/// The screen: size in pixels, the safe area's insets and the sleep time-out.
struct ScreenState {
  int width = 1080;
  int height = 1920;
  ScreenInsets safeInsets;
  int sleepTimeout = 0;  // seconds; -1 never sleeps
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

namespace Screen {
int Width();
int Height();
/// The part of the screen clear of notches and system bars, in pixels with y up (the whole
/// screen when there are no insets; never less than one pixel across).
Rect SafeArea();
int SleepTimeout();
void SleepTimeout(int value);
}  // namespace Screen

}  // namespace platform
