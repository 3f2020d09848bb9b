/*
 * Feeds simulated pointer and keyboard input to a small world and checks which objects the event
 * system picks and what buttons, selectable controls and text fields make of it. Input given to
 * world.input is seen after the next world.Step, so the tests alternate the two or use the
 * fixture's Tap, Press, MoveTo and Release. Recorders write to one shared log, which Received
 * filters by event. That log grows until it is cleared, so a later check in a test also sees the
 * earlier entries. Boxes are given as x, y, width and height in screen pixels.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;
using rubout_test::EventRecorder;

namespace {

class EventSystemTest : public rubout_test::UiTest {
 protected:
  // The log is shared by all tests while the fixture is built anew for each, so clearing it here
  // keeps out what the previous test recorded.
  EventSystemTest() { EventRecorder::Log().clear(); }

  // Names of the objects that received a given event, in order, without frames.
  std::vector<std::string> Received(const std::string& event) {
    std::vector<std::string> out;
    for (const std::string& e : EventRecorder::Log()) {
      // An entry reads Name:Event@frame. In "TabA:Deselect@12" the colon is at 4 and the @ at 13,
      // so the event is the 8 characters from 5, "Deselect", and the name is the first 4, "TabA".
      auto colon = e.find(':');
      auto at = e.find('@');
      if (e.substr(colon + 1, at - colon - 1) == event) out.push_back(e.substr(0, colon));
    }
    return out;
  }
};

TEST_F(EventSystemTest, PressesLandOnTheTopmostRaycastTarget) {
  // Back and Front overlap in 100..200; Front is the later sibling, so it is drawn on top.
  Image& back = ImageBox("Back", 0, 0, 200, 200);
  Image& front = ImageBox("Front", 100, 100, 200, 200);
  back.gameObject().AddComponent<EventRecorder>();
  front.gameObject().AddComponent<EventRecorder>();

  struct Step {
    const char* what;
    std::function<void()> change;
    Vector2 at;
    const char* expected;  // empty: nothing takes it
  };
  // The steps build on each other: each change stays in force for the next one, so a step first
  // undoes what the one before it did to Front. Reordering them changes what is tested.
  const Step steps[] = {
      {"overlap goes to the later sibling", [] {}, {150, 150}, "Front"},
      {"only the back one there", [] {}, {50, 50}, "Back"},
      {"nothing there", [] {}, {350, 50}, ""},
      {"front transparent to presses", [&] { front.raycastTarget = false; }, {150, 150}, "Back"},
      {"front hidden",
       [&] {
         front.raycastTarget = true;
         front.gameObject().SetActive(false);
       },
       {150, 150},
       "Back"},
      {"front image disabled",
       [&] {
         front.gameObject().SetActive(true);
         front.Enabled(false);
       },
       {150, 150},
       "Back"},
      {"back moved on top",
       [&] {
         // With Front enabled again both images can take the press at (150, 150), so only the
         // sibling order decides.
         front.Enabled(true);
         back.transform().SetAsLastSibling();
       },
       {150, 150},
       "Back"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EventRecorder::Log().clear();
    s.change();
    Tap(s.at);
    std::vector<std::string> expected;
    if (*s.expected) expected = {s.expected};
    EXPECT_EQ(Received("Down"), expected);
    EXPECT_EQ(Received("Click"), expected);
  }
}

TEST_F(EventSystemTest, HandlerOnAParentTakesPressesOnItsChildren) {
  RectTransform& group = Box("Group", 0, 0, 300, 300);
  group.gameObject().AddComponent<EventRecorder>();
  // The icon is what the press hits, but it has no handler of its own, so the event goes up to the
  // group.
  ImageBox("Icon", 10, 10, 50, 50, &group);
  Tap({20, 20});
  EXPECT_EQ(Received("Click"), std::vector<std::string>{"Group"});
  // The group itself draws nothing, so a press beside the icon takes nothing.
  Tap({200, 200});
  // Still the single entry of the first tap; the log was not cleared, so a second click would show
  // as a second "Group".
  EXPECT_EQ(Received("Click"), std::vector<std::string>{"Group"});
}

TEST_F(EventSystemTest, MasksClipHitTesting) {
  RectTransform& view = Box("View", 0, 0, 100, 100);
  view.gameObject().AddComponent<RectMask2D>();
  // The item spans 50 to 250 in y and the view 0 to 100, so only 50 to 100 can be hit: 75 lands,
  // 150 does not.
  Image& inside = ImageBox("Item", 0, 50, 100, 200, &view);
  inside.gameObject().AddComponent<EventRecorder>();
  Tap({50, 75});
  Tap({50, 150});  // the item's part outside the view
  EXPECT_EQ(Received("Click"), std::vector<std::string>{"Item"});
}

// Reads the answer in Update, as game code does.
class OverUiProbe : public Behaviour {
 public:
  std::vector<bool> seen;
  void Update() override {
    // True only in the frame the button goes down, so each tap adds one answer. The answer has to
    // be up to date by the time Update runs, not a frame later.
    if (Input::GetMouseButtonDown(0))
      seen.push_back(EventSystem::Current()->IsPointerOverGameObject());
  }
};

TEST_F(EventSystemTest, PointerOverInterfaceIsKnownInThePressFrame) {
  ImageBox("Button", 0, 0, 100, 100);
  Image& hidden = ImageBox("Hidden", 200, 200, 100, 100);
  hidden.gameObject().SetActive(false);
  auto* probe = world.engine.CreateObject("Probe")->AddComponent<OverUiProbe>();
  Tap({50, 50});
  Tap({250, 250});
  Tap({350, 50});
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, false}));
}

TEST_F(EventSystemTest, OverlayCanvasesAreAboveCameraCanvases) {
  GameObject* camObject = world.engine.CreateObject("Camera");
  camObject->Tag("MainCamera");
  camObject->AddComponent<Camera>()->orthographicSize = 5;
  camObject->transform().Position({0, 0, -10});
  RectTransform& camCanvas = CreateUiObject(world.engine, "CameraCanvas", nullptr);
  auto* c = camCanvas.gameObject().AddComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->planeDistance = 5;
  c->sortingOrder = 10;  // a higher order does not lift it over an overlay
  ImageBox("UnderCamera", 0, 0, 400, 400, &camCanvas).gameObject().AddComponent<EventRecorder>();
  ImageBox("Overlay", 0, 0, 100, 100).gameObject().AddComponent<EventRecorder>();
  // This point lies in both images and goes to the overlay; (300, 300) lies only in the camera
  // canvas's image, which shows that it can be hit at all.
  Tap({50, 50});
  Tap({300, 300});
  EXPECT_EQ(Received("Click"), (std::vector<std::string>{"Overlay", "UnderCamera"}));
}

// Writes down the 2D pointer callbacks of its collider.
class ColliderPointerLog : public Behaviour {
 public:
  std::vector<std::string> seen;
  void OnPointerEnter2D() override { seen.push_back("Enter"); }
  void OnPointerOver2D() override { seen.push_back("Over"); }
  void OnPointerExit2D() override { seen.push_back("Exit"); }
  void OnPointerDown2D() override { seen.push_back("Down"); }
  void OnPointerUp2D() override { seen.push_back("Up"); }
};

TEST_F(EventSystemTest, AnInterfaceElementOverAColliderTakesThePointerFromIt) {
  // A 2 x 2 collider in the middle of the screen (pixels 100..300 both ways) and an image over
  // its left half, as a popup or an advertisement covers what is behind it.
  PhysicsSystem::Install(world.engine);
  GameObject* eye = world.engine.CreateObject("Camera");
  eye->Tag("MainCamera");
  eye->transform().Position({0, 0, -10});
  // Size 2 makes the view 4 units high; on a screen of 400 pixels that is 100 pixels a unit, so
  // the 2 x 2 collider covers 100 to 300.
  eye->AddComponent<Camera>()->orthographicSize = 2;
  GameObject* toy = world.engine.CreateObject("Toy");
  toy->AddComponent<BoxCollider2D>()->size = {2, 2};
  auto* log = toy->AddComponent<ColliderPointerLog>();
  ImageBox("Popup", 0, 0, 200, 400);

  using Lines = std::vector<std::string>;
  struct Frame {
    const char* what;
    std::function<void()> act;
    Lines expected;
  };
  // The order within a frame matters too: Down comes before Over, and Up after it.
  const Frame frames[] = {
      {"hover the uncovered half",
       [&] {
         world.input.MouseMove({250, 200});
       },
       {"Enter", "Over"}},
      {"press there",
       [&] {
         world.input.PointerDown({250, 200});
       },
       {"Down", "Over"}},
      {"release", [&] { world.input.PointerUp(); }, {"Over", "Up"}},
      {"move under the image",
       [&] {
         // At x 150 the pointer is still within the collider (100 to 300) but also under the image
         // (0 to 200). The collider gets Exit and no further Over, just as if the pointer had left
         // it.
         world.input.MouseMove({150, 200});
       },
       {"Exit"}},
      {"press on the image",
       [&] {
         world.input.PointerDown({150, 200});
       },
       {}},
      {"release on the image", [&] { world.input.PointerUp(); }, {}},
      {"image gone: the collider is under the pointer again",
       [&] { world.engine.Find("Popup")->SetActive(false); },
       {"Enter", "Over"}},
  };
  // The pointer stays where the previous entry put it. In the last one nothing moves the mouse, so
  // Enter comes from the image's going alone.
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    log->seen.clear();
    f.act();
    world.Step();
    EXPECT_EQ(log->seen, f.expected);
  }
}

class ButtonTest : public EventSystemTest {
 protected:
  ButtonTest() {
    Image& image = ImageBox("Button", 100, 100, 100, 50);
    button = image.gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, APressCountsOnlyDownAndUpOnTheSameButton) {
  Tap({150, 125});
  EXPECT_EQ(clicks, 1);

  // Down on the button, released elsewhere.
  Press({150, 125});
  // The button covers x 100 to 200 and y 100 to 150, so this point is off it.
  MoveTo({150, 300});
  Release();
  EXPECT_EQ(clicks, 1);

  // Down elsewhere, released on the button.
  Press({10, 10});
  MoveTo({150, 125});
  Release();
  EXPECT_EQ(clicks, 1);

  // Moving about on the button (no drag handler) still counts.
  Press({110, 110});
  MoveTo({190, 140});
  Release();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ADisabledButtonLooksDisabledAndTakesNoPress) {
  auto* image = button->GetComponent<Image>();
  button->Interactable(false);
  // No Step has run since the change: state and tint follow within the Interactable call itself.
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
  EXPECT_EQ(image->Tint(), button->colors.disabledColor);
  Tap({150, 125});
  EXPECT_EQ(clicks, 0);
  // It still covers what is below it.
  EXPECT_EQ(events->RaycastAll({150, 125}).front().gameObject.Get(), &button->gameObject());

  button->Interactable(true);
  EXPECT_EQ(image->Tint(), button->colors.normalColor);
  // Down and up are stepped separately here, as the pressed tint shows only between them.
  world.input.PointerDown({150, 125});
  world.Step();
  EXPECT_EQ(image->Tint(), button->colors.pressedColor);
  world.input.PointerUp();
  world.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreAddedAndRemovedAtRunTime) {
  std::vector<std::string> calls;
  auto a = button->onClick.AddListener([&] { calls.push_back("a"); });
  // Declared before the listener that needs it: the lambda holds b by reference, and b gets its
  // value when AddListener returns, well before the first tap calls the lambda.
  ActionEvent::ListenerId b = 0;
  b = button->onClick.AddListener([&] {
    calls.push_back("b");
    button->onClick.RemoveListener(b);  // runs once
  });
  // A listener that throws must not stop those after it; its message goes to the log instead.
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([&] { calls.push_back("after the throw"); });
  Tap({150, 125});
  Tap({150, 125});
  EXPECT_TRUE(button->onClick.RemoveListener(a));
  EXPECT_FALSE(button->onClick.RemoveListener(a));
  Tap({150, 125});
  // First tap: a, b, after the throw. Second: b has removed itself, leaving a and after the throw.
  // Third: a is removed as well, leaving only the last.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "after the throw", "a", "after the throw",
                                             "after the throw"}));
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(LogHas("boom"));
}

// A screen controller whose methods data binds to buttons by name.
class Screen : public Behaviour, public NamedActions {
 public:
  std::vector<std::string> calls;
  // These names are the keys by which a button's persistent calls find a method.
  void PressActions(ActionTable& t) override {
    t.Add("UIShowShopTab", [this] { calls.push_back("shop"); });
    t.Add("LoadMainGame", [this] { calls.push_back("game"); });
  }
};

TEST_F(ButtonTest, DataBoundPressActionsCallNamedMethods) {
  GameObject* controller = world.engine.CreateObject("Controller");
  auto* screen = controller->AddComponent<Screen>();
  // Calls run in the order of this list, not of the action table, so "game" comes before "shop".
  // The unknown name between them is logged and does not hold up the one after it.
  button->onClick.persistentCalls = {
      {controller, "LoadMainGame"}, {controller, "Missing"}, {controller, "UIShowShopTab"}};
  Tap({150, 125});
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"game", "shop"}));
  EXPECT_TRUE(LogHas("'Missing'"));
  EXPECT_TRUE(LogHas("'Controller'"));

  // The target is gone: the call is reported, the run-time listener still runs.
  Destroy(controller);
  Tap({150, 125});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(LogHas("missing or destroyed"));
}

// Runs the base handlers first so that the selection state is kept as usual, then writes to the
// recorders' shared log, where the order between two controls can be seen.
class SelectableRecorder : public Selectable {
 public:
  void OnSelect(BaseEventData& d) override {
    Selectable::OnSelect(d);
    EventRecorder::Log().push_back(gameObject().Name() + ":Select@" +
                                   std::to_string(Time::FrameCount()));
  }
  void OnDeselect(BaseEventData& d) override {
    Selectable::OnDeselect(d);
    EventRecorder::Log().push_back(gameObject().Name() + ":Deselect@" +
                                   std::to_string(Time::FrameCount()));
  }
};

TEST_F(EventSystemTest, SelectingAnotherControlSwapsBothInTheSameFrame) {
  auto* a = ImageBox("TabA", 0, 0, 100, 100).gameObject().AddComponent<SelectableRecorder>();
  auto* b = ImageBox("TabB", 200, 0, 100, 100).gameObject().AddComponent<SelectableRecorder>();
  a->Select();
  EXPECT_TRUE(a->IsSelected());
  EXPECT_EQ(events->CurrentSelectedGameObject(), &a->gameObject());
  // Drops the entry made by selecting TabA, so that the log holds only what the press causes.
  EventRecorder::Log().clear();

  world.input.PointerDown({250, 50});
  // Selection changes on the press, not on the release, and the old control is told before the new
  // one.
  world.Step();
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  const int frame = Time::FrameCount();
  EXPECT_EQ(EventRecorder::Log(),
            (std::vector<std::string>{"TabA:Deselect@" + std::to_string(frame),
                                      "TabB:Select@" + std::to_string(frame)}));
  world.input.PointerUp();
  world.Step();

  // Selecting the selected control again changes nothing; a press on nothing clears it.
  EventRecorder::Log().clear();
  b->Select();
  EXPECT_TRUE(EventRecorder::Log().empty());
  // Outside both tabs, which end at y 100.
  Tap({390, 390});
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

class InputFieldTest : public EventSystemTest {
 protected:
  InputFieldTest() {
    Image& frame = ImageBox("Field", 0, 0, 300, 60);
    // The label is a child of the field's frame and has the same size, so a tap at (150, 30)
    // focuses the field and one at (350, 350) misses it.
    Text& label =
        *Box("Text", 0, 0, 300, 60, frame.GetRectTransform()).gameObject().AddComponent<Text>();
    field = frame.gameObject().AddComponent<InputField>();
    field->textComponent = &label;
    field->onSubmit.Subscribe([this](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
  }
  InputField* field = nullptr;
  std::vector<std::string> submitted, ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndReturnSubmits) {
  world.input.TypeText("12");
  world.Step();
  EXPECT_EQ(field->GetText(), "");  // no focus, no typing

  Tap({150, 30});
  EXPECT_TRUE(field->IsFocused());
  world.input.TypeText("12");
  world.Step();
  world.input.KeyPress("backspace");
  world.Step();
  world.input.TypeText("3é");
  world.Step();
  world.input.KeyPress("left");
  world.Step();
  world.input.KeyPress("backspace");
  world.Step();
  // Backspace turns "12" into "1", typing makes it "13é", left puts the caret before the é, and
  // the second backspace removes the 3. The caret has to step over é as one character, though it
  // takes two bytes in UTF-8.
  EXPECT_EQ(field->GetText(), "1é");
  EXPECT_EQ(field->CaretPosition(), 1);
  EXPECT_EQ(field->textComponent->GetText(), "1é");

  world.input.KeyPress("return");
  world.Step();
  // Return raises both events, submit and end of editing, and gives up focus and selection, so the
  // "x" typed afterwards is lost.
  EXPECT_EQ(submitted, std::vector<std::string>{"1é"});
  EXPECT_EQ(ended, std::vector<std::string>{"1é"});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  world.input.TypeText("x");
  world.Step();
  EXPECT_EQ(field->GetText(), "1é");
}

TEST_F(InputFieldTest, CharacterLimitAndLeavingTheFieldEndsEditing) {
  field->characterLimit = 3;
  // The limit holds for text set by code as well as for typing: "abcdef" is cut to its first 3
  // characters, and "zz" typed into the full field adds nothing.
  field->SetText("abcdef");
  EXPECT_EQ(field->GetText(), "abc");
  Tap({150, 30});
  world.input.TypeText("zz");
  world.Step();
  EXPECT_EQ(field->GetText(), "abc");
  Tap({350, 350});
  EXPECT_FALSE(field->IsFocused());
  // Leaving the field ends the edit without submitting it, so only this event is raised.
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});
  EXPECT_TRUE(submitted.empty());
}

}  // namespace
