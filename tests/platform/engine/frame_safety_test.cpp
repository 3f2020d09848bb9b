// What a callback may ask of the engine while the frame walks its objects: scene loads,
// destruction and copies requested from every callback leave the frame intact (run these
// under the sanitizers: a freed object touched by the frame shows up there).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::CallbackHook;
using rubout_test::Recorder;
using rubout_test::TestWorld;
using ::testing::Contains;
using ::testing::Not;

namespace {

/// Switches an inactive object on from its Update, so the object's Awake and OnEnable
/// run inside a frame step.
struct Activator : Behaviour {
  Ref<GameObject> target;
  void Update() override {
    if (GameObject* t = target.Get()) t->SetActive(true);
    target = nullptr;
  }
};

bool Logged(TestWorld& world, const std::string& text) {
  const std::vector<std::string> lines = world.log->Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class FrameSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    rubout_test::RegisterTestTypes();
    world.frameSeconds = 0.02f;  // one physics step per frame
    world.engine.RegisterScene("First", [](Engine&, std::string&) { return true; });
    world.engine.RegisterScene("Second", [](Engine& e, std::string&) {
      e.CreateObject("second");
      return true;
    });
    copyTemplate.CreateObject("copy")->AddComponent<Recorder>();
  }

  /// A fresh start for one case: the first scene, empty, and nothing recorded.
  void Reset() {
    ASSERT_TRUE(world.engine.LoadSceneNow("First"));
    Recorder::Calls().clear();
    world.log->Clear();
  }

  /// The hook (its object inactive, so it can be set before its Awake), then a bystander
  /// that the frame reaches after the hook.
  CallbackHook* MakeHook() {
    activator = world.engine.CreateObject("activator")->AddComponent<Activator>();
    GameObject* go = world.engine.CreateObject("hook");
    go->SetActive(false);
    CallbackHook* hook = go->AddComponent<CallbackHook>();
    bystander = world.engine.CreateObject("bystander")->AddComponent<Recorder>();
    return hook;
  }

  /// Brings the hook to life so that its callback `when` runs inside the next frames.
  void Arm(CallbackHook* hook) {
    if (hook->when == "Awake" || hook->when == "OnEnable") {
      activator->target = &hook->gameObject();
      return;
    }
    hook->gameObject().SetActive(true);
    if (hook->when == "OnDisable" || hook->when == "OnDestroy") Destroy(&hook->gameObject());
  }

  TestWorld world;
  Template copyTemplate;
  Ref<Activator> activator;
  Ref<Recorder> bystander;
};

const char* const kCallbacks[] = {"Awake",      "OnEnable",  "Start",     "FixedUpdate", "Update",
                                  "LateUpdate", "OnDisable", "OnDestroy", "routine"};

TEST_F(FrameSafety, LoadSceneNowInsideAFrameIsRefusedAndTheFrameGoesOn) {
  for (const char* when : kCallbacks) {
    SCOPED_TRACE(when);
    Reset();
    CallbackHook* hook = MakeHook();
    hook->when = when;
    bool fired = false;
    bool loaded = true;
    std::string error;
    hook->action = [&] {
      fired = true;
      loaded = world.engine.LoadSceneNow("Second", &error);
    };
    Arm(hook);
    world.Step(3);

    EXPECT_TRUE(fired);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(error, ::testing::HasSubstr("LoadScene loads it at the end of the frame"));
    EXPECT_TRUE(Logged(world, "Scene 'Second' couldn't be loaded now"));
    EXPECT_EQ(world.engine.ActiveSceneName(), "First");
    EXPECT_TRUE(bystander) << "nothing was unloaded";
    EXPECT_THAT(Recorder::Calls(), Contains("bystander:LateUpdate"));
  }
}

TEST_F(FrameSafety, LoadSceneInsideAFrameLoadsAtItsEnd) {
  for (const char* when : kCallbacks) {
    SCOPED_TRACE(when);
    Reset();
    CallbackHook* hook = MakeHook();
    hook->when = when;
    bool fired = false;
    bool bystanderLivedOn = false;
    int frameAsked = -1;
    hook->action = [&] {
      fired = true;
      world.engine.LoadScene("Second");
      frameAsked = Time::FrameCount();
      bystanderLivedOn = static_cast<bool>(bystander);
    };
    Arm(hook);
    for (int frame = 0; frame < 3 && frameAsked < 0; ++frame)
      world.Step();

    ASSERT_TRUE(fired);
    EXPECT_TRUE(bystanderLivedOn);
    EXPECT_EQ(world.engine.ActiveSceneName(), "Second") << "loaded at the end of that frame";
    EXPECT_FALSE(bystander);
    EXPECT_NE(world.engine.Find("second"), nullptr);
    world.Step();
    EXPECT_EQ(world.engine.ActiveSceneName(), "Second");
  }
}

TEST_F(FrameSafety, DestroyInsideAFrameReadsAbsentAtOnceAndFreesAtTheEnd) {
  for (const char* when : kCallbacks) {
    SCOPED_TRACE(when);
    Reset();
    Recorder::Calls().clear();
    CallbackHook* hook = MakeHook();
    hook->when = when;
    bool fired = false;
    bool absentAtOnce = false;
    hook->action = [&] {
      fired = true;
      Destroy(&bystander->gameObject());
      absentAtOnce = !bystander;
    };
    Arm(hook);
    world.Step(3);

    EXPECT_TRUE(fired);
    EXPECT_TRUE(absentAtOnce);
    EXPECT_THAT(Recorder::Calls(), Contains("bystander:OnDestroy"));
    for (GameObject* o : world.engine.AllObjects())
      EXPECT_NE(o->Name(), "bystander");
  }
}

TEST_F(FrameSafety, InstantiateInsideAFrameGivesAnAwakeCopyThatStarts) {
  for (const char* when : kCallbacks) {
    SCOPED_TRACE(when);
    Reset();
    Recorder::Calls().clear();
    CallbackHook* hook = MakeHook();
    hook->when = when;
    bool fired = false;
    Ref<Recorder> copy;
    std::vector<std::string> callsAtReturn;
    hook->action = [&] {
      fired = true;
      GameObject* made = world.engine.Instantiate(copyTemplate);
      copy = made ? made->GetComponent<Recorder>() : nullptr;
      callsAtReturn = Recorder::Calls();
    };
    Arm(hook);
    world.Step(3);
    world.Step(2);  // a copy made at the end of a frame starts in the next one

    ASSERT_TRUE(fired);
    ASSERT_TRUE(copy) << "the copy is alive and has its components";
    EXPECT_THAT(callsAtReturn, Contains("copy:Awake"));
    EXPECT_THAT(callsAtReturn, Contains("copy:OnEnable"));
    EXPECT_THAT(callsAtReturn, Not(Contains("copy:Start")));
    EXPECT_THAT(Recorder::Calls(), Contains("copy:Start"));
    EXPECT_THAT(Recorder::Calls(), Contains("copy:Update"));
  }
}

TEST_F(FrameSafety, ASceneChangeCannotBeReplacedFromTheCallbacksItRuns) {
  // Outside any frame: the objects unloaded and built by a load ask for another load.
  struct Case {
    const char* name;
    const char* when;
    bool inNewScene;
  } cases[] = {{"unloaded object's OnDisable", "OnDisable", false},
               {"unloaded object's OnDestroy", "OnDestroy", false},
               {"built object's Awake", "Awake", true},
               {"built object's OnEnable", "OnEnable", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    bool nestedLoaded = true;
    auto ask = [&] { nestedLoaded = world.engine.LoadSceneNow("First"); };
    const char* when = c.when;
    world.engine.RegisterScene("Hooked", [&, when](Engine& e, std::string&) {
      GameObject* go = e.CreateObject("hook");
      go->SetActive(false);
      auto* hook = go->AddComponent<CallbackHook>();
      hook->when = when;
      hook->action = ask;
      go->SetActive(true);
      e.CreateObject("after")->AddComponent<Recorder>();
      return true;
    });
    ASSERT_TRUE(world.engine.LoadSceneNow("Hooked"));
    if (!c.inNewScene) {
      EXPECT_TRUE(world.engine.LoadSceneNow("Second"));
    }

    EXPECT_FALSE(nestedLoaded);
    EXPECT_EQ(world.engine.ActiveSceneName(), c.inNewScene ? "Hooked" : "Second");
    if (c.inNewScene) {
      EXPECT_NE(world.engine.Find("after"), nullptr);
    }
    world.Step(2);
  }
}

TEST_F(FrameSafety, AReplacedTransformLivesUntilTheEndOfTheFrame) {
  struct Rect : Transform {};
  struct Swapper : Behaviour {
    Vector3 seen;
    void Update() override {
      Transform& old = transform();
      old.Position({1, 2, 3});
      gameObject().AddComponent<Rect>();
      seen = old.Position();  // the caller still holds the replaced transform
    }
  };
  Swapper* s = world.engine.CreateObject("x")->AddComponent<Swapper>();
  world.Step();
  EXPECT_EQ(s->seen, Vector3(1, 2, 3));
  EXPECT_EQ(s->transform().Position(), Vector3(1, 2, 3)) << "the rectangle kept the placement";
  EXPECT_NE(dynamic_cast<Rect*>(&s->transform()), nullptr);
}

}  // namespace
