/*
 * Turns queued script events into one input snapshot per Poll, and gives game code free functions
 * to read input, screen and time. The calls on ScriptedInput only queue or accumulate; nothing
 * reaches a snapshot until Poll drains it. The Input, Screen and Time functions hold no state of
 * their own: they go to the current engine at each call, so one must exist.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"

namespace platform {

// mouseHeld, mousePosition and keysHeld describe lasting state rather than events, so they are
// left as they are.
void InputSnapshot::ClearFrameEvents() {
  touches.clear();
  for (int b = 0; b < 3; ++b)
    mouseDown[b] = mouseUp[b] = false;
  mouseScrollDelta = {};
  keysDown.clear();
  typedText.clear();
}

void ScriptedInput::PointerDown(Vector2 position, int finger) {
  fingers_[finger].pending.push_back({EventKind::Down, position});
}
void ScriptedInput::PointerMove(Vector2 position, int finger) {
  fingers_[finger].pending.push_back({EventKind::Move, position});
}
void ScriptedInput::PointerUp(int finger) {
  fingers_[finger].pending.push_back({EventKind::Up, {}});
}
void ScriptedInput::KeyPress(std::string key) {
  keys_.push_back(std::move(key));
}
void ScriptedInput::TypeText(const std::string& text) {
  text_ += text;
}
void ScriptedInput::Scroll(Vector2 delta) {
  scroll_ += delta;
}
void ScriptedInput::MouseMove(Vector2 position) {
  mousePosition_ = position;
}

void ScriptedInput::Poll(InputSnapshot& s) {
  s.ClearFrameEvents();
  s.touchSupported = touchSupported_;
  s.keysHeld.clear();
  s.keysDown = std::move(keys_);
  // A moved-from container has an unspecified value, so it is cleared before it collects the next
  // frame's input.
  keys_.clear();
  s.typedText = std::move(text_);
  text_.clear();
  s.mouseScrollDelta = scroll_;
  scroll_ = {};

  // Down at (10, 10), Move to (20, 10) and Up queued together take two polls. The first applies
  // the press and the move, then stops at the release: Began at (20, 10) with a delta of (10, 0).
  // The second reports Ended at (20, 10) with no delta.
  for (auto& [id, f] : fingers_) {
    // Apply moves up to (and including) one change of state per frame.
    std::optional<TouchPhase> phase;
    f.lastPosition = f.position;
    bool moved = false;
    while (!f.pending.empty()) {
      PointerEvent e = f.pending.front();
      if (e.kind == EventKind::Move) {
        f.pending.pop_front();
        if (f.down) {
          moved = moved || !(e.position == f.position);
          // lastPosition stays at the frame's start, so several moves in one frame add up to a
          // single delta.
          f.position = e.position;
        } else if (id == 0) {
          // With finger 0 up, a move is the mouse hovering. Other fingers have no hover, so their
          // moves are dropped.
          mousePosition_ = e.position;
        }
        continue;
      }
      if (phase) break;  // the next press or release waits for the next frame
      f.pending.pop_front();
      // A press while down or a release while up matches neither branch: it is consumed without
      // using the frame's one change of state.
      if (e.kind == EventKind::Down && !f.down) {
        f.down = true;
        // Resetting lastPosition too keeps the jump from the previous touch's position out of the
        // delta.
        f.position = f.lastPosition = e.position;
        phase = TouchPhase::Began;
      } else if (e.kind == EventKind::Up && f.down) {
        f.down = false;
        phase = TouchPhase::Ended;
      }
    }
    // On the release frame down is already false, so Ended has to be tested separately or the
    // release would go unreported.
    bool reported = f.down || phase == TouchPhase::Ended;
    if (!reported) continue;
    TouchPhase p = phase ? *phase : (moved ? TouchPhase::Moved : TouchPhase::Stationary);
    if (phase == TouchPhase::Began && moved) p = TouchPhase::Began;
    if (s.touchSupported) s.touches.push_back({id, f.position, f.position - f.lastPosition, p});
    if (id == 0) {
      mousePosition_ = f.position;
      s.mouseDown[0] = p == TouchPhase::Began;
      s.mouseUp[0] = p == TouchPhase::Ended;
      // mouseHeld persists between polls; the release frame writes the false that later idle
      // frames keep.
      s.mouseHeld[0] = f.down;
    }
  }
  // Copied after the loop, so a finger 0 that is down or just released overrides an earlier
  // MouseMove.
  s.mousePosition = mousePosition_;
}

namespace Input {
namespace {
const InputSnapshot& Snap() {
  return Engine::Current().InputData();
}
bool Has(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace
bool TouchSupported() {
  return Snap().touchSupported;
}
int TouchCount() {
  return static_cast<int>(Snap().touches.size());
}
// An index outside 0 to TouchCount() - 1 gives a default Touch, whose phase is Began.
Touch GetTouch(int index) {
  const auto& t = Snap().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
bool GetMouseButtonDown(int b) {
  return b >= 0 && b < 3 && Snap().mouseDown[b];
}
bool GetMouseButton(int b) {
  return b >= 0 && b < 3 && Snap().mouseHeld[b];
}
bool GetMouseButtonUp(int b) {
  return b >= 0 && b < 3 && Snap().mouseUp[b];
}
Vector2 MousePosition() {
  return Snap().mousePosition;
}
Vector2 MouseScrollDelta() {
  return Snap().mouseScrollDelta;
}
bool GetKeyDown(std::string_view key) {
  return Has(Snap().keysDown, key);
}
// ScriptedInput leaves keysHeld empty, so checking keysDown as well makes a scripted key count as
// held for its one frame.
bool GetKey(std::string_view key) {
  return Has(Snap().keysHeld, key) || Has(Snap().keysDown, key);
}
const std::string& TypedText() {
  return Snap().typedText;
}
}  // namespace Input

namespace Screen {
int Width() {
  return Engine::Current().ScreenData().width;
}
int Height() {
  return Engine::Current().ScreenData().height;
}
// Left and bottom are limited first to leave a pixel for the opposite edge, which also keeps the
// later clamp bounds in order. At width 1080 a left inset of 2000 becomes 1079 and right becomes
// 1080, one pixel across. Width and height must be at least 1, since std::clamp needs its low
// bound no higher than its high one.
Rect SafeArea() {
  const ScreenState& screen = Engine::Current().ScreenData();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const ScreenInsets& in = screen.safeInsets;
  const float left = std::clamp(in.left, 0.0f, w - 1), bottom = std::clamp(in.bottom, 0.0f, h - 1);
  const float right = std::clamp(w - in.right, left + 1, w);
  const float top = std::clamp(h - in.top, bottom + 1, h);
  return Rect::MinMax(left, bottom, right, top);
}
int SleepTimeout() {
  return Engine::Current().ScreenData().sleepTimeout;
}
void SleepTimeout(int value) {
  Engine::Current().ScreenData().sleepTimeout = value;
}
}  // namespace Screen

namespace Time {
float DeltaTime() {
  const TimeState& t = Engine::Current().TimeData();
  // Code shared by fixed and per-frame updates gets the step that fits its caller; time() switches
  // clocks in the same way.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float UnscaledDeltaTime() {
  return Engine::Current().TimeData().unscaledDeltaTime;
}
float FixedDeltaTime() {
  return Engine::Current().TimeData().fixedDeltaTime;
}
float TimeScale() {
  return Engine::Current().TimeData().timeScale;
}
void TimeScale(float scale) {
  // A negative scale is stored as 0, so time can stop but not run backwards.
  Engine::Current().TimeData().timeScale = std::max(0.0f, scale);
}
double time() {
  const TimeState& t = Engine::Current().TimeData();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double UnscaledTime() {
  return Engine::Current().TimeData().unscaledTime;
}
int FrameCount() {
  return Engine::Current().TimeData().frameCount;
}
}  // namespace Time

}  // namespace platform
