/*
 * Plays levels through scripted pointer and key input, one call to Frame per frame, and notes
 * whether they get solved. Planning is geometric: a part's bounds are projected to screen pixels,
 * swept with parallel passes, and cut where the marker would near a collider that must stay.
 * Strokes wait in planned_, become down, move and up events in queued_, and leave that queue one
 * event per call. The phase machine stands still while queued_ holds anything, so a phase sees the
 * game only after earlier input was delivered. Waits and limits compare frame numbers, so the
 * caller's counter must not run backwards.
 */
#include "autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ads/ad_overlay_view.h"
#include "floor/scene_names.h"
#include "flow/game_manager.h"
#include "level/erase_object.h"
#include "level/level.h"
#include "level/normal_object.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scratch/scratch_card.h"

namespace rubout {

namespace {
using platform::Vector2;
using platform::Vector3;

// Frames to let a new level settle (its Start, the marker, the first draw) before rubbing.
constexpr int kSettleFrames = 5;
// Frames to let the completed view play before its picture is taken.
constexpr int kCompleteFrames = 45;
// Frames the loading scene and the first level may take to appear.
constexpr int kStartFrames = 900;
// How far the marker keeps from a part that must stay, in world units: its collider's radius
// (0.1) with room for the offset between a press and a drag.
constexpr float kMarkerClearance = 0.2f;
// The passes over a level that is not solved yet: spacing in pixels, and their direction.
struct Pass {
  float spacing;
  bool columns;
};
// Tried in this order, the coarse pair before the fine pair. When all four are used up and the
// level is still unsolved, Plan returns false and the run ends as a failure.
constexpr Pass kPasses[] = {{18, false}, {18, true}, {10, false}, {10, true}};

Vector3 ToWorld(const platform::Camera& camera, Vector2 screen) {
  return camera.ScreenToWorldPoint({screen.x, screen.y, 0});
}

// The rectangle a part's scratch surface covers on screen: its sprite's bounds, else its
// collider's shape.
bool PartScreenRect(const SCR_Base& part, const platform::Camera& camera, Vector2& low,
                    Vector2& high) {
  platform::Bounds bounds;
  bool found = false;
  if (const SCR_ScratchCard* card = part.ScratchCard.Get())
    if (const platform::Transform* surface = card->Surface.Get())
      if (auto* sprite = surface->gameObject().GetComponent<platform::SpriteRenderer>()) {
        // A sprite with no width or height does not count as found, so such a part falls through
        // to its collider below.
        bounds = sprite->WorldBounds();
        found = bounds.extents.x > 0 && bounds.extents.y > 0;
      }
  if (!found) {
    auto* collider = part.gameObject().GetComponent<platform::Collider2D>();
    if (!collider) return false;
    std::vector<platform::WorldShape2D> shapes;
    collider->WorldShapes(shapes);
    for (const platform::WorldShape2D& shape : shapes) {
      std::vector<Vector2> points = shape.points;
      if (shape.circle) {
        // A circle adds two opposite corners of its bounding square: centre (1, 2) with radius 0.5
        // gives (0.5, 1.5) and (1.5, 2.5).
        points = {shape.center - Vector2{shape.radius, shape.radius},
                  shape.center + Vector2{shape.radius, shape.radius}};
      }
      for (Vector2 p : points) {
        // The first point starts the box at itself; growing a default-made box instead could take
        // in a spot that is no part of the shape.
        if (!found) {
          bounds = platform::Bounds({p.x, p.y, 0}, {0, 0, 0});
          found = true;
        }
        bounds.Encapsulate({p.x, p.y, 0});
      }
    }
  }
  if (!found) return false;
  // Projection may swap which corner is lower, as with a turned camera, so the rectangle is sorted
  // again on each axis. Sweep counts upward from low to high and relies on this.
  Vector3 a = camera.WorldToScreenPoint(bounds.Min());
  Vector3 b = camera.WorldToScreenPoint(bounds.Max());
  low = {std::min(a.x, b.x), std::min(a.y, b.y)};
  high = {std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

// The colliders of the parts that must stay, which the marker may not touch.
std::vector<const platform::Collider2D*> KeepOutColliders(const SCR_Level& level) {
  // These are plain pointers into the level, so the list must not outlive its parts; PlanStrokes
  // gathers it anew on each call and lets it go on return.
  std::vector<const platform::Collider2D*> out;
  for (SCR_Normal* normal : level.gameObject().GetComponentsInChildren<SCR_Normal>())
    if (normal->gameObject().ActiveInHierarchy())
      for (auto* collider : normal->gameObject().GetComponents<platform::Collider2D>())
        out.push_back(collider);
  return out;
}

bool MarkerClear(const std::vector<const platform::Collider2D*>& keepOut, Vector2 marker) {
  // The clearance circle is sampled at its centre and eight rim points. The diagonal ones use 0.7
  // of the radius per axis: 0.14 and 0.14 for a radius of 0.2, which is about 0.198 from the
  // centre.
  constexpr float r = kMarkerClearance;
  const Vector2 probes[] = {{0, 0},
                            {r, 0},
                            {-r, 0},
                            {0, r},
                            {0, -r},
                            {r * .7f, r * .7f},
                            {-r * .7f, r * .7f},
                            {r * .7f, -r * .7f},
                            {-r * .7f, -r * .7f}};
  for (const platform::Collider2D* collider : keepOut)
    for (Vector2 probe : probes)
      if (collider->OverlapPoint(marker + probe)) return false;
  return true;
}

// Where the marker is while the finger is at `screen` (pressed or dragging).
Vector2 MarkerAt(const platform::Camera& camera, Vector2 screen, Vector2 offset) {
  Vector3 world = ToWorld(camera, screen);
  return {world.x + offset.x, world.y + offset.y};
}

// Whether the marker can follow the finger from a to b without nearing a part that must stay.
bool PathClear(const platform::Camera& camera,
               const std::vector<const platform::Collider2D*>& keepOut, Vector2 a, Vector2 b) {
  const float length = (b - a).Magnitude();
  // Samples lie at most 4 pixels apart: a 36-pixel move is tested at 9 points. The minimum of 1
  // keeps two equal points from dividing by zero. The start point is left out because PlanStrokes
  // tested it before adding it to the stroke.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / 4.0f)));
  for (int i = 1; i <= steps; ++i) {
    Vector2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    if (!MarkerClear(keepOut, MarkerAt(camera, p, SCR_Level::kDragOffset))) return false;
  }
  return true;
}

// The back-and-forth passes over a rectangle, as finger points.
std::vector<Vector2> Sweep(Vector2 low, Vector2 high, float spacing, bool columns) {
  std::vector<Vector2> points;
  // Along a pass the finger travels twice the spacing a frame; the surface draws the line.
  const float step = spacing * 2;
  const int axis = columns ? 1 : 0;
  const float across0 = columns ? low.x : low.y, across1 = columns ? high.x : high.y;
  const float along0 = columns ? low.y : low.x, along1 = columns ? high.y : high.x;
  bool forward = true;
  // Passes start half a spacing inside the edge: from 100 to 150 with spacing 18 they run at 109,
  // 127 and 145. A rectangle no wider than half the spacing gets no pass at all, so a sliver
  // missed at 18 may still be reached at 10.
  for (float across = across0 + spacing / 2; across < across1; across += spacing) {
    std::vector<float> stops;
    for (float along = along0; along < along1; along += step)
      stops.push_back(along);
    // The far edge is added as a last stop, since the steps seldom land on it: from 0 to 100 with
    // step 36 the stops are 0, 36, 72 and 100.
    stops.push_back(along1);
    // Every second pass runs backwards, so it begins next to where the last one ended and the
    // finger can stay down between them.
    if (!forward) std::reverse(stops.begin(), stops.end());
    for (float along : stops)
      points.push_back(axis == 0 ? Vector2{along, across} : Vector2{across, along});
    forward = !forward;
  }
  return points;
}
}  // namespace

// Handles one part after another, so the strokes of a part stay together in the result. Without a
// main camera the list is empty, which Plan takes as a pass with nothing to do.
std::vector<PartStroke> PlanStrokes(const SCR_Level& level, float spacing, bool columns) {
  std::vector<PartStroke> strokes;
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return strokes;
  const float width = static_cast<float>(camera->PixelWidth());
  const float height = static_cast<float>(camera->PixelHeight());
  const auto keepOut = KeepOutColliders(level);
  for (SCR_Erase* part : level.gameObject().GetComponentsInChildren<SCR_Erase>()) {
    if (!part->gameObject().ActiveInHierarchy()) continue;
    Vector2 low, high;
    if (!PartScreenRect(*part, *camera, low, high)) continue;
    // Keeps the finger inside the picture, from pixel 1 to 1078 on a screen 1080 wide. A part
    // wholly off the screen ends up with low beyond high and is skipped below.
    low = {std::max(low.x, 1.0f), std::max(low.y, 1.0f)};
    high = {std::min(high.x, width - 2), std::min(high.y, height - 2)};
    if (low.x >= high.x || low.y >= high.y) continue;
    Stroke current;
    // Closes the stroke in hand. A lone point is dropped, because a stroke needs a press and at
    // least one drag. The clear also puts the moved-from vector back into a known empty state
    // before it is filled again.
    auto finish = [&] {
      if (current.size() > 1) strokes.push_back({part, std::move(current)});
      current.clear();
    };
    for (Vector2 p : Sweep(low, high, spacing, columns)) {
      // A press and a drag hold the marker at different offsets from the finger, so the point that
      // opens a stroke is tested with the touch-down offset and the later ones with the drag
      // offset.
      const bool starting = current.empty();
      const Vector2 offset = starting ? SCR_Level::kTouchDownOffset : SCR_Level::kDragOffset;
      if (!MarkerClear(keepOut, MarkerAt(*camera, p, offset))) {
        finish();
        continue;
      }
      // Both ends may be clear while the line between them crosses a part that must stay. The
      // stroke is then cut and p would open a new one, so p is tested again, this time with the
      // touch-down offset.
      if (!starting && !PathClear(*camera, keepOut, current.back(), p)) {
        finish();
        if (!MarkerClear(keepOut, MarkerAt(*camera, p, SCR_Level::kTouchDownOffset))) continue;
      }
      current.push_back(p);
    }
    // Ending the stroke with the part keeps the finger from dragging across the screen to the next
    // part.
    finish();
  }
  return strokes;
}

bool ScreenCentre(const platform::GameObject& object, Vector2& centre) {
  auto* rect = object.GetComponent<platform::RectTransform>();
  if (!rect) return false;
  // Canvases are brought up to date first, so that the corners reflect the current layout and a
  // tap lands where the control is now.
  platform::Canvas::ForceUpdateCanvases();
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle even of a turned
  // rectangle.
  const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  platform::Canvas* canvas = platform::Canvas::Of(object);
  const platform::Camera* camera = canvas ? canvas->RootCanvas().EventCamera() : nullptr;
  centre = platform::RectTransformUtility::WorldToScreenPoint(camera, middle);
  return true;
}

AutoplayBot::AutoplayBot(Settings settings, ScreenshotWriter screenshot)
    : settings_(std::move(settings)), screenshot_(std::move(screenshot)) {
  // Reads settings_, since the parameter has been moved from. A folder that cannot be made marks
  // the run as failed but does not stop it: the levels are still played and ExitCode returns 1.
  if (!settings_.shotsDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(settings_.shotsDir, ec);
    if (ec) Fail("cannot make the picture folder '" + settings_.shotsDir + "': " + ec.message());
  }
}

// Only records and prints the failure. A caller that wants the run to end must return false from
// Frame itself.
void AutoplayBot::Fail(const std::string& why) {
  failed_ = true;
  std::printf("autoplay: %s\n", why.c_str());
  std::fflush(stdout);
  platform::Debug::LogError("autoplay: " + why);
}

// The stroke must not be empty; PlanStrokes hands out strokes of two points or more. A stroke of 4
// points makes 5 events, one down, three moves and one up, and so takes 5 calls of Frame.
void AutoplayBot::QueueStroke(const Stroke& stroke) {
  queued_.push_back({PointerEvent::Down, stroke.front()});
  for (size_t i = 1; i < stroke.size(); ++i)
    queued_.push_back({PointerEvent::Move, stroke[i]});
  queued_.push_back({PointerEvent::Up, stroke.back()});
  ++strokes_;
}

void AutoplayBot::QueueTap(Vector2 position) {
  queued_.push_back({PointerEvent::Down, position});
  queued_.push_back({PointerEvent::Up, position});
}

bool AutoplayBot::FeedQueued(platform::ScriptedInput& input) {
  if (queued_.empty()) return false;
  const PointerEvent event = queued_.front();
  queued_.pop_front();
  switch (event.kind) {
    case PointerEvent::Down:
      input.PointerDown(event.position);
      break;
    case PointerEvent::Move:
      input.PointerMove(event.position);
      break;
    case PointerEvent::Up:
      input.PointerUp();
      break;
  }
  return true;
}

// Resets what belongs to a single level. Strokes left from the level before must go, as they rub
// parts that are no longer in play.
void AutoplayBot::StartLevel(SCR_Level& level, int frame) {
  level_ = &level;
  ++levelNumber_;
  levelStartFrame_ = frame;
  strokes_ = 0;
  pass_ = 0;
  planned_.clear();
  waitUntil_ = frame + kSettleFrames;
  phase_ = Phase::Rub;
}

bool AutoplayBot::Plan(SCR_Level& level) {
  constexpr int kPassCount = static_cast<int>(std::size(kPasses));
  // The next stroke of this pass whose part is still there, else the next pass.
  while (true) {
    while (!planned_.empty()) {
      PartStroke next = std::move(planned_.front());
      planned_.pop_front();
      // A pass is planned in one go but rubbed over many frames, so a part may have vanished
      // since. Its remaining strokes are dropped here rather than rubbed over nothing.
      const platform::Behaviour* part = next.part.Get();
      if (!part || !part->gameObject().ActiveInHierarchy()) continue;
      QueueStroke(next.points);
      return true;
    }
    if (pass_ >= kPassCount) return false;
    // pass_ moves on before planning, so a pass that yields no stroke leads the loop to the next
    // one instead of repeating.
    const Pass pass = kPasses[pass_++];
    for (PartStroke& stroke : PlanStrokes(level, pass.spacing, pass.columns))
      planned_.push_back(std::move(stroke));
  }
}

void AutoplayBot::ReportLevel(bool solved, int frame) {
  std::printf("level %d: %s, %d stroke%s, %d frames\n", levelNumber_,
              solved ? "solved" : "NOT solved", strokes_, strokes_ == 1 ? "" : "s",
              frame - levelStartFrame_);
  std::fflush(stdout);
}

void AutoplayBot::Shoot(const std::string& name) {
  if (settings_.shotsDir.empty()) return;
  const std::string path = (std::filesystem::path(settings_.shotsDir) / name).string();
  if (!screenshot_ || !screenshot_(path)) Fail("picture '" + path + "' not written");
}

// Returns true as long as the panel covers the screen, even when its close control cannot be
// tapped yet, so that the caller keeps waiting.
bool AutoplayBot::CloseInterstitial() {
  auto* view = platform::FindObjectOfType<ads::AdOverlayView>();
  platform::GameObject* panel = view ? view->fullScreen.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy()) return false;
  platform::Button* close = view->closeButton.Get();
  Vector2 centre;
  if (close && close->IsInteractable() && ScreenCentre(close->gameObject(), centre))
    QueueTap(centre);
  return true;
}

bool AutoplayBot::Frame(int frame, platform::ScriptedInput& input) {
  if (FeedQueued(input)) return true;
  if (frame < waitUntil_) return true;
  auto* screen = platform::FindObjectOfType<SCR_GameManager>();
  SCR_Level* level = screen ? screen->LevelInPlay() : nullptr;
  switch (phase_) {
    case Phase::WaitLevel:
    case Phase::WaitNext:
      if (phase_ == Phase::WaitNext && CloseInterstitial()) {
        waitUntil_ = frame + 30;  // let it run a little, then tap its close control
        return true;
      }
      // The solved level can stay on screen for a while after the tap, so only a different,
      // unfinished level counts as the next one.
      if (level && level != level_.Get() && !level->isFinishedLevel) {
        StartLevel(*level, frame);
        return true;
      }
      // The first level gets 900 frames from frame 0. A following one gets 2100, counted from the
      // tap on the button, because PressNext resets levelStartFrame_.
      if (frame - levelStartFrame_ > kStartFrames + (phase_ == Phase::WaitNext ? 1200 : 0)) {
        Fail(phase_ == Phase::WaitLevel ? "no level appeared on the game screen"
                                        : "the next level did not appear");
        return false;
      }
      return true;
    case Phase::Rub:
      if (!level || level != level_.Get()) {
        Fail("the level on screen changed while it was being played");
        return false;
      }
      if (!Plan(*level)) {
        ReportLevel(false, frame);
        Fail("level " + std::to_string(levelNumber_) +
             " has no part left to rub but is not solved");
        return false;
      }
      phase_ = Phase::Judge;
      // The press goes out in this same call. The rest of the stroke drains through the top of
      // Frame, so Judge first runs after the finger has lifted.
      FeedQueued(input);
      return true;
    case Phase::Judge:
      // Tested before the frame limit, so a level solved by its last stroke counts even when that
      // stroke ran past the limit.
      if (level && level->isFinishedLevel) {
        ++solved_;
        ReportLevel(true, frame);
        phase_ = Phase::Solved;
        waitUntil_ = frame + kCompleteFrames;
        return true;
      }
      if (frame - levelStartFrame_ > settings_.frameLimitPerLevel) {
        ReportLevel(false, frame);
        Fail("level " + std::to_string(levelNumber_) + " took too long");
        return false;
      }
      phase_ = Phase::Rub;
      // Goes one level deep at most: the queue is empty, the wait is over and Rub does not call
      // Frame. It saves an idle frame between strokes.
      return Frame(frame, input);
    case Phase::Solved: {
      char name[32];
      std::snprintf(name, sizeof name, "level-%02d.png", levelNumber_);
      Shoot(name);
      if (solved_ >= settings_.levels) {
        if (settings_.shotsDir.empty()) {
          phase_ = Phase::Done;
          return false;
        }
        // Back to the menu for its picture.
        input.KeyPress(SCR_GameManager::kBackKey);
        backPressedAt_ = frame;
        phase_ = Phase::Menu;
        // The field now times the way back to the menu, not a level.
        levelStartFrame_ = frame;
        return true;
      }
      phase_ = Phase::PressNext;
      return true;
    }
    case Phase::PressNext: {
      platform::GameObject* next = screen ? screen->NextLevelBtn.Get() : nullptr;
      Vector2 centre;
      if (!next || !next->ActiveInHierarchy() || !ScreenCentre(*next, centre)) {
        // Still counted from the start of the level, as levelStartFrame_ changes only once the
        // button is tapped.
        if (frame - levelStartFrame_ > settings_.frameLimitPerLevel) {
          Fail("the next-level button did not show");
          return false;
        }
        return true;
      }
      QueueTap(centre);
      phase_ = Phase::WaitNext;
      levelStartFrame_ = frame;
      FeedQueued(input);
      return true;
    }
    case Phase::Menu:
      if (platform::SceneManager::ActiveSceneName() == SceneNames::MainMenu) {
        // Zero means the menu has not been seen yet. The first sighting starts a wait of 45
        // frames, and the call after that wait takes the picture.
        if (menuShownAt_ == 0) {
          menuShownAt_ = frame;
          waitUntil_ = frame + kCompleteFrames;
          return true;
        }
        Shoot("menu.png");
        phase_ = Phase::Done;
        return false;
      }
      if (frame - levelStartFrame_ > kStartFrames) {
        Fail("the back key did not bring the menu");
        return false;
      }
      // The back key closes an open popup first (the one after the last level, say): press
      // it again while the game screen stays.
      if (frame - backPressedAt_ >= kBackAgainFrames) {
        input.KeyPress(SCR_GameManager::kBackKey);
        backPressedAt_ = frame;
      }
      return true;
    case Phase::Done:
      return false;
  }
  return false;
}

}  // namespace rubout
