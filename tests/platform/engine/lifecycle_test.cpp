// Callback order, activation, destruction and weak references.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::Recorder;
using rubout_test::TestWorld;
using ::testing::ElementsAre;

namespace {

// Recorder components append "object:Callback" to one static list. Each test acts on the world,
// runs frames with world.Step() and compares that list with the exact order expected. The list
// outlives a test, so SetUp empties it to keep earlier calls out.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    rubout_test::RegisterTestTypes();
    Recorder::Calls().clear();
  }
  // Returns the calls made since the last take and empties the list, so each check sees only what
  // its own step caused. The copy has to come before the clear, as Calls() gives access to the
  // shared list itself.
  std::vector<std::string> TakeCalls() {
    auto calls = Recorder::Calls();
    Recorder::Calls().clear();
    return calls;
  }
  TestWorld world;
};

// Looks up another component in Awake: it must already be active though not yet awake.
class Finder : public Behaviour {
 public:
  bool sawSibling = false;
  void Awake() override { sawSibling = FindObjectOfType<Recorder>() != nullptr; }
};

// Instantiate itself runs Awake and OnEnable, finishing the parent before its child. Start waits
// for the first frame, where each phase passes over both objects before the next phase begins.
TEST_F(Lifecycle, TemplateCopyAwakensEveryObjectBeforeAnyStart) {
  Template t;
  GameObject* root = t.CreateObject("root");
  root->AddComponent<Recorder>();
  GameObject* child = t.CreateObject("child", root);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(TakeCalls().empty()) << "template objects get no callbacks";

  world.engine.Instantiate(t);
  EXPECT_THAT(TakeCalls(),
              ElementsAre("root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"));
  world.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("root:Start", "child:Start", "root:Update", "child:Update",
                                       "root:LateUpdate", "child:LateUpdate"));
}

// The root awakens before its child, and FindObjectOfType skips inactive objects by default.
// Finder can therefore see the child's Recorder only if the whole copy was made active before the
// first Awake.
TEST_F(Lifecycle, AwakeSeesTheWholeCopyActive) {
  Template t;
  GameObject* root = t.CreateObject("root");
  Finder* finder = root->AddComponent<Finder>();
  (void)finder;
  t.CreateObject("child", root)->AddComponent<Recorder>();
  ComponentRegistry::Global().Register<Finder>("Finder");
  GameObject* copy = world.engine.Instantiate(t);
  EXPECT_TRUE(copy->GetComponent<Finder>()->sawSibling);
}

TEST_F(Lifecycle, ExecutionOrderPriorityBeatsCreationOrder) {
  // The order number belongs to the registered type, so a second type is needed to give one
  // recorder a different priority.
  struct Late : Recorder {};
  ComponentRegistry::Global().Register<Late>("LateForTest", 100);
  world.engine.CreateObject("a")->AddComponent<Late>();
  world.engine.CreateObject("b")->AddComponent<Recorder>();
  // Drops the Awake and OnEnable entries, which AddComponent has already caused in creation order.
  // Only the frame phases are sorted by priority here: "a" was created first, yet its order of 100
  // puts it after "b" in each of them.
  TakeCalls();
  world.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("b:Start", "a:Start", "b:Update", "a:Update", "b:LateUpdate",
                                       "a:LateUpdate"));
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndReactivationDoesNotStartTwice) {
  GameObject* parent = world.engine.CreateObject("parent");
  GameObject* child = world.engine.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  world.Step();
  TakeCalls();

  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched. It is inactive only through its parent, which is why
  // activating the parent is enough to bring it back.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_THAT(TakeCalls(), ElementsAre("child:OnDisable"));
  world.Step();
  EXPECT_TRUE(TakeCalls().empty()) << "an inactive object gets no frame callbacks";

  parent->SetActive(true);
  world.Step();
  auto calls = TakeCalls();
  // Whether a physics step falls into this frame does not matter here, so its entries are removed
  // before the exact comparison. The missing Start is the point: it already ran in the first
  // frame.
  std::erase(calls, "child:FixedUpdate");
  EXPECT_THAT(calls, ElementsAre("child:OnEnable", "child:Update", "child:LateUpdate"));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakensOnFirstActivation) {
  Template t;
  GameObject* root = t.CreateObject("root");
  root->SetActive(false);
  root->AddComponent<Recorder>();
  GameObject* copy = world.engine.Instantiate(t);
  EXPECT_TRUE(TakeCalls().empty());
  // The copy took over the inactive state, so Awake was held back. Activation runs it at once,
  // without waiting for a frame.
  copy->SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("root:Awake", "root:OnEnable"));
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
  GameObject* go = world.engine.CreateObject("x");
  auto* r = go->AddComponent<Recorder>();
  // Awake and OnEnable have already run inside AddComponent, so disabling now adds OnDisable.
  // Start is still owed and is held back until a frame finds the behaviour enabled.
  r->Enabled(false);
  world.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("x:Awake", "x:OnEnable", "x:OnDisable"));
  r->Enabled(true);
  world.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"));
}

// Destruction has two stages. Destroy makes the object, its children and their components read as
// absent at once, while OnDisable and OnDestroy wait for the end of the next Step, parent first.
TEST_F(Lifecycle, DestroyReadsAbsentAtOnceAndRunsCallbacksAtFrameEnd) {
  GameObject* parent = world.engine.CreateObject("parent");
  parent->AddComponent<Recorder>();
  GameObject* child = world.engine.CreateObject("child", &parent->transform());
  Recorder* childRecorder = child->AddComponent<Recorder>();
  Ref<GameObject> parentRef = parent;
  Ref<Recorder> childRef = childRecorder;
  world.Step();
  TakeCalls();

  world.engine.Destroy(parent);
  EXPECT_FALSE(parentRef) << "absent as soon as Destroy is called";
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(world.engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(TakeCalls().empty()) << "no callback before the end of the frame";

  world.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("parent:OnDisable", "parent:OnDestroy", "child:OnDisable",
                                       "child:OnDestroy"));
  EXPECT_TRUE(world.engine.AllObjects().empty());
}

// "a" was created first, so its Update destroys "b" before the turn of "b" comes. Start of "b" has
// run by then, because all starts precede the updates, but its Update and LateUpdate are skipped
// and its end callbacks come in the same Step.
TEST_F(Lifecycle, DestroyInsideUpdateSkipsTheRestOfTheFrame) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    void Update() override { Destroy(victim.Get()); }
  };
  GameObject* a = world.engine.CreateObject("a");
  GameObject* b = world.engine.CreateObject("b");
  a->AddComponent<Killer>()->victim = b;
  b->AddComponent<Recorder>();
  world.Step();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("b:Awake", "b:OnEnable", "b:Start", "b:OnDisable", "b:OnDestroy"));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = world.engine.CreateObject("x");
  auto* r = go->AddComponent<Recorder>();
  world.engine.Destroy(r);
  // The lookup already misses the component before the frame ends, and the object itself must
  // still be alive after it.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  world.Step();
  EXPECT_TRUE(go->IsAlive());
  EXPECT_EQ(go->Components().size(), 1u) << "only the transform is left";
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  world.engine.CreateObject("bad")->AddComponent<Thrower>();
  // Created after the throwing object, so its Update comes later in the same phase and is reached
  // only if the exception is caught for each callback.
  world.engine.CreateObject("good")->AddComponent<Recorder>();
  world.Step();
  EXPECT_THAT(TakeCalls(), ::testing::Contains("good:Update"));
  bool logged = false;
  for (const auto& line : world.log->Lines())
    logged |= line.find("boom") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(Lifecycle, ComponentLookupsAcrossTheHierarchy) {
  GameObject* root = world.engine.CreateObject("root");
  GameObject* mid = world.engine.CreateObject("mid", &root->transform());
  GameObject* leaf = world.engine.CreateObject("leaf", &mid->transform());
  auto* r = leaf->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // The search starts at the component's own object, so it returns the leaf's transform and not
  // that of mid.
  EXPECT_EQ(r->GetComponentInParent<Transform>(), &leaf->transform());
  EXPECT_EQ(world.engine.Find("root/mid/leaf"), leaf);
  // A path given to a transform is relative to it and leaves out its own name, while the engine's
  // Find above starts with the root's name.
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  // Deactivating mid hides the leaf below it from both kinds of search, unless they are passed
  // true to include inactive objects.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(world.engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.engine.FindObjectOfType<Recorder>(true), r);
}

}  // namespace
