// The game screen context: how the pieces inside the game screen find it, and the
// interfaces it holds the screen's effects and eraser picker by.
#include "floor/game_screen_context.h"

#include <gtest/gtest.h>

#include "floor/singleton.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;

namespace {

// A game screen controller as flow/ writes one: a single-instance manager that is the context.
class Screen : public Singleton<Screen, GameScreenContext> {
 public:
  // Sets the index from inside the class, so a test can change the level and then read it back
  // through a const GameScreenContext.
  void SetLevel(int index) { currentIndexLevel = index; }
};

// Counts the calls instead of showing anything, so the clone test can tell that its calls reached
// this particular instance. The bool argument is dropped.
class Effects : public ScreenEffects {
 public:
  int parts = 0;
  int completions = 0;
  void PlayAnimCompletePart(bool) override { ++parts; }
  void PlayParticleComplete() override { ++completions; }
};

class Picker : public EraserPicker {
 public:
  // Builds a new Eraser on each call and sets nothing but its id. The clone test compares that id
  // to prove that a call through the EraserPicker interface ends here.
  Eraser GetCurrentEraser() const override {
    Eraser picked;
    picked.id = "0042";
    return picked;
  }
};

// Needed by the tests that let Instance() make the screen or that clone one. Two tests call it on
// the global registry, so in one process the same names may be registered twice.
void RegisterTypes() {
  ComponentRegistry::Global().Register<Screen>("Screen");
  ComponentRegistry::Global().Register<Effects>("Effects");
  ComponentRegistry::Global().Register<Picker>("Picker");
}

TEST(GameScreenContext, AbsentOutsideAGameScreenAndNothingIsMade) {
  TestWorld world;
  // The lookup comes first and the object list is read after it, so a screen made as a side effect
  // would show up in the list. Singleton's Instance() differs here: it makes a missing object.
  EXPECT_EQ(GameScreenContext::Current(), nullptr);
  EXPECT_TRUE(world.engine.AllObjects().empty()) << "looking it up creates no screen";
}

TEST(GameScreenContext, FoundWhileAliveAndReadsAbsentOnceDestroyed) {
  TestWorld world;
  Screen* first = world.engine.CreateObject("game")->AddComponent<Screen>();
  first->isPauseGame = true;
  ASSERT_EQ(GameScreenContext::Current(), first);
  EXPECT_TRUE(GameScreenContext::Current()->isPauseGame);

  // No Step() runs between Destroy() and the next lookup, so the context has to read as absent
  // within the same frame and not just after clean-up.
  world.engine.Destroy(&first->gameObject());
  EXPECT_EQ(GameScreenContext::Current(), nullptr) << "absent from the moment it is destroyed";
  world.Step();

  Screen* second = world.engine.CreateObject("game again")->AddComponent<Screen>();
  EXPECT_EQ(GameScreenContext::Current(), second);
}

TEST(GameScreenContext, TheManagerIsReachedThroughEitherSpellingOfItsBase) {
  TestWorld world;
  RegisterTypes();
  // Screen derives from Singleton<Screen, GameScreenContext>, while this spelling leaves out the
  // second argument. Both spellings must share one stored instance, or Screen::Instance() below
  // would return a different pointer.
  Screen* made = Singleton<Screen>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().Name(), "Screen");
  EXPECT_EQ(Screen::Instance(), made);
  EXPECT_EQ(GameScreenContext::Current(), made);

  // A second screen does not take over: the first stays the stored instance.
  world.engine.CreateObject("second")->AddComponent<Screen>();
  EXPECT_EQ(Singleton<Screen>::Instance(), made);
  // Two screens are alive: the later one is kept as an object and merely isn't the stored
  // instance.
  EXPECT_EQ(world.engine.FindObjectsOfType<Screen>().size(), 2u);
}

TEST(GameScreenContext, ReadOnlyLevelStateAndTheHintFlag) {
  TestWorld world;
  Screen* screen = world.engine.CreateObject("game")->AddComponent<Screen>();
  // Reads go through a const reference and writes through the screen. WasUseHint is overloaded:
  // with no argument it reads the flag, with a bool it sets it.
  const GameScreenContext& context = *screen;
  EXPECT_EQ(context.CurrentIndexLevel(), 0);
  EXPECT_FALSE(context.WasUseHint());
  screen->SetLevel(7);
  screen->WasUseHint(true);
  EXPECT_EQ(context.CurrentIndexLevel(), 7);
  EXPECT_TRUE(context.WasUseHint());
}

TEST(GameScreenContext, EffectsAndPickerArePointedToTheCopiesWhenTheScreenIsCloned) {
  TestWorld world;
  RegisterTypes();
  GameObject* root = world.engine.CreateObject("screen");
  auto* screen = root->AddComponent<Screen>();
  GameObject* fx = world.engine.CreateObject("fx");
  // The effects object has to sit under the root to be cloned with it. That gives the copied
  // references an object of their own to point to.
  fx->transform().SetParent(&root->transform());
  screen->effects = fx->AddComponent<Effects>();
  screen->playerErasers = fx->AddComponent<Picker>();

  GameObject* copy = world.engine.Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Screen>();
  ASSERT_NE(copied, nullptr);
  ASSERT_TRUE(copied->effects);
  ASSERT_TRUE(copied->playerErasers);
  EXPECT_NE(copied->effects.Get(), screen->effects.Get()) << "remapped to the copy's own";
  // Being different from the original isn't enough: the parent check shows that the effects object
  // hangs under the copy itself.
  EXPECT_EQ(&copied->effects->gameObject().transform().Parent()->gameObject(), copy);

  copied->effects->PlayAnimCompletePart(true);
  copied->effects->PlayParticleComplete();
  // The screen holds its effects by interface, and the counters exist on the test class alone,
  // hence the cast back.
  auto* copiedEffects = dynamic_cast<Effects*>(copied->effects.Get());
  EXPECT_EQ(copiedEffects->parts, 1);
  EXPECT_EQ(copiedEffects->completions, 1);
  EXPECT_EQ(copied->playerErasers->GetCurrentEraser().id, "0042");
}

}  // namespace
