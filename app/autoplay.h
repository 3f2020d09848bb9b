#pragma once
// The autoplay bot: plays the game's levels the way a player would, through input only.
// Before each frame it looks at the level on the game screen, finds its parts to erase (their
// scratch surfaces) and the parts that must stay (their colliders), and feeds the finger
// strokes that rub each part away while the eraser marker, which trails the finger, keeps
// clear of the parts that must stay. Once the level is solved it presses the next-level
// button and closes an interstitial through the advertisement overlay's close control.
// It prints one line per level and fails a level that it cannot solve.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"

class SCR_Level;
class SCR_GameManager;
namespace platform {
class GameObject;
}

namespace rubout {

/// A stroke a finger could make: pressed at the first point, dragged through the rest (screen
/// pixels, y up), lifted after the last.
using Stroke = std::vector<platform::Vector2>;

/// A planned stroke and the part to erase it rubs.
struct PartStroke {
  platform::Ref<platform::Behaviour> part;
  Stroke points;
};

/// Plans the strokes that rub the level's remaining parts to erase. `spacing` is the distance
/// between neighbouring passes in pixels; `columns` rubs up and down instead of side to side.
/// A stroke never brings the marker within reach of a part that must stay; where it would,
/// the stroke is cut there and another one starts beyond.
std::vector<PartStroke> PlanStrokes(const SCR_Level& level, float spacing, bool columns);

/// The screen pixel at the centre of an interface object (null when it has no rectangle).
bool ScreenCentre(const platform::GameObject& object, platform::Vector2& centre);

class AutoplayBot {
 public:
  /// Writes the frame last drawn as PNG (reporting its own errors); false when it could not.
  using ScreenshotWriter = std::function<bool(const std::string& path)>;

  struct Settings {
    int levels = 1;
    /// When set, each solved level and then the menu are written there as PNG.
    std::string shotsDir;
    /// Frames a level may take before it counts as not solved.
    int frameLimitPerLevel = 20000;
  };

  AutoplayBot(Settings settings, ScreenshotWriter screenshot);

  /// The frame driver: feeds this frame's input; false once the run is over.
  bool Frame(int frame, platform::ScriptedInput& input);
  /// 0 when every level was solved (and every picture written).
  int ExitCode() const { return failed_ || solved_ < settings_.levels ? 1 : 0; }
  int Solved() const { return solved_; }

 private:
  enum class Phase { WaitLevel, Rub, Judge, Solved, PressNext, WaitNext, Menu, Done };
  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    platform::Vector2 position;
  };

  void Fail(const std::string& why);
  void StartLevel(SCR_Level& level, int frame);
  bool Plan(SCR_Level& level);
  void QueueStroke(const Stroke& stroke);
  void QueueTap(platform::Vector2 position);
  bool FeedQueued(platform::ScriptedInput& input);
  void ReportLevel(bool solved, int frame);
  void Shoot(const std::string& name);
  bool CloseInterstitial();

  Settings settings_;
  ScreenshotWriter screenshot_;
  Phase phase_ = Phase::WaitLevel;
  std::deque<PointerEvent> queued_;
  std::deque<PartStroke> planned_;
  platform::Ref<SCR_Level> level_;
  int waitUntil_ = 0;
  int levelNumber_ = 0;
  int levelStartFrame_ = 0;
  int strokes_ = 0;
  int pass_ = 0;
  int solved_ = 0;
  int menuShownAt_ = 0;
  int backPressedAt_ = 0;
  /// Frames between presses of the back key on the way to the menu.
  static constexpr int kBackAgainFrames = 30;
  bool failed_ = false;
};

}  // namespace rubout
