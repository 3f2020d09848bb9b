// The level effects: the part animation and its event, the coin flight, and the small
// effect components of templates.
#include <gtest/gtest.h>

#include "level/fake_scratch.h"
#include "level/level_complete.h"
#include "level/object_complete.h"
#include "level/scratch_effect.h"
#include "level_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_mask.h"

using namespace platform;
using level_test::LevelWorld;

namespace {

// Both cases start the same completion animation; the flag given to PlayAnimCompletePart decides
// what the event in the clip does. With true the animator goes back to idle, with false it stays
// in the complete state.
TEST(LevelEffects, CompleteReturnsToIdleOnlyForAPartAmongOthers) {
  struct Case {
    bool completePart;
    const char* after;
  } cases[] = {{true, "idle"}, {false, "complete"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completePart);
    LevelWorld w;
    w.StartLevel();
    EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), "idle");
    w.effects->PlayAnimCompletePart(c.completePart);
    EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), "complete");
    // The event falls after the 20th frame and by the 40th. Checking on both sides of it shows
    // that the return to idle is tied to the event and not to the call itself.
    w.world.Step(20);
    EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), "complete") << "before the event";
    w.world.Step(20);
    EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), c.after);
  }
}

TEST(LevelEffects, EventWithoutAPartLeavesTheAnimatorAlone) {
  LevelWorld w;
  w.StartLevel();
  // The state is played straight on the animator, not through PlayAnimCompletePart, so no part
  // completion is pending when the event is called by hand. The event alone must not pull the
  // animator back to idle.
  w.effects->completeAnim->Play("complete");
  w.effects->EventAnim();
  EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), "complete");
}

TEST(LevelEffects, CoinsFlyForHalfASecondAtSpeedTwoThenGoBackHidden) {
  LevelWorld w;
  w.StartLevel();
  GameObject& coins = w.coinEffect->gameObject();
  EXPECT_FALSE(coins.ActiveSelf());
  const std::vector<Vector3> start = {{-1, -6, 0}, {1, -6, 0}};
  w.effects->PlayParticleComplete();
  EXPECT_TRUE(coins.ActiveSelf());
  EXPECT_EQ(w.coinEffect->startCoinPos, start);
  // The counter sits at the screen pixel (1040, 1880): world (5, 9.2).
  int frames = 0;
  // Coin 0 flies from x -1 to x 5. At speed 2 the flight takes 1 / 2 = 0.5 seconds, 30 frames at
  // 60 a second. The limit of 60 frames turns a coin that never arrives into a failed count below
  // instead of an endless loop.
  while (frames < 60 && w.coinEffect->coins[0]->Position().x < 5 - 1e-4f) {
    w.world.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2) << "about half a second of frames";
  EXPECT_NEAR(w.coinEffect->coins[1]->Position().y, 9.2f, 1e-3f);
  // Arrival and hiding take separate frames: the object stays active through this step, and the
  // next one hides it and puts the coins back at their start.
  w.world.Step();
  EXPECT_TRUE(coins.ActiveSelf()) << "they burst at the counter first";
  EXPECT_NEAR(w.coinEffect->coins[0]->Position().x, 5, 1e-3f);
  w.world.Step();
  EXPECT_FALSE(coins.ActiveSelf()) << "one frame after the burst";
  EXPECT_EQ(w.coinEffect->coins[0]->Position(), start[0]);
  EXPECT_EQ(w.coinEffect->coins[1]->Position(), start[1]);

  // A second completion flies them again from the start.
  w.effects->PlayParticleComplete();
  w.world.Step(5);
  EXPECT_TRUE(coins.ActiveSelf());
  EXPECT_GT(w.coinEffect->coins[0]->Position().x, -1);
}

TEST(LevelEffects, ScratchEffectDrawsOneLinePerPressAndNeverRepeatsAPoint) {
  LevelWorld w;
  GameObject* toy = w.world.engine.CreateObject("Toy");
  // The collider spans -2 to 2 on both axes, so a press at (4, 4) misses it and a press at the
  // origin hits.
  toy->AddComponent<BoxCollider2D>()->size = {4, 4};
  auto* effect = toy->AddComponent<ScratchEffect>();
  w.world.input.PointerDown(LevelWorld::Screen({4, 4}));  // beside the collider
  w.world.Step(2);
  w.world.input.PointerUp();
  w.world.Step();
  EXPECT_EQ(effect->lineCount, 0);
  w.world.input.PointerDown(LevelWorld::Screen({0, 0}));
  w.world.Step(3);  // held still: one point
  w.world.input.PointerMove(LevelWorld::Screen({1, 0}));
  w.world.Step();
  w.world.input.PointerMove(LevelWorld::Screen({0, 0}));  // already in the line
  w.world.Step();
  ASSERT_EQ(effect->lineCount, 1);
  ASSERT_EQ(effect->allLinePoints.size(), 1u);
  ASSERT_EQ(effect->allLinePoints[0].size(), 2u);
  EXPECT_NEAR(effect->allLinePoints[0][1].x, 1, 1e-4f);
  EXPECT_EQ(effect->allLinePoints[0][1].z, -8);
  EXPECT_EQ(effect->lineRenderers[0]->PositionCount(), 2);
  w.world.input.PointerUp();
  w.world.Step();
  // The new press begins at a point the first line already holds and is still accepted: a repeat
  // is refused within one line, not across lines.
  w.world.input.PointerDown(LevelWorld::Screen({0, 0}));
  w.world.Step();
  EXPECT_EQ(effect->lineCount, 2);
  ASSERT_EQ(effect->allLinePoints.size(), 2u);
  EXPECT_EQ(effect->allLinePoints[1].size(), 1u);
  EXPECT_EQ(effect->allLinePoints[0].size(), 2u) << "earlier lines stay";
}

TEST(LevelEffects, FakeScratchRevealsOnlyWhatATaggedColliderMasks) {
  struct Case {
    const char* tag;
    bool revealed;
  } cases[] = {{"Scratch", true}, {"Untagged", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    LevelWorld w;
    w.world.engine.CreateObject("Toy")->AddComponent<SCR_FakeScratch>();
    GameObject* card = w.world.engine.CreateObject("Card");
    card->Tag(c.tag);
    card->AddComponent<BoxCollider2D>()->size = {2, 2};
    auto* mask = card->AddComponent<SpriteMask>();
    // The mask starts off, so finding it on later is the work of the touch. The press at (0.5,
    // 0.5) lies inside the card's box, which spans -1 to 1, in both cases; what differs is the
    // tag.
    mask->Enabled(false);
    w.world.input.PointerDown(LevelWorld::Screen({0.5f, 0.5f}));
    w.world.Step();
    EXPECT_EQ(mask->Enabled(), c.revealed);
    EXPECT_TRUE(w.world.log->Contains("Card")) << "the touched object is named";
  }
}

TEST(LevelEffects, CompletionParticlesStopAtStartAndPlayOnTheirEvents) {
  struct Case {
    bool withEmoji;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.withEmoji);
    LevelWorld w;
    Template t;
    GameObject* root = t.CreateObject("Complete");
    auto* complete = root->AddComponent<SCR_LevelComplete>();
    complete->particle1 = t.CreateObject("Confetti1", root)->AddComponent<ParticleSystem>();
    complete->particle2 = t.CreateObject("Confetti2", root)->AddComponent<ParticleSystem>();
    if (c.withEmoji)
      complete->particleEmoji = t.CreateObject("Emoji", root)->AddComponent<ParticleSystem>();
    // From here on complete points to the component of the live copy, so the checks read the
    // copy's particles and not the template's.
    complete = w.world.engine.Instantiate(*root)->GetComponent<SCR_LevelComplete>();
    w.world.Step();
    EXPECT_FALSE(complete->particle1->IsPlaying()) << "stopped before the first frame";
    EXPECT_FALSE(complete->particle2->IsPlaying());
    complete->PlayParticleConfetti();
    EXPECT_TRUE(complete->particle1->IsPlaying());
    EXPECT_TRUE(complete->particle2->IsPlaying());
    // In the case without an emoji particleEmoji is unset and the call must get through all the
    // same; there, not crashing is the whole check.
    complete->PlayParticleEmoji();
    if (c.withEmoji) {
      EXPECT_TRUE(complete->particleEmoji->IsPlaying());
    }
  }
}

TEST(LevelEffects, ObjectCompleteActsAndBurstsWhenItFirstBecomesActive) {
  LevelWorld w;
  Template t;
  GameObject* root = t.CreateObject("Star");
  // An inactive root gives an inactive copy, so the first step must not set off the component.
  root->SetActive(false);
  auto* animator = root->AddComponent<Animator>();
  animator->states = {{"idle", w.Load<AnimationClip>("anim/idle.json"), 1.0f},
                      {"Action", w.Load<AnimationClip>("anim/complete.json"), 1.0f}};
  animator->defaultState = "idle";
  auto* particles = root->AddComponent<ParticleSystem>();
  // With playOnAwake off and idle as the default state, the burst and the Action state have to
  // come from SCR_ObjectComplete.
  particles->Main().playOnAwake = false;
  auto* object = root->AddComponent<SCR_ObjectComplete>();
  object->anim = animator;
  object->particle = particles;
  GameObject* star = w.world.engine.Instantiate(*root);
  w.world.Step();
  auto* copy = star->GetComponent<SCR_ObjectComplete>();
  EXPECT_FALSE(copy->particle->IsPlaying());
  star->SetActive(true);
  w.world.Step();
  EXPECT_EQ(copy->anim->CurrentStateName(), "Action");
  EXPECT_TRUE(copy->particle->IsPlaying());
}

}  // namespace
