#pragma once
// A test world with the interface toolkit installed and an overlay canvas the size of the
// screen (no scaler: canvas units are pixels).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace rubout_test {

inline platform::Engine::Options UiOptions(int w = 400, int h = 400) {
  platform::Engine::Options o;
  o.screenWidth = w;
  o.screenHeight = h;
  o.contentRoot = RUBOUT_CONTENT_DIR;
  return o;
}

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(const platform::Engine::Options& options = UiOptions()) : world(options) {
    renderer = platform::InstallUi(world.engine);
    events = platform::EventSystem::Current();
    canvas = &platform::CreateUiObject(world.engine, "Canvas", nullptr);
    canvas->gameObject().AddComponent<platform::Canvas>();
    platform::Canvas::ForceUpdateCanvases();
  }

  /// A rectangle of the given size whose lower-left corner is at (x, y) of its parent.
  platform::RectTransform& Box(const std::string& name, float x, float y, float w, float h,
                               platform::RectTransform* parent = nullptr) {
    platform::RectTransform& r =
        platform::CreateUiObject(world.engine, name, parent ? parent : canvas);
    r.AnchorMin({0, 0});
    r.AnchorMax({0, 0});
    r.Pivot({0, 0});
    r.SizeDelta({w, h});
    r.AnchoredPosition({x, y});
    return r;
  }
  platform::Image& ImageBox(const std::string& name, float x, float y, float w, float h,
                            platform::RectTransform* parent = nullptr) {
    return *Box(name, x, y, w, h, parent).gameObject().AddComponent<platform::Image>();
  }

  /// Scripted input applies every move before the next press or release in one frame, so
  /// these step a frame after each event.
  void Press(platform::Vector2 p) {
    world.input.PointerDown(p);
    world.Step();
  }
  void MoveTo(platform::Vector2 p) {
    world.input.PointerMove(p);
    world.Step();
  }
  void Release() {
    world.input.PointerUp();
    world.Step();
  }
  /// Whether some log line contains text.
  bool LogHas(const std::string& text) {
    for (const std::string& line : world.log->Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  /// A press and release at p (two frames), then one more frame.
  void Tap(platform::Vector2 p) {
    world.input.PointerDown(p);
    world.input.PointerUp();
    world.Step(3);
  }

  TestWorld world;
  std::shared_ptr<platform::CanvasRenderer> renderer;
  platform::EventSystem* events = nullptr;
  platform::RectTransform* canvas = nullptr;
};

/// Records every pointer and selection event it receives as "name:Event@frame".
class EventRecorder : public platform::Behaviour,
                      public platform::PointerDownHandler,
                      public platform::PointerUpHandler,
                      public platform::PointerClickHandler,
                      public platform::SelectHandler,
                      public platform::DeselectHandler {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void OnPointerDown(platform::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(platform::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(platform::PointerEventData&) override { Note("Click"); }
  void OnSelect(platform::BaseEventData&) override { Note("Select"); }
  void OnDeselect(platform::BaseEventData&) override { Note("Deselect"); }

 private:
  void Note(const char* what) {
    Log().push_back(gameObject().Name() + ":" + what + "@" +
                    std::to_string(platform::Time::FrameCount()));
  }
};

}  // namespace rubout_test
