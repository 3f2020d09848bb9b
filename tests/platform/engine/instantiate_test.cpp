// Instantiate, scenes and surviving objects.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;

namespace {

// Holds one field of each kind a copy has to handle: a reference to an object, one to a component,
// a list of references and a plain value. Visit passes them to the visitor by name, after the base
// class's own, and the tests then look for these fields on the copied component.
struct Linker : Behaviour {
  Ref<GameObject> target;
  Ref<Transform> targetTransform;
  std::vector<Ref<Linker>> others;
  int value = 0;
  void Visit(FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("target", target);
    v.Field("targetTransform", targetTransform);
    v.Field("others", others);
    v.Field("value", value);
  }
};

class Instantiation : public ::testing::Test {
 protected:
  // gtest runs this before each test of the fixture, so Register has to accept the same type and
  // name again when several tests share a process.
  void SetUp() override { ComponentRegistry::Global().Register<Linker>("Linker"); }
  TestWorld world;
};

TEST_F(Instantiation, RemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* outside = world.engine.CreateObject("outside");
  Template t;
  GameObject* root = t.CreateObject("root");
  GameObject* child = t.CreateObject("child", root);
  auto* link = root->AddComponent<Linker>();
  auto* childLink = child->AddComponent<Linker>();
  link->target = child;
  link->targetTransform = &child->transform();
  // The null entry must keep its slot: the copy's list still has two entries, the first remapped
  // and the second empty.
  link->others = {childLink, nullptr};
  childLink->target = outside;
  link->value = 7;

  GameObject* copy = world.engine.Instantiate(t);
  ASSERT_NE(copy, nullptr);
  auto* copyLink = copy->GetComponent<Linker>();
  GameObject* copyChild = copy->Children().at(0);
  EXPECT_EQ(copyLink->target.Get(), copyChild);
  EXPECT_EQ(copyLink->targetTransform.Get(), &copyChild->transform());
  ASSERT_EQ(copyLink->others.size(), 2u);
  EXPECT_EQ(copyLink->others[0].Get(), copyChild->GetComponent<Linker>());
  EXPECT_FALSE(copyLink->others[1]);
  // outside is not part of the template, so it has no counterpart in the copy and the reference
  // still leads to the same world object.
  EXPECT_EQ(copyChild->GetComponent<Linker>()->target.Get(), outside);
  EXPECT_EQ(copyLink->value, 7);

  // The copy is independent of its template.
  copyLink->value = 9;
  copy->Name("renamed");
  EXPECT_EQ(link->value, 7);
  EXPECT_EQ(root->Name(), "root");
  EXPECT_EQ(link->target.Get(), child);
}

// The position passed in is a world position, so the local one follows from the parent. With the
// parent at x = 10 and scale 2, world x = 12 becomes local (12 - 10) / 2 = 1.
TEST_F(Instantiation, PlacesTheCopyInWorldSpaceUnderAParent) {
  GameObject* parent = world.engine.CreateObject("parent");
  parent->transform().Position({10, 0, 0});
  parent->transform().LocalScale({2, 2, 2});
  Template t;
  t.CreateObject("thing");
  GameObject* copy = world.engine.Instantiate(*t.Root(), Vector3{12, 4, 0}, Quaternion::Identity(),
                                              &parent->transform());
  EXPECT_EQ(copy->Parent(), parent);
  Vector3 p = copy->transform().Position();
  EXPECT_NEAR(p.x, 12, 1e-5f);
  EXPECT_NEAR(p.y, 4, 1e-5f);
  EXPECT_NEAR(copy->transform().LocalPosition().x, 1, 1e-5f);
}

TEST_F(Instantiation, CopyOfALiveObjectIsAnotherLiveObject) {
  GameObject* live = world.engine.CreateObject("live");
  live->AddComponent<Linker>()->value = 3;
  live->transform().Position({1, 2, 3});
  GameObject* copy = world.engine.Instantiate(*live);
  EXPECT_NE(copy, live);
  EXPECT_EQ(copy->GetComponent<Linker>()->value, 3);
  EXPECT_EQ(copy->transform().Position(), (Vector3{1, 2, 3}));
  // Two matches show that the source stays in the world beside its copy.
  EXPECT_EQ(world.engine.FindObjectsOfType<Linker>().size(), 2u);
}

TEST(Scenes, LoadKeepsSurvivorsAndDestroysTheRest) {
  TestWorld world;
  world.engine.RegisterScene("A", [](Engine& e, std::string&) {
    e.CreateObject("fromA");
    return true;
  });
  world.engine.RegisterScene("B", [](Engine& e, std::string&) {
    e.CreateObject("fromB");
    return true;
  });
  ASSERT_TRUE(world.engine.LoadSceneNow("A"));
  GameObject* survivor = world.engine.CreateObject("survivor");
  world.engine.DontDestroyOnLoad(survivor);
  // A weak reference, so that it can still be tested after the scene change has destroyed the
  // object.
  Ref<GameObject> fromA = world.engine.Find("fromA");
  ASSERT_TRUE(fromA);

  // Unlike LoadSceneNow above, this only asks for the change. Scene A and its objects stay usable
  // until world.Step() finishes the frame.
  SceneManager::LoadScene("B");
  EXPECT_EQ(world.engine.ActiveSceneName(), "A") << "the load waits for the end of the frame";
  EXPECT_TRUE(fromA);
  world.Step();
  EXPECT_EQ(world.engine.ActiveSceneName(), "B");
  EXPECT_FALSE(fromA);
  EXPECT_NE(world.engine.Find("survivor"), nullptr);
  EXPECT_NE(world.engine.Find("fromB"), nullptr);
}

TEST(Scenes, UnknownOrFailingSceneIsReportedAndTheCurrentOneStays) {
  TestWorld world;
  world.engine.RegisterScene("Broken", [](Engine&, std::string& error) {
    error = "no level list";
    return false;
  });
  std::string error;
  EXPECT_FALSE(world.engine.LoadSceneNow("Nowhere", &error));
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
  EXPECT_FALSE(world.engine.LoadSceneNow("Broken", &error));
  // The same string held the message about "Nowhere" before. An exact match shows that the
  // loader's text replaces it and is passed on unaltered.
  EXPECT_EQ(error, "no level list");
}

}  // namespace
