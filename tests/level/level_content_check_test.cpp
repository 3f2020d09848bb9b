// The shipped levels' rules on the test level: a part to erase must be rubbable without the
// marker touching a part that must stay, the question must fit its box, and the level's
// name must match its place in the list.
#include <gtest/gtest.h>

#include "level/level_content_check.h"
#include "level_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/font.h"
#include "scratch/scratch_card_manager.h"

using namespace platform;
using level_test::LevelWorld;
using level_test::Mentions;

namespace {

std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems)
    all += p + "\n";
  return all;
}

GameObject* Child(const GameObject& root, const std::string& name) {
  for (Transform* t : root.GetComponentsInChildren<Transform>(true))
    if (t->gameObject().Name() == name) return &t->gameObject();
  return nullptr;
}

// Gives the tree's "Apple" the cloud's hint picture (2 x 2 units, like the cloud's cover) and
// puts it beneath the cloud, `offset` from its centre.
void PutBeneathCloud(GameObject& root, Vector3 offset) {
  GameObject& apple = *Child(root, "Apple");
  auto* picture = apple.AddComponent<SpriteRenderer>();
  picture->SetSprite(Child(root, "Cloud")
                         ->transform()
                         .Find("Hint")
                         ->gameObject()
                         .GetComponent<SpriteRenderer>()
                         ->GetSprite());
  picture->SortingOrder(-1);
  const Vector3 cloud = Child(root, "Cloud")->transform().Position();
  apple.transform().Position(cloud + offset);
}

LevelCheckRules Rules() {
  LevelCheckRules rules;
  std::string error;
  rules.questionFont = Font::LoadFromFile(RUBOUT_CONTENT_DIR "/fonts/Quicksand-Bold.ttf", error);
  EXPECT_TRUE(rules.questionFont) << error;
  return rules;
}

// The test level: "Cloud" (to erase) at (-3, 3), "Tree" (to stay) at (0, -3), both 2 x 2.
TEST(LevelContentCheck, TheTestLevelIsSound) {
  LevelWorld w;
  auto level = w.Load<Template>("test_level.json");
  EXPECT_EQ(CheckLevelContent(*level->Root(), "test_level.json", "Level 1", Rules()),
            std::vector<std::string>{});
}

TEST(LevelContentCheck, APartThatMustStayCloseByLimitsWhatAStrokeCanClear) {
  struct Case {
    const char* what;
    Vector3 tree;  // where the part that must stay is put
    float least, most;
  } cases[] = {
      {"far away", {0, -3, 0}, 0.99f, 1.0f},
      // The marker keeps 0.1 clear of the tree's box and the dab reaches 0.36 past the
      // marker: a stroke round a tree right on the cloud clears a rim 0.26 wide, 1 - 1.48²/4.
      {"right on top", {-3, 3, 0}, 0.40f, 0.50f},
      // Its box covers the cloud's right half: the left 0.63 of it and rims along the top and
      // the bottom of the rest.
      {"over half of it", {-2, 3, 0}, 0.68f, 0.78f},
      {"over its edge", {-1.5f, 3, 0}, 0.88f, 0.96f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w;
    auto level = w.FreshTemplate();
    ASSERT_TRUE(level);
    GameObject& root = *level->Root();
    Child(root, "Tree")->transform().LocalPosition(c.tree);
    const float share = ReachableShare(root, *Child(root, "Cloud"), Rules());
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }
}

TEST(LevelContentCheck, FaultsNameTheFileThePartAndTheField) {
  struct Case {
    const char* what;
    void (*breakIt)(GameObject&);
    const char* name;  // the name its place in the list gives it
    const char* expected;
  } cases[] = {
      {"a part that cannot be rubbed clean",
       [](GameObject& root) {
         Child(root, "Tree")->transform().LocalPosition({-2.4f, 3, 0});
       },
       "Level 1",
       "test_level.json: 'Cloud' (SCR_Erase): a stroke that keeps clear of the parts that must "
       "stay rubs "
       "only"},
      {"the half-threshold level tolerates what the others do not",
       [](GameObject& root) {
         Child(root, "Tree")->transform().LocalPosition({-2, 3, 0});
         root.GetComponent<SCR_Level>()->level = "Level 12";
       },
       "Level 12", nullptr},
      {"a question too long for two lines",
       [](GameObject& root) {
         root.GetComponent<SCR_Level>()->question =
             "Where could the sun be hiding on this grey and cloudy afternoon in the garden?";
       },
       "Level 1", "(SCR_Level): question \"Where could the sun be hiding"},
      // The cloud's cover is 2 x 2 units, 200 px square at the reference.
      {"a target too small to find",
       [](GameObject& root) {
         Child(root, "Cloud")->transform().LocalScale({0.55f, 0.8f, 1});
       },
       "Level 1",
       "test_level.json: 'Cloud' (SCR_Erase): its cover shows 110 x 160 px at the reference; a "
       "target needs at least 120 x 120"},
      // The tree's apple, given a picture as big as the cloud's cover and drawn beneath it,
      // 0.9 of the cover's 2 units up and to the right: most of it sits past the cover.
      {"a reward mostly in view before the cover is rubbed",
       [](GameObject& root) {
         PutBeneathCloud(root, {0.9f, 0.9f, 0});
       },
       "Level 1",
       "of 'Apple' beneath it shows before it is rubbed; its cover must hide more than 50 %"},
      // A quarter of it out: a fair clue, not a fault.
      {"a reward with an edge peeking out",
       [](GameObject& root) {
         PutBeneathCloud(root, {0.5f, 0, 0});
       },
       "Level 1", nullptr},
      {"no question", [](GameObject& root) { root.GetComponent<SCR_Level>()->question.clear(); },
       "Level 1", "(SCR_Level): question is empty"},
      {"a name out of step with the list", [](GameObject&) {}, "Level 2",
       "(SCR_Level): level is \"Level 1\"; its place in the list makes it \"Level 2\""},
      {"a cover without its brush",
       [](GameObject& root) {
         Child(root, "Rug")->GetComponent<SCR_ScratchCardManager>()->EraseTexture = nullptr;
       },
       "Level 1", "'Rug' (SCR_ScratchCardManager): EraseTexture names no brush"},
      {"a hint without its picture",
       [](GameObject& root) {
         Child(root, "Cloud")
             ->transform()
             .Find("Hint")
             ->gameObject()
             .GetComponent<SpriteRenderer>()
             ->SetSprite(nullptr);
       },
       "Level 1", "'Hint' (SpriteRenderer): sprite names no picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w;
    auto level = w.FreshTemplate();
    ASSERT_TRUE(level);
    c.breakIt(*level->Root());
    auto problems = CheckLevelContent(*level->Root(), "test_level.json", c.name, Rules());
    if (c.expected)
      EXPECT_TRUE(Mentions(problems, c.expected)) << Joined(problems);
    else
      EXPECT_EQ(problems, std::vector<std::string>{});
  }
}

}  // namespace
