/*
 * Shows why progress cannot be saved, on a canvas built in code that outlives scene loads.
 * SaveNoticeSystem makes the canvas before a frame whenever it has no live view. From then on the
 * view asks CurrentSaveProblem in each LateUpdate and switches between strip, tag and nothing.
 */
#include "menu/save_notice.h"

#include <exception>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/host_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

using platform::RectTransform;
using platform::TextAnchor;

// The host's storage problem hides one from the settings store. Without a settings service the
// answer is empty, which the view treats as no problem.
std::string CurrentSaveProblem() {
  std::string problem = platform::HostStorageProblem();
  if (!problem.empty()) return problem;
  if (auto settings = GameServices::Settings()) return settings->SaveProblem();
  return {};
}

// Time is added before the refresh, so a reason that first appears in this frame starts at zero.
// Unscaled time lets the strip fold even while the game's time is stopped.
void SaveNoticeView::LateUpdate() {
  if (!shown_.empty()) shownFor_ += platform::Time::UnscaledDeltaTime();
  Refresh();
}

void SaveNoticeView::Refresh() {
  const std::string problem = CurrentSaveProblem();
  // Runs only when the reason changes, including to empty, so a lasting problem is logged once and
  // its text is not set again each frame.
  if (problem != shown_) {
    if (!problem.empty())
      platform::Debug::LogWarning(std::string(kSaveNoticeTitle) + ": " + problem);
    shown_ = problem;
    shownFor_ = 0;
    if (detail) detail->SetText(problem);
  }
  // At most one of strip and tag is active. With a limit of 6 seconds, 5.9 still shows the strip
  // and exactly 6.0 shows the tag; an empty problem turns both off.
  const bool whole = !problem.empty() && shownFor_ < kSaveNoticeSeconds;
  if (strip && strip->ActiveSelf() != whole) strip->SetActive(whole);
  const bool folded = !problem.empty() && !whole;
  if (tag && tag->ActiveSelf() != folded) tag->SetActive(folded);
}

void SaveNoticeView::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("strip", strip);
  v.Field("tag", tag);
  v.Field("detail", detail);
}

namespace {

// Makes one centred text line filling the given fraction of its parent. The width is the parent's
// less 48, so 892 in the 940-wide strip and 212 in the 260-wide tag. It ignores raycasts so that
// presses reach what lies beneath.
platform::Text& Line(platform::Engine& engine, RectTransform& parent, const char* name,
                     platform::Vector2 anchorMin, platform::Vector2 anchorMax, int size,
                     bool bold) {
  RectTransform& r = platform::CreateUiObject(engine, name, &parent);
  r.AnchorMin(anchorMin);
  r.AnchorMax(anchorMax);
  r.SizeDelta({-48, 0});  // a margin on each side
  r.AnchoredPosition({0, 0});
  auto* text = r.gameObject().AddComponent<platform::Text>();
  text->fontSize = size;
  text->bold = bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = bold ? platform::Color{1.0f, 0.87f, 0.45f, 1} : platform::Color::White();
  text->raycastTarget = false;
  return *text;
}

}  // namespace

SaveNoticeView& BuildSaveNotice(platform::Engine& engine) {
  RectTransform& root = platform::CreateUiObject(engine, "SaveNotice", nullptr);
  auto* canvas = root.gameObject().AddComponent<platform::Canvas>();
  canvas->sortingOrder = kSaveNoticeSortingOrder;
  root.gameObject().AddComponent<platform::CanvasScaler>();
  engine.DontDestroyOnLoad(&root.gameObject());

  // Over the top of the picture's board: the top bar (level, coins) and the question above it
  // stay readable, and the sky it covers is never a part to rub.
  RectTransform& strip = platform::CreateUiObject(engine, "Strip", &root);
  // Anchors and pivot sit at the top centre, so the offset of -424 places the strip's top edge 424
  // units down and its bottom edge at 424 + 176 = 600.
  strip.AnchorMin({0.5f, 1});
  strip.AnchorMax({0.5f, 1});
  strip.Pivot({0.5f, 1});
  strip.SizeDelta({940, 176});
  strip.AnchoredPosition({0, -424});
  auto* backdrop = strip.gameObject().AddComponent<platform::Image>();
  backdrop->color = {0.08f, 0.07f, 0.12f, 0.86f};
  backdrop->raycastTarget = false;
  Line(engine, strip, "Title", {0, 0.6f}, {1, 1}, 42, true).SetText(kSaveNoticeTitle);
  platform::Text& detail = Line(engine, strip, "Detail", {0, 0.04f}, {1, 0.62f}, 30, false);

  // Folded: under the top bar's left button, over the sky of the game screen and the menu.
  RectTransform& tag = platform::CreateUiObject(engine, "Tag", &root);
  tag.AnchorMin({0, 1});
  tag.AnchorMax({0, 1});
  tag.Pivot({0, 1});
  tag.SizeDelta({260, 64});
  tag.AnchoredPosition({28, -200});
  auto* tagBackdrop = tag.gameObject().AddComponent<platform::Image>();
  tagBackdrop->color = {0.08f, 0.07f, 0.12f, 0.86f};
  tagBackdrop->raycastTarget = false;
  Line(engine, tag, "Label", {0, 0}, {1, 1}, 32, true).SetText(kSaveNoticeTag);

  // The view sits on the root, not on the strip or tag, so hiding those two does not deactivate
  // the object it runs on. Its references are set by hand because the objects were just made here.
  auto* view = root.gameObject().AddComponent<SaveNoticeView>();
  view->strip = &strip.gameObject();
  view->tag = &tag.gameObject();
  view->detail = &detail;
  strip.gameObject().SetActive(false);
  tag.gameObject().SetActive(false);
  platform::Canvas::ForceUpdateCanvases();
  // Both parts start hidden; this shows a problem that already exists without waiting for the
  // first LateUpdate.
  view->Refresh();
  return *view;
}

void SaveNoticeSystem::BeforeFrame() {
  // The reference reads as null once the view is destroyed, which leads to a rebuild.
  if (view_) return;
  try {
    view_ = &BuildSaveNotice(platform::Engine::Current());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("The save notice could not be built: ") + e.what());
  }
}

SaveNoticeSystem& InstallSaveNotice(platform::Engine& engine) {
  platform::ComponentRegistry::Global().Register<SaveNoticeView>("SaveNoticeView");
  // A second install on the same engine returns the existing system, which keeps it to one notice.
  if (auto* system = engine.GetSystem<SaveNoticeSystem>()) return *system;
  return engine.AddSystem(std::make_unique<SaveNoticeSystem>());
}
