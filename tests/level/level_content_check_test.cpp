// The shipped levels' rules on the test level: a part to erase must be rubbable without the
// marker touching a part that must stay and must hide its reward, the question must fit its
// box and ask for what the answer shows, the level's name must match its place in the list,
// and a run of levels must vary and rise in difficulty.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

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

// The hint's picture: 2 x 2 units, like a cover, opaque where the cover is.
std::shared_ptr<Sprite> Square(const GameObject& root) {
  return Child(root, "Cloud")
      ->transform()
      .Find("Hint")
      ->gameObject()
      .GetComponent<SpriteRenderer>()
      ->GetSprite();
}

// A new picture of the playing view, as big as a cover, centred at `at`, drawn at `order`.
SpriteRenderer& AddPicture(Template& level, const std::string& name, Vector3 at, int order) {
  GameObject& root = *level.Root();
  GameObject* go = level.CreateObject(name, root.GetComponent<SCR_Level>()->activeScreen.Get());
  go->transform().Position(at);
  auto* picture = go->AddComponent<SpriteRenderer>();
  picture->SetSprite(Square(root));
  picture->SortingOrder(order);
  return *picture;
}

// Gives the tree's "Apple" a cover-sized picture and puts it beneath the cloud, `offset` from
// its centre.
void PutBeneathCloud(GameObject& root, Vector3 offset) {
  GameObject& apple = *Child(root, "Apple");
  auto* picture = apple.GetComponent<SpriteRenderer>();
  if (!picture) picture = apple.AddComponent<SpriteRenderer>();
  picture->SetSprite(Square(root));
  picture->SortingOrder(-1);
  const Vector3 cloud = Child(root, "Cloud")->transform().Position();
  apple.transform().Position(cloud + offset);
}

// The test level with something beneath each of its covers, as a shipped level has.
std::shared_ptr<Template> SoundLevel(LevelWorld& w) {
  auto level = w.FreshTemplate();
  if (!level) return level;
  GameObject& root = *level->Root();
  AddPicture(*level, "Sun", Child(root, "Cloud")->transform().Position(), -1);
  AddPicture(*level, "Coin", Child(root, "Rug")->transform().Position(), -1);
  return level;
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
  auto level = SoundLevel(w);
  ASSERT_TRUE(level);
  const LevelFindings found = CheckLevelContent(*level->Root(), "test_level.json", "Level 1",
                                                Rules(), LevelDesign{"hidden", "sun", 1.0f});
  EXPECT_EQ(found.problems, std::vector<std::string>{});
  EXPECT_EQ(found.warnings, std::vector<std::string>{});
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
      // Its middle past the cover's edge: 60 % of it shows, though the cover's box does not
      // hold its centre.
      {"a reward pushed out from under its cover",
       [](GameObject& root) {
         PutBeneathCloud(root, {1.2f, 0, 0});
       },
       "Level 1",
       "test_level.json: 'Cloud' (SCR_Erase): 60 % of 'Apple' beneath it shows before it is "
       "rubbed"},
      {"a cover drawn see-through",
       [](GameObject& root) {
         Child(root, "Cloud")
             ->transform()
             .Find("SpriteCard")
             ->gameObject()
             .GetComponent<SpriteRenderer>()
             ->SetColor({1, 1, 1, 0.5f});
       },
       "Level 1",
       "'Cloud' (SCR_Erase): its cover is drawn at 50 % opacity (the colour of 'SpriteCard')"},
      {"a cover over the bare backdrop",
       [](GameObject& root) { Child(root, "Coin")->SetActive(false); }, "Level 1",
       "'Rug' (SCR_Erase): its cover hides nothing"},
      {"a part half a unit past the board's right edge",
       [](GameObject& root) {
         Child(root, "Rug")->transform().LocalPosition({4.5f, 3, 0});
         Child(root, "Coin")->transform().LocalPosition({4.5f, 3, 0});
       },
       "Level 1",
       "'Rug' (SCR_Erase): its cover reaches 50 px past the board's right edge; every part must "
       "lie on the board"},
      {"a part that must stay wholly off the board",
       [](GameObject& root) {
         Child(root, "Tree")->transform().LocalPosition({0, -9, 0});
       },
       "Level 1", "'Tree' (SCR_Normal): its cover lies off the board"},
      {"a hint ring beside its cover",
       [](GameObject& root) {
         Child(root, "Cloud")->transform().Find("Hint")->LocalPosition({1.5f, 0, 0});
       },
       "Level 1",
       "'Cloud' (SCR_Erase): its hint ring 'Hint' is centred 1.50, 0.00 units from the middle of "
       "its cover"},
      // Off by a tenth of the cover: still round it.
      {"a hint ring a little off centre",
       [](GameObject& root) {
         Child(root, "Cloud")->transform().Find("Hint")->LocalPosition({0.2f, -0.2f, 0});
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
    auto level = SoundLevel(w);
    ASSERT_TRUE(level);
    c.breakIt(*level->Root());
    auto problems = CheckLevelContent(*level->Root(), "test_level.json", c.name, Rules()).problems;
    if (c.expected)
      EXPECT_TRUE(Mentions(problems, c.expected)) << Joined(problems);
    else
      EXPECT_EQ(problems, std::vector<std::string>{});
  }
}

// Each question fits its box in every language: a translation too long is named with its
// language, one that fits or is missing (English is shown, measured as English) is not.
TEST(LevelContentCheck, TheQuestionIsMeasuredInEveryLanguage) {
  LevelWorld w;
  auto level = SoundLevel(w);
  ASSERT_TRUE(level);
  const std::string question = level->Root()->GetComponent<SCR_Level>()->question;
  auto catalogue = [&](const std::string& translation) {
    std::string error;
    auto parsed = platform::Catalogue::Parse(
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid \"" + question +
            "\"\nmsgstr \"" + translation + "\"\n",
        "test.po", error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : platform::Catalogue();
  };
  LevelCheckRules rules = Rules();
  rules.questionLanguages.emplace_back("es", catalogue("¿Dónde está el sol?"));
  rules.questionLanguages.emplace_back("it", catalogue(""));
  rules.questionLanguages.emplace_back(
      "fr", catalogue("Où le soleil a-t-il bien pu se cacher pendant ce long après-midi gris et "
                      "nuageux au fond du jardin ?"));
  const auto problems =
      CheckLevelContent(*level->Root(), "test_level.json", "Level 1", rules).problems;
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_TRUE(Mentions(problems, "(SCR_Level): question in fr \"Où le soleil")) << problems[0];
  EXPECT_TRUE(Mentions(problems, "its box holds 2 lines in 1000 x 200")) << problems[0];
}

// What shows of a reward is what nothing drawn above it hides: its cover, another cover, or a
// picture in front.
TEST(LevelContentCheck, WhatShowsOfARewardIsWhatNothingAboveItHides) {
  struct Case {
    const char* what;
    Vector3 offset;       // the apple from the cloud's middle
    bool pictureInFront;  // a picture drawn above the apple over the part the cloud misses
    float least, most;
  } cases[] = {
      {"under its cover", {0, 0, 0}, false, 0.0f, 0.01f},
      {"half past its cover", {1, 0, 0}, false, 0.45f, 0.55f},
      {"half past its cover, the rest behind a picture", {1, 0, 0}, true, 0.0f, 0.01f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w;
    auto level = SoundLevel(w);
    ASSERT_TRUE(level);
    GameObject& root = *level->Root();
    PutBeneathCloud(root, c.offset);
    if (c.pictureInFront)
      AddPicture(*level, "Bush", Child(root, "Cloud")->transform().Position() + Vector3{2, 0, 0},
                 3);
    const float share = ShowingShare(root, *Child(root, "Apple")->GetComponent<SpriteRenderer>());
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }
}

TEST(LevelContentCheck, WarningsPointAtWhatADesignerShouldLookAtAgain) {
  struct Case {
    const char* what;
    const char* question;
    const char* answer;
    void (*change)(Template&);
    const char* expected;  // null: no warning
    const char* trick = "hidden";
  } cases[] = {
      {"a question that asks for something else", "Find the key", "apple", nullptr,
       "'Test Level' (SCR_Level): question \"Find the key\" asks for 'key', but what the answer "
       "shows is \"apple\" (design.answer)"},
      {"a question that asks for the answer", "Find the apple", "red apple", nullptr, nullptr},
      {"plurals and little words", "Find three hidden apples", "apple", nullptr, nullptr},
      {"an irregular plural", "Where are the mice?", "mouse", nullptr, nullptr},
      {"a possessive", "Where is the giraffe's head?", "giraffe head", nullptr, nullptr},
      {"a word the answer's word is made of", "Find the glasses", "sunglasses", nullptr, nullptr},
      {"a question that names nothing to find", "Help the shirt dry", "sun", nullptr, nullptr},
      {"a question that names the find before it", "The apple fell. Where is it?", "apple", nullptr,
       nullptr},
      {"a chain asks last for the answer", "Find the remote, then the cartoon", "remote", nullptr,
       "asks for 'cartoon', but what the answer shows is \"remote\""},
      {"a word that means two things on purpose", "Find the bark", "woof", nullptr, nullptr,
       "double_meaning"},
      // The tree (a part that must stay, at (0, -3)) with a picture half over it.
      {"two objects half on each other", "Find the apple", "apple",
       [](Template& level) {
         AddPicture(level, "Vase", {1, -3, 0}, 2);
       },
       "'Tree' (SCR_Normal) and 'Vase' overlap on 50 % of the smaller"},
      {"a picture beneath a cover", "Find the apple", "apple",
       [](Template& level) {
         AddPicture(level, "Rock",
                    Child(*level.Root(), "Cloud")->transform().Position() + Vector3{0.4f, 0, 0},
                    -1);
       },
       nullptr},
      {"a decoy six times the size of the find", "Find the apple", "apple",
       [](Template& level) {
         Child(*level.Root(), "Tree")->transform().LocalScale({2.5f, 2.5f, 1});
       },
       "'Tree' (SCR_Normal): 6.2 times the area of the biggest part to erase"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w;
    auto level = SoundLevel(w);
    ASSERT_TRUE(level);
    level->Root()->GetComponent<SCR_Level>()->question = c.question;
    if (c.change) c.change(*level);
    const LevelFindings found = CheckLevelContent(*level->Root(), "test_level.json", "Level 1",
                                                  Rules(), LevelDesign{c.trick, c.answer, 1.0f});
    EXPECT_EQ(found.problems, std::vector<std::string>{});
    if (c.expected)
      EXPECT_TRUE(Mentions(found.warnings, c.expected)) << Joined(found.warnings);
    else
      EXPECT_EQ(found.warnings, std::vector<std::string>{});
  }
}

TEST(LevelContentCheck, DesignNotesAreReadAndTheirFaultsNamed) {
  struct Case {
    const char* json;
    bool present;
    const char* error;    // empty: none
    const char* problem;  // what the check then says of the notes (null: nothing)
  } cases[] = {
      {R"({"objects": []})", false, "", nullptr},
      {R"({"design": {"trick": "hidden", "answer": "key", "difficulty": 2.5}, "objects": []})",
       true, "", nullptr},
      {R"({"design": {"trick": "hidden", "answer": "key"}, "objects": []})", true, "",
       "design.difficulty: missing"},
      {R"({"design": {"trick": "hidden", "answer": "key", "difficulty": 12}, "objects": []})", true,
       "", "design.difficulty: 12.000000 is outside 0 to 10"},
      {R"({"design": {"answer": "key", "difficulty": 1}, "objects": []})", true, "",
       "design.trick: names no kind of trick"},
      {R"({"design": {"trick": "hidden", "answer": "key", "difficulty": "hard"}})", false,
       "level.json: field 'design.difficulty': expected a number", nullptr},
      {R"({"design": ["hidden"]})", false, "level.json: field 'design': expected an object",
       nullptr},
      {R"({"design": )", false, "level.json: malformed JSON", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    const std::optional<LevelDesign> design = ReadLevelDesign(c.json, "level.json", error);
    EXPECT_EQ(design.has_value(), c.present);
    EXPECT_EQ(error, c.error);
    if (!design) continue;
    LevelWorld w;
    auto level = SoundLevel(w);
    ASSERT_TRUE(level);
    level->Root()->GetComponent<SCR_Level>()->question = "Find the key";
    const auto problems =
        CheckLevelContent(*level->Root(), "level.json", "Level 1", Rules(), design).problems;
    if (c.problem)
      EXPECT_TRUE(Mentions(problems, c.problem)) << Joined(problems);
    else
      EXPECT_EQ(problems, std::vector<std::string>{});
  }
}

// Levels in play order, each a trick, a cover over a reward and a difficulty.
std::vector<LevelSummary> LevelRun(
    const std::vector<std::tuple<const char*, const char*, float>>& run) {
  std::vector<LevelSummary> levels;
  for (const auto& [trick, pair, difficulty] : run) {
    LevelSummary level;
    level.file = "level_" + std::to_string(levels.size() + 1) + ".json";
    level.design = LevelDesign{trick, "thing", difficulty};
    const std::string cover = pair, reward = cover.substr(cover.find('/') + 1);
    level.coverRewards.insert({cover.substr(0, cover.find('/')), reward});
    levels.push_back(level);
  }
  return levels;
}

TEST(LevelContentCheck, ARunOfLevelsVariesAndRisesGently) {
  struct Case {
    const char* what;
    std::vector<std::tuple<const char*, const char*, float>> run;
    int easyLevels;
    const char* problem;  // null: none
    const char* warning;  // null: none
  } cases[] = {
      {"varied and rising",
       {{"hidden", "rug/key", 1}, {"help", "mud/bone", 2}, {"hidden", "rug/key", 3}},
       10,
       nullptr,
       nullptr},
      {"the same trick twice in a row",
       {{"hidden", "rug/key", 1}, {"hidden", "mud/bone", 2}},
       10,
       "level_2.json: design.trick: \"hidden\" again, as in the level before (level_1.json)",
       nullptr},
      {"the same cover over the same reward twice in a row",
       {{"hidden", "rug/key", 1}, {"help", "rug/key", 2}},
       10,
       "level_2.json: the rug over the key again, as in the level before (level_1.json)",
       nullptr},
      {"a hard level among the first ten",
       {{"hidden", "rug/key", 1}, {"help", "mud/bone", 5}, {"hidden", "sand/chest", 4}},
       10,
       nullptr,
       "level_2.json: design.difficulty: 5.0 in level 2; the first 10 must be easy (at most 4.5)"},
      {"a level far harder than both its neighbours",
       {{"hidden", "rug/key", 3}, {"help", "mud/bone", 7}, {"hidden", "sand/chest", 4}},
       0,
       nullptr,
       "level_2.json: design.difficulty: 7.0 against 4.0 beside it"},
      {"a last level far harder than the one before",
       {{"hidden", "rug/key", 3}, {"help", "mud/bone", 6}},
       0,
       nullptr,
       "level_2.json: design.difficulty: 6.0 against 3.0 beside it"},
      {"a step up that the next level keeps",
       {{"hidden", "rug/key", 2}, {"help", "mud/bone", 6}, {"hidden", "sand/chest", 6}},
       0,
       nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelCheckRules rules;
    rules.easyLevels = c.easyLevels;
    const LevelFindings found = CheckLevelOrder(LevelRun(c.run), rules);
    if (c.problem)
      EXPECT_TRUE(Mentions(found.problems, c.problem)) << Joined(found.problems);
    else
      EXPECT_EQ(found.problems, std::vector<std::string>{});
    if (c.warning)
      EXPECT_TRUE(Mentions(found.warnings, c.warning)) << Joined(found.warnings);
    else
      EXPECT_EQ(found.warnings, std::vector<std::string>{});
  }
}

// A set of levels whose order should rise, window by window (of three here): each level a
// trick of its own beside its neighbours' and a cover over a reward of its own.
TEST(LevelContentCheck, ASetOfLevelsRisesWindowByWindow) {
  struct Case {
    const char* what;
    std::vector<float> scores;
    const char* warning;  // null: none
  } cases[] = {
      {"rising, with breathers", {1, 2, 1.5, 2.5, 3, 2.5, 3.5, 4, 3.5, 5, 5.5, 5}, nullptr},
      {"a run of easy levels after harder ones, told once at its deepest",
       {1, 2, 2, 3, 3, 3, 1, 1, 1, 4, 4, 4},
       "level_7.json to level_9.json: design.difficulty averages 1.0, 2.0 below the 3 before"},
      {"flat from first to last",
       {3, 3.2, 3, 3.1, 3, 3.2, 3, 3.1, 3, 3.2, 3, 3.1},
       "the last 3 levels average 3.1, the first 3 3.1; the set should rise by at least 1.5"},
      {"too short a set to measure", {3, 3, 3, 3, 3}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LevelSummary> levels;
    for (float score : c.scores) {
      LevelSummary level;
      const std::string n = std::to_string(levels.size() + 1);
      level.file = "level_" + n + ".json";
      level.design = LevelDesign{levels.size() % 2 ? "help" : "hidden", "thing", score};
      level.coverRewards.insert({"cover " + n, "reward " + n});
      levels.push_back(level);
    }
    LevelCheckRules rules;
    rules.easyLevels = 0;
    rules.trendWindow = 3;
    const LevelFindings found = CheckLevelOrder(levels, rules);
    EXPECT_EQ(found.problems, std::vector<std::string>{});
    if (c.warning) {
      ASSERT_EQ(found.warnings.size(), 1u) << Joined(found.warnings);
      EXPECT_TRUE(Mentions(found.warnings, c.warning)) << Joined(found.warnings);
    } else {
      EXPECT_EQ(found.warnings, std::vector<std::string>{});
    }
  }
}

}  // namespace
