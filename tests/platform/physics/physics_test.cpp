// Bodies, colliders, trigger contacts (the eraser marker's cases) and queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

using namespace platform;

namespace {

// Shared log that both callback recorders below write to and that the tests compare, order
// included. The static vector outlives each test, so the fixture's constructor clears it; a test
// that wants only the lines of its next action clears it again first.
std::vector<std::string>& Contacts() {
  static std::vector<std::string> calls;
  return calls;
}

/// Appends "self:Enter:other" (Stay, Exit) for every trigger callback.
class TriggerLog : public Behaviour {
 public:
  // Off by default, because a Stay comes with each further step inside a part and would crowd the
  // lists that look at Enter and Exit.
  bool logStay = false;
  void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other); }
  void OnTriggerStay2D(Collider2D& other) override {
    if (logStay) Note("Stay", other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider2D& other) {
    // The object that hears the callback comes first and the one it met second. One contact
    // between two logging objects therefore gives two lines, such as "A:Enter:marker" and
    // "marker:Enter:A".
    Contacts().push_back(gameObject().Name() + ":" + what + ":" + other.gameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    // Lines of the previous test are still in the static vector at this point.
    Contacts().clear();
    world.frameSeconds = 0.02f;  // one physics step per frame
    physics = &PhysicsSystem::Install(world.engine);
  }

  /// A static trigger box without a body (a level part).
  GameObject* Part(const std::string& name, Vector2 at, Vector2 size = {0.2f, 1.0f}) {
    GameObject* go = world.engine.CreateObject(name);
    go->transform().Position(Vector3(at.x, at.y, 0));
    auto* box = go->AddComponent<BoxCollider2D>();
    // The box is centred on the given point. With the default size, a part at (1, 0) covers x from
    // 0.9 to 1.1 and y from -0.5 to 0.5; the positions in the tests rely on these edges.
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<TriggerLog>();
    return go;
  }

  /// The eraser marker: a kinematic body with a small circle.
  GameObject* Marker(Vector2 at, bool trigger = false, bool log = true) {
    GameObject* go = world.engine.CreateObject("marker");
    go->Tag("mask");
    go->transform().Position(Vector3(at.x, at.y, 0));
    auto* rb = go->AddComponent<Rigidbody2D>();
    // A kinematic body is not moved by gravity or pushed by contacts, so the marker goes only
    // where a test sends it.
    rb->BodyType(RigidbodyType2D::Kinematic);
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 0.1f;
    circle->isTrigger = trigger;
    // The clone test leaves the log out, as it registers only the physics types before it copies
    // the marker.
    if (log) go->AddComponent<TriggerLog>();
    return go;
  }

  /// Only the lines that the parts wrote (the marker's own lines left out).
  static std::vector<std::string> PartLines() {
    std::vector<std::string> out;
    // rfind with position 0 only matches at the start of the line, so "marker:Enter:A" is dropped
    // while "A:Enter:marker" stays.
    for (const auto& s : Contacts())
      if (s.rfind("marker:", 0) != 0) out.push_back(s);
    return out;
  }

  rubout_test::TestWorld world;
  PhysicsSystem* physics = nullptr;
};

using Lines = std::vector<std::string>;

// A solid kinematic collider against a trigger that has no body: one trigger in the pair is enough
// for both objects to be told.
TEST_F(PhysicsTest, KinematicMarkerReportsStaticTriggersWithoutBodies) {
  Part("A", {1, 0});
  Marker({1, 0});
  world.Step();
  // The collider registered first (the part) hears first.
  EXPECT_EQ(Contacts(), (Lines{"A:Enter:marker", "marker:Enter:A"}));
}

// Here both colliders are triggers, and the pair must still be reported.
TEST_F(PhysicsTest, TriggerMarkerOverTriggerPartsReportsToo) {
  Part("A", {1, 0});
  Marker({1, 0}, /*trigger=*/true);
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker"}));
}

// The marker touches no part at its start (0, 0) or its end (4, 0), so comparing end positions
// would find nothing. The whole path of the step has to be swept, and all the Enters come in path
// order before the Exits.
TEST_F(PhysicsTest, OneStepSwipeReportsEveryTriggerOnTheWayInOrderOnce) {
  Part("C", {3, 0});  // made first: the order must come from the path, not creation
  Part("A", {1, 0});
  Part("B", {2, 0});
  Part("Far", {2, 5});  // never reached
  GameObject* m = Marker({0, 0});
  world.Step();
  EXPECT_TRUE(Contacts().empty());
  m->GetComponent<Rigidbody2D>()->MovePosition({4, 0});
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker", "B:Enter:marker", "C:Enter:marker",
                                "A:Exit:marker", "B:Exit:marker", "C:Exit:marker"}));
  EXPECT_FLOAT_EQ(m->transform().Position().x, 4.0f);
  // Pairs that were crossed and left within the step must not remain as touching, or the following
  // steps would report them again.
  EXPECT_EQ(physics->TouchingPairCount(), 0u);
  Contacts().clear();
  world.Step(5);
  EXPECT_TRUE(Contacts().empty());
}

TEST_F(PhysicsTest, SwipeAcrossFramesReportsEachOnceAndExitsAfterLeaving) {
  // A covers x from 0.5 to 1.5 and B only 1.975 to 2.025. The stop at 1.2 is inside A. At 1.5 the
  // marker, with radius 0.1, still reaches back to 1.4 and so stays in contact. The jump to 2.5
  // leaves A and passes B whole.
  Part("A", {1, 0}, {1.0f, 1});
  Part("B", {2, 0}, {0.05f, 1});  // thin: passed over within one step
  Part("Far", {1, 5});
  GameObject* m = Marker({0, 0});
  auto* rb = m->GetComponent<Rigidbody2D>();
  // Several moves per step (the finger sampled more often than physics) and a big jump.
  for (float x : {0.3f, 0.6f, 0.9f, 1.2f})
    rb->MovePosition({x, 0});
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker"}));
  rb->MovePosition({1.5f, 0});
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker"}));  // still inside A: no new Enter
  rb->MovePosition({2.5f, 0});
  world.Step();
  EXPECT_EQ(PartLines(),
            (Lines{"A:Enter:marker", "B:Enter:marker", "A:Exit:marker", "B:Exit:marker"}));
}

// SettleMoves does the work of the moves without a step: it follows the queued path, reports Enter
// and Exit for what was crossed, and writes the end position to the transform.
TEST_F(PhysicsTest, SettledMoveReportsWhatItCrossedBeforeTheMarkerIsRemoved) {
  // A lift in a frame without a physics step: the last move is settled, then the marker
  // goes away. Without settling, the move would be dropped with the body.
  Part("A", {1, 0});
  Part("B", {2, 0}, {0.05f, 1});
  Part("Inside", {0, 3}, {1, 1});
  GameObject* m = Marker({0, 0});
  world.Step();
  auto* rb = m->GetComponent<Rigidbody2D>();
  // Both moves stay queued until SettleMoves below, since no step runs in between. Together they
  // lead from 0 to 2.5, across A and the thin B.
  rb->MovePosition({1.5f, 0});
  rb->MovePosition({2.5f, 0});
  physics->SettleMoves();
  EXPECT_EQ(PartLines(),
            (Lines{"A:Enter:marker", "B:Enter:marker", "A:Exit:marker", "B:Exit:marker"}));
  EXPECT_FLOAT_EQ(m->transform().Position().x, 2.5f);
  Contacts().clear();
  physics->SettleMoves();  // nothing queued: nothing reported, no Stay either
  EXPECT_TRUE(Contacts().empty());

  // A teleport by code that has not met a step yet is settled too.
  m->transform().Position({0, 3, 0});
  physics->SettleMoves();
  EXPECT_EQ(PartLines(), (Lines{"Inside:Enter:marker"}));
  // Switching the marker off reports the Exit at once, without waiting for a step.
  m->SetActive(false);
  EXPECT_EQ(PartLines(), (Lines{"Inside:Enter:marker", "Inside:Exit:marker"}));
  Contacts().clear();
  world.Step(3);
  EXPECT_TRUE(Contacts().empty());
}

TEST_F(PhysicsTest, PathWithSeveralMovesFollowsTheLegsNotTheChord) {
  // Moves (0,0) → (0,2) → (2,2): the straight chord would cross "Corner"-free space at
  // (1,1); the path passes "Top" at (0,1) and "Right" at (1,2), never "Middle".
  Part("Top", {0, 1}, {1, 0.2f});
  Part("Right", {1, 2}, {0.2f, 1});
  // Middle covers 0.85 to 1.15 on both axes, right on the straight line from (0, 0) to (2, 2). The
  // two legs run along x = 0 and y = 2 and stay clear of it. If the queue kept only its last
  // target, Middle would be reported and Top missed.
  Part("Middle", {1.0f, 1.0f}, {0.3f, 0.3f});
  GameObject* m = Marker({0, 0});
  auto* rb = m->GetComponent<Rigidbody2D>();
  rb->MovePosition({0, 2});
  rb->MovePosition({2, 2});
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"Top:Enter:marker", "Right:Enter:marker", "Top:Exit:marker",
                                "Right:Exit:marker"}));
}

TEST_F(PhysicsTest, StayWhileInsideAndExitAfterLeaving) {
  Part("A", {1, 0})->GetComponent<TriggerLog>()->logStay = true;
  GameObject* m = Marker({1, 0});
  world.Step(3);
  // Three steps give one Enter and two Stays: the step that begins a contact sends no Stay of its
  // own.
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker", "A:Stay:marker", "A:Stay:marker"}));
  Contacts().clear();
  m->GetComponent<Rigidbody2D>()->MovePosition({1, 3});
  world.Step();
  // The step that ends the contact sends no Stay either, only the Exit, to both sides.
  EXPECT_EQ(Contacts(), (Lines{"A:Exit:marker", "marker:Exit:A"}));
}

TEST_F(PhysicsTest, DeactivatingAPartStopsItsContactsAndReactivatingEntersAgain) {
  GameObject* a = Part("A", {1, 0});
  a->GetComponent<TriggerLog>()->logStay = true;
  Marker({1, 0});
  world.Step(2);
  Contacts().clear();
  a->SetActive(false);
  // The part that was switched off does not hear its own Exit; only the marker does.
  EXPECT_EQ(Contacts(), (Lines{"marker:Exit:A"}));  // the other side hears it at once
  world.Step(3);
  EXPECT_EQ(Contacts(), (Lines{"marker:Exit:A"}));
  // The point lies inside A's box but outside the marker's circle of radius 0.1, so null shows
  // that A has left the queries and is not just hidden behind the marker.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0.4f}), nullptr);
  a->SetActive(true);
  world.Step();
  // Re-enabled, A now registered after the marker: the marker hears first.
  EXPECT_EQ(Contacts(), (Lines{"marker:Exit:A", "marker:Enter:A", "A:Enter:marker"}));
}

TEST_F(PhysicsTest, DeactivatingTheMarkerStopsContactsAndTheNextStrokeEntersAgain) {
  Part("A", {1, 0});
  GameObject* m = Marker({1, 0});
  world.Step();
  // The contact must be forgotten here. If the pair were still kept as touching, the next stroke
  // on the same spot would bring no new Enter.
  m->SetActive(false);  // the finger lifts
  world.Step(2);
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker", "A:Exit:marker"}));
  m->SetActive(true);  // the next stroke, on the same spot
  world.Step();
  EXPECT_EQ(PartLines(), (Lines{"A:Enter:marker", "A:Exit:marker", "A:Enter:marker"}));
}

TEST_F(PhysicsTest, DestroyingTheMarkerStopsContactsAtOnce) {
  Part("A", {1, 0})->GetComponent<TriggerLog>()->logStay = true;
  GameObject* m = Marker({1, 0});
  world.Step();
  Contacts().clear();
  Destroy(m);
  // The point is inside both colliders, and the answer is A: a marker marked for destruction is
  // out of the queries even before the next step removes it.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->gameObject().Name(), "A");
  world.Step(3);
  // No Stay after the Destroy call; the part hears the end when the marker is removed.
  EXPECT_EQ(Contacts(), (Lines{"A:Exit:marker"}));
  EXPECT_EQ(physics->TouchingPairCount(), 0u);
}

TEST_F(PhysicsTest, DestroyInsideACallbackIsSafe) {
  class Eraser : public TriggerLog {
   public:
    void OnTriggerEnter2D(Collider2D& other) override {
      // The line is logged before the other object is destroyed, so the list shows which Enter led
      // to the destruction.
      TriggerLog::OnTriggerEnter2D(other);
      Destroy(&other.gameObject());
    }
  };
  Part("A", {1, 0});
  Part("B", {2, 0});
  GameObject* m = Marker({0, 0});
  // Switched off so that each Enter is not logged twice, once by this log and once by the Eraser,
  // which is a TriggerLog too. It is done before the Eraser is added, while the lookup can find
  // only one.
  m->GetComponent<TriggerLog>()->Enabled(false);
  m->AddComponent<Eraser>();
  m->GetComponent<Rigidbody2D>()->MovePosition({3, 0});
  world.Step(2);
  // Each part heard nothing after it was destroyed by the marker's Enter.
  EXPECT_EQ(Contacts(),
            (Lines{"A:Enter:marker", "marker:Enter:A", "B:Enter:marker", "marker:Enter:B"}));
}

TEST_F(PhysicsTest, TriggerCallbacksMayLoadDestroyAndCopy) {
  // The part's Enter asks for one thing while the marker's Enter is still to come.
  rubout_test::RegisterTestTypes();
  RegisterPhysicsTypes(ComponentRegistry::Global());
  ComponentRegistry::Global().Register<TriggerLog>("TriggerLog");
  // This scene loads without creating anything, so each case begins with no objects of the one
  // before it.
  world.engine.RegisterScene("Here", [](Engine&, std::string&) { return true; });
  world.engine.RegisterScene("Elsewhere", [](Engine& e, std::string&) {
    e.CreateObject("elsewhere");
    return true;
  });
  // The copied object lives in a template and not in the scene, so it takes no part in contacts
  // until a case instantiates it.
  Template copied;
  GameObject* trigger = copied.CreateObject("copy");
  trigger->AddComponent<BoxCollider2D>()->isTrigger = true;
  trigger->AddComponent<TriggerLog>();

  struct Case {
    const char* name;
    // Runs inside the part's Enter. A case that creates something hands it back through made; for
    // the others made stays null.
    std::function<void(Engine&, Ref<GameObject>& made)> ask;
    const char* scene;      // afterwards
    bool markerHeardEnter;  // the rest of the delivery went on
  } cases[] = {
      {"LoadSceneNow (refused)",
       [](Engine& e, Ref<GameObject>&) { EXPECT_FALSE(e.LoadSceneNow("Elsewhere")); }, "Here",
       true},
      {"LoadScene", [](Engine&, Ref<GameObject>&) { SceneManager::LoadScene("Elsewhere"); },
       "Elsewhere", true},
      {"Destroy the marker", [](Engine& e, Ref<GameObject>&) { Destroy(e.Find("marker")); }, "Here",
       false},
      {"Instantiate a trigger under the marker",
       [&copied](Engine&, Ref<GameObject>& made) {
         made = Instantiate(*copied.Root(), Vector3(1, 0, 0), Quaternion::Identity());
         ASSERT_TRUE(made);
         EXPECT_NE(made->GetComponent<BoxCollider2D>(), nullptr);
       },
       "Here", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(world.engine.LoadSceneNow("Here"));
    // Cleared after the load, so that lines written while the former scene is taken down do not
    // count for this case.
    Contacts().clear();
    GameObject* part = Part("A", {1, 0});
    auto* hook = part->AddComponent<rubout_test::CallbackHook>();
    hook->when = "OnTriggerEnter2D";
    Ref<GameObject> made;
    hook->action = [&] { c.ask(world.engine, made); };
    // Made after the part, because the collider registered first hears first. The hook on A
    // therefore runs while the marker's own Enter is still to come.
    Marker({1, 0});
    world.Step();
    EXPECT_EQ(world.engine.ActiveSceneName(), c.scene);
    // Counts this one line and does not compare the whole list, as the cases differ in what else
    // is written.
    EXPECT_EQ(std::count(Contacts().begin(), Contacts().end(), "marker:Enter:A"),
              c.markerHeardEnter ? 1 : 0);
    if (made) {
      world.Step();
      // The copy stands at (1, 0), on top of the marker, but it was created in the middle of a
      // delivery, so its own contact starts only with this extra step.
      EXPECT_EQ(std::count(Contacts().begin(), Contacts().end(), "copy:Enter:marker"), 1)
          << "the copy joins the world at the next step";
    }
  }
}

TEST_F(PhysicsTest, ABehaviourDestroyedByASiblingsCallbackHearsNothingMore) {
  struct Silencer : Behaviour {
    // Destroys the log next to it on the same object, in the middle of the delivery that would
    // reach that log next.
    void OnTriggerEnter2D(Collider2D&) override { Destroy(GetComponent<TriggerLog>()); }
  };
  GameObject* part = world.engine.CreateObject("A");
  part->transform().Position({1, 0, 0});
  part->AddComponent<BoxCollider2D>()->isTrigger = true;
  // Added before the log, so that its callback runs first. In the other order the log would write
  // its line before being destroyed and the test would show nothing.
  part->AddComponent<Silencer>();
  part->AddComponent<TriggerLog>();
  Marker({1, 0});
  world.Step();
  EXPECT_EQ(Contacts(), (Lines{"marker:Enter:A"}));
}

/// Appends "self:Enter" (Over, Exit, Down, Up) for every pointer callback.
class PointerLog : public Behaviour {
 public:
  void OnPointerEnter2D() override { Note("Enter"); }
  void OnPointerOver2D() override { Note("Over"); }
  void OnPointerExit2D() override { Note("Exit"); }
  void OnPointerDown2D() override { Note("Down"); }
  void OnPointerUp2D() override { Note("Up"); }

 private:
  // Pointer lines have no second name, for instance "A:Down", since there is no other collider to
  // name.
  void Note(const char* what) { Contacts().push_back(gameObject().Name() + ":" + what); }
};

class PointerTest : public PhysicsTest {
 protected:
  PointerTest() {
    GameObject* cam = world.engine.CreateObject("camera");
    // Pointer callbacks depend on a camera with this tag; the last pointer test switches it off
    // and gets no callbacks.
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  /// A solid box with a pointer log, at z (nearer the camera when lower).
  GameObject* Toy(const std::string& name, Vector2 at, float z = 0) {
    GameObject* go = world.engine.CreateObject(name);
    go->transform().Position({at.x, at.y, z});
    // Not a trigger: solid colliders receive pointer callbacks. The box reaches 0.5 to each side
    // of its centre.
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    go->AddComponent<PointerLog>();
    return go;
  }
  // The tests think in world units while the input takes screen pixels, so points go through the
  // same camera that later maps the pointer back.
  Vector2 Pixel(Vector2 worldPoint) const {
    return camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0}).XY();
  }
  /// Runs one frame and returns the lines it wrote.
  Lines Frame() {
    // Cleared before the step, so that the result holds this frame only. It is returned as a copy
    // and does not change when the next frame clears the log.
    Contacts().clear();
    world.Step();
    return Contacts();
  }
  Camera* camera = nullptr;
};

TEST_F(PointerTest, EnterOverDownExitAndUpFollowThePointer) {
  Toy("A", {-1.5f, 0});
  Toy("B", {1.5f, 0});
  enum class Act { None, Hover, Press, Drag, Release };
  // The rows form one continuous story: each frame starts with the pointer, hover and press state
  // that the one before it left. A row without a position leaves the pointer where it was.
  // Reordering or removing a row changes what the later ones should expect.
  struct FrameCase {
    const char* what;
    Act act;
    Vector2 at;
    // Order within a frame counts. A press gives Down before Over, and a drag gives the Exit of
    // the old collider before the Enter of the new one. On release B hears Over, since the pointer
    // is on it, while Up goes to A, where the press began.
    Lines expected;
  } frames[] = {
      {"nothing under the pointer", Act::Hover, {0, 3}, {}},
      {"hover A", Act::Hover, {-1.5f, 0}, {"A:Enter", "A:Over"}},
      {"still over A", Act::None, {}, {"A:Over"}},
      {"press on A", Act::Press, {-1.4f, 0.2f}, {"A:Down", "A:Over"}},
      {"drag to B", Act::Drag, {1.5f, 0}, {"A:Exit", "B:Enter", "B:Over"}},
      {"release over B: the pressed one hears it", Act::Release, {}, {"B:Over", "A:Up"}},
      {"leave B", Act::Hover, {0, -3}, {"B:Exit"}},
  };
  for (const FrameCase& f : frames) {
    SCOPED_TRACE(f.what);
    switch (f.act) {
      case Act::None:
        break;
      case Act::Hover:
        world.input.MouseMove(Pixel(f.at));
        break;
      case Act::Press:
        world.input.PointerDown(Pixel(f.at));
        break;
      case Act::Drag:
        world.input.PointerMove(Pixel(f.at));
        break;
      case Act::Release:
        world.input.PointerUp();
        break;
    }
    EXPECT_EQ(Frame(), f.expected);
  }
}

TEST_F(PointerTest, TheNearestOfOverlappingCollidersTakesThePointer) {
  Toy("back", {0, 0}, 1);
  // The pointer at x = 0.1 is inside both boxes, -0.5 to 0.5 and -0.3 to 0.7. The camera stands at
  // z = -10, so front at z = -1 is 9 away and back at z = 1 is 11 away. Depth decides, not the
  // order of creation.
  Toy("front", {0.2f, 0}, -1);  // nearer the camera, registered later
  world.input.MouseMove(Pixel({0.1f, 0}));
  EXPECT_EQ(Frame(), (Lines{"front:Enter", "front:Over"}));
  EXPECT_EQ(physics->PointerCollider()->gameObject().Name(), "front");
}

TEST_F(PointerTest, ACameraIsNeededAndAColliderThatLeavesHearsNothingMore) {
  GameObject* a = Toy("A", {0, 0});
  world.input.MouseMove(Pixel({0, 0}));
  world.input.PointerDown(Pixel({0, 0}));
  // The move and the press reach the same frame, so the Enter comes first, then the Down, then the
  // Over.
  EXPECT_EQ(Frame(), (Lines{"A:Enter", "A:Down", "A:Over"}));
  // A is both hovered and pressed at this moment. Both states must be dropped without a callback,
  // or the release that follows would still bring an Up.
  a->SetActive(false);
  world.input.PointerUp();
  EXPECT_EQ(Frame(), Lines{}) << "no Exit and no Up for a collider switched off";
  // Switched on again under the pointer, so that the empty result below can only come from the
  // missing camera.
  a->SetActive(true);
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Frame(), Lines{}) << "without a main camera nothing is under the pointer";
}

TEST_F(PhysicsTest, NoSystemNoContactsAndLateInstallPicksUpComponents) {
  rubout_test::TestWorld bare;
  bare.frameSeconds = 0.02f;
  GameObject* part = bare.engine.CreateObject("A");
  part->AddComponent<BoxCollider2D>()->isTrigger = true;
  part->AddComponent<TriggerLog>();
  bare.Step();
  // Without a system in this world the query answers null, although a collider covers the point.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  PhysicsSystem::Install(bare.engine);
  // Installing the system takes in the components that already exist, and the query finds the box
  // without another step.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), part->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, PointQueryAndRays) {
  // A covers x from 0.5 to 1.5 and B from 0.7 to 1.7. So 0.6 is only in A, 1.1 is in both and 1.6
  // is only in B.
  GameObject* a = Part("A", {1, 0}, {1, 1});
  GameObject* b = Part("B", {1.2f, 0}, {1, 1});
  b->Tag("Scratch");
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0})->gameObject().Name(), "A");
  EXPECT_EQ(Physics2D::OverlapPointAll({1.1f, 0}).size(), 2u);
  // A ray of zero direction is a point query (SCR_FakeScratch).
  RaycastHit2D hit = Physics2D::Raycast({1.6f, 0}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit.collider->CompareTag("Scratch"));
  EXPECT_FALSE(Physics2D::Raycast({3, 3}, {0, 0}));
  hit = Physics2D::Raycast({-2, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), a);
  // The ray starts at x = -2 and meets A's left edge at 0.5, a distance of 2.5. B's edge at 0.7
  // lies behind it, so Raycast returns A and only RaycastAll returns both.
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // A length of 2 ends at x = 0, half a unit short of A.
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {1, 0}, 2.0f));
  EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}).size(), 2u);
}

TEST_F(PhysicsTest, CollidersFollowTransformScaleOffsetAndChanges) {
  GameObject* go = world.engine.CreateObject("scaled");
  go->transform().LocalScale({2, 3, 1});
  auto* box = go->AddComponent<BoxCollider2D>();
  // The offset is scaled along with the box: 1 becomes 2 in x. A unit box scaled by (2, 3) then
  // covers x from 1 to 3 and y from -1.5 to 1.5, so 2.9 is inside and 3.1 is not.
  box->offset = {1, 0};
  EXPECT_TRUE(box->OverlapPoint({2.9f, 1.4f}));
  EXPECT_FALSE(box->OverlapPoint({3.1f, 0}));
  go->transform().Position({10, 0, 0});  // moved by code: rebuilt at the next query
  // With the object at x = 10 the box covers 11 to 13, so this is true only if the query has
  // noticed the move.
  EXPECT_TRUE(box->OverlapPoint({12, 0}));
  auto* circle = go->AddComponent<CircleCollider2D>();
  // With its centre at x = 10 the circle ends at 11.5, between the two points tested below.
  // Scaling by x alone would end it at 11.
  circle->radius = 0.5f;  // scaled by the larger of x and y: 1.5
  EXPECT_TRUE(circle->OverlapPoint({11.4f, 0}));
  EXPECT_FALSE(circle->OverlapPoint({11.6f, 0}));
}

TEST_F(PhysicsTest, ConcavePolygonIsCutIntoPieces) {
  GameObject* go = world.engine.CreateObject("L");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  // The point lies in the notch of the L. A shape that filled the outline up to its bounding box
  // would contain it.
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  // Assigning new points replaces the old shape at the next query, and the clockwise order must be
  // accepted as well as the counter-clockwise one above.
  poly->points = {{0, 0}, {0, 1}, {1, 0}};  // clockwise triangle
  EXPECT_TRUE(poly->OverlapPoint({0.2f, 0.2f}));
}

TEST_F(PhysicsTest, DynamicBodyFallsAndWritesItsTransform) {
  GameObject* go = world.engine.CreateObject("ball");
  go->transform().Position({0, 10, 5});
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>();
  world.Step(50);  // one second
  // After one second of free fall y is 10 - 4.905 = 5.095. Moving in steps of 0.02 s differs from
  // the exact formula by about 0.1, which the tolerance of 0.2 allows for.
  EXPECT_NEAR(go->transform().Position().y, 10 - 0.5f * 9.81f, 0.2f);
  // The physics works in x and y only; writing the body's position back must keep the z that the
  // object was given.
  EXPECT_FLOAT_EQ(go->transform().Position().z, 5.0f);
  EXPECT_LT(rb->Velocity().y, -9.0f);
  // Gravity and speed are taken away first, so the position after the step shows only whether the
  // body took over the move made by code.
  rb->GravityScale(0);
  rb->Velocity({0, 0});
  go->transform().Position({3, 3, 5});  // moved by code: the body follows
  world.Step();
  EXPECT_NEAR(rb->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(go->transform().Position().y, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodyLandsOnStaticGround) {
  GameObject* ground = world.engine.CreateObject("ground");
  ground->AddComponent<BoxCollider2D>()->size = {10, 1};
  GameObject* box = world.engine.CreateObject("box");
  box->transform().Position({0, 3, 0});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  world.Step(150);
  // The ground is 1 high and centred on 0, so its top is at 0.5, and a unit box resting on it has
  // its centre at 1. Falling the 2 units takes about 0.64 s, so the 3 seconds leave time to
  // settle.
  EXPECT_NEAR(box->transform().Position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsBodyAndReportsToBoth) {
  Part("A", {2, 0});
  GameObject* m = Marker({0, 0});
  // With the marker's own circle off, only the child's collider can touch the part.
  m->GetComponent<CircleCollider2D>()->Enabled(false);
  GameObject* tip = world.engine.CreateObject("tip", &m->transform());
  // The tip starts at x = 1 and reaches 1.1, short of A, which begins at 1.9. Moving the body by 1
  // brings the tip to A's centre.
  tip->transform().LocalPosition({1, 0, 0});
  tip->AddComponent<CircleCollider2D>()->radius = 0.1f;
  world.Step();
  EXPECT_TRUE(Contacts().empty());
  m->GetComponent<Rigidbody2D>()->MovePosition({1, 0});
  world.Step();
  // The two sides name different objects. A is told of the collider it met, the tip, while the
  // marker hears the contact because it carries the body that the tip's collider belongs to.
  EXPECT_EQ(Contacts(), (Lines{"A:Enter:tip", "marker:Enter:A"}));
  EXPECT_EQ(tip->GetComponent<Collider2D>()->AttachedRigidbody(), m->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, RotationIsSyncedAndMoveRotationTurns) {
  GameObject* go = world.engine.CreateObject("wheel");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->BodyType(RigidbodyType2D::Kinematic);
  go->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
  rb->MoveRotation(90);
  world.Step();
  EXPECT_NEAR(rb->Rotation(), 90.0f, 1e-3f);
  EXPECT_NEAR(go->transform().EulerAngles().z, 90.0f, 1e-3f);
  // The box is 2 wide and 0.2 high. Turned by 90 degrees it stands upright and reaches 1 up but
  // only 0.1 sideways, so (0, 0.9) is now inside and (0.9, 0) is outside.
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0.9f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({0.9f, 0}));
}

TEST_F(PhysicsTest, TypesAreRegisteredAndClone) {
  // A separate registry shows that RegisterPhysicsTypes fills the one it is given. The global one
  // is filled below, before the marker is copied.
  ComponentRegistry registry;
  RegisterPhysicsTypes(registry);
  ASSERT_NE(registry.Find("BoxCollider2D"), nullptr);
  ASSERT_NE(registry.Find("Rigidbody2D"), nullptr);
  RegisterPhysicsTypes(ComponentRegistry::Global());
  GameObject* m = Marker({0, 0}, true, /*log=*/false);
  GameObject* copy = world.engine.Instantiate(*m, Vector3(5, 0, 0), Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(copy->GetComponent<CircleCollider2D>()->isTrigger);
  EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius, 0.1f);
  // The copy is already found by a query at its new place, with no step in between, and the
  // collider returned is its own and not the original's at (0, 0).
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), copy->GetComponent<Collider2D>());
}

}  // namespace
