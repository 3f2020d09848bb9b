// The single-instance bases.
#include "floor/singleton.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;

namespace {

// Tries the single-instance bases on three small components that differ in how their instance is
// found and kept. Manager relies on the base's own creation step, which stores the first one made.
// SelfMade replaces that step, so its instance has to be found by search. Keeper adds survival
// across scene changes and the removal of later copies. Each test has a world of its own.
class Manager : public Singleton<Manager> {};
class SelfMade : public Singleton<SelfMade> {
 public:
  bool awoke = false;
  void Awake() override { awoke = true; }  // its own creation step: the base's does not run
};
class Keeper : public SingletonDontDestroy<Keeper> {
 public:
  bool flag = false;
};

TEST(Singleton, InstanceMakesExactlyOneObjectNamedAfterTheType) {
  TestWorld world;
  // The world holds no Manager yet, so Instance() must create one from its registered type.
  ComponentRegistry::Global().Register<Manager>("Manager");
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "Manager");
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(world.engine.FindObjectsOfType<Manager>().size(), 1u);
}

TEST(Singleton, FirstCreatedIsTheInstanceAndALaterOneIsNot) {
  TestWorld world;
  Manager* a = world.engine.CreateObject("a")->AddComponent<Manager>();
  Manager* b = world.engine.CreateObject("b")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), a);
  // No step follows, so the destroyed one must be passed over within the same frame.
  world.engine.Destroy(&a->gameObject());
  EXPECT_EQ(Manager::Instance(), b) << "re-resolved by search once the first is gone";
}

TEST(Singleton, OwnCreationStepIsFoundBySearchAndAgainAfterADestroy) {
  TestWorld world;
  SelfMade* first = world.engine.CreateObject("level1")->AddComponent<SelfMade>();
  EXPECT_TRUE(first->awoke);
  // Checked before the first Instance() call, so that no lookup has had a chance to fill it.
  EXPECT_EQ(SelfMade::StoredInstance(), nullptr) << "the base's registration did not run";
  EXPECT_EQ(SelfMade::Instance(), first);
  world.engine.Destroy(&first->gameObject());
  SelfMade* second = world.engine.CreateObject("level2")->AddComponent<SelfMade>();
  EXPECT_EQ(SelfMade::Instance(), second);
}

TEST(SingletonDontDestroy, SurvivesSceneChangesAndALaterOneIsDestroyed) {
  TestWorld world;
  world.engine.RegisterScene("Menu", [](Engine& e, std::string&) {
    e.CreateObject("keeper")->AddComponent<Keeper>();
    return true;
  });
  // Makes no keeper, so one found after this scene loads can only be the survivor.
  world.engine.RegisterScene("Game", [](Engine&, std::string&) { return true; });
  ASSERT_TRUE(world.engine.LoadSceneNow("Menu"));
  Keeper* first = Keeper::Instance();
  first->flag = true;
  world.engine.LoadScene("Game");
  world.Step();
  world.engine.LoadScene("Menu");  // brings a second keeper
  world.Step();
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_TRUE(first->flag);
  // A further step lets the removal of the second keeper finish before the count.
  world.Step();
  EXPECT_EQ(world.engine.FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
