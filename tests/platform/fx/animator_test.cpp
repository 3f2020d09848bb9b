// Animator: keyframes, states, events once per pass, data.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/scene_data.h"
#include "platform/fx/animation_events.h"
#include "platform/fx/animator.h"
#include "platform/fx/color_target.h"
#include "platform/fx/fx_types.h"
#include "support/test_world.h"

using namespace platform;

namespace {

/// Counts its animation events; "EventAnim" returns the animator to "idle" like
/// SCR_Effects does when asked to.
class Effects : public Behaviour {
 public:
  int events = 0;
  int ticks = 0;
  bool backToIdle = false;
  void EventAnim() {
    ++events;
    // Play is called from inside the event, while the animator is still in the middle of Advance,
    // so the animator has to cope with its current state being replaced there.
    if (backToIdle) GetComponent<Animator>()->Play("idle");
  }
  void Tick() { ++ticks; }
};

/// Dispatches by itself.
class Receiver : public Behaviour, public IAnimationEventReceiver {
 public:
  int calls = 0;
  // The result tells whether the name was handled. Returning false for other names is what lets
  // the animator go on to report an event that nobody takes.
  bool InvokeNamed(std::string_view name) override {
    if (name != "Ping") return false;
    ++calls;
    return true;
  }
};

class Tint : public Behaviour, public IColorTarget {
 public:
  // The type is written with its namespace because the member functions named Color hide it inside
  // this class.
  platform::Color value = platform::Color::White();
  platform::Color Color() const override { return value; }
  void Color(platform::Color c) override { value = c; }
};

int LinesWith(rubout_test::TestWorld& world, const std::string& text) {
  int n = 0;
  for (const std::string& line : world.log->Lines())
    n += line.find(text) != std::string::npos;
  return n;
}

std::shared_ptr<AnimationClip> Clip(float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->length = length;
  c->loop = loop;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // GoogleTest builds a new fixture for each test, but the event registry is reached through
    // static calls and outlives them. The static local runs the registration once, for the first
    // fixture made.
    static bool once = [] {
      AnimationEvents::Register<Effects>("EventAnim", &Effects::EventAnim);
      AnimationEvents::Register<Effects>("Tick", &Effects::Tick);
      return true;
    }();
    (void)once;
    go = world.engine.CreateObject("fx");
    effects = go->AddComponent<Effects>();
    animator = go->AddComponent<Animator>();
    auto idle = Clip(1, true);
    auto complete = Clip(1, false);
    complete->events.push_back({0.5f, "EventAnim"});
    auto move = Clip(2, false);
    // The empty path means the animator's own object. Over two seconds x goes 0, 2, 2 and y goes
    // 0, 4, 0, so a test can tell a blend from a held value.
    move->tracks.push_back({"",
                            AnimatedProperty::LocalPosition,
                            {{0, {0, 0, 0, 0}}, {1, {2, 4, 0, 0}}, {2, {2, 0, 0, 0}}}});
    // The order counts: the looping test reaches the idle clip as states[0].
    animator->states = {{"idle", idle, 1}, {"complete", complete, 1}, {"move", move, 1}};
  }

  rubout_test::TestWorld world;
  GameObject* go = nullptr;
  Effects* effects = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, KeyframesInterpolateAndHold) {
  animator->Play("move");
  animator->Advance(0.25f);
  EXPECT_NEAR(go->transform().LocalPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(go->transform().LocalPosition().y, 1.0f, 1e-5f);
  animator->Advance(1.25f);  // t = 1.5
  EXPECT_NEAR(go->transform().LocalPosition().y, 2.0f, 1e-5f);
  animator->Advance(5);  // past the end: holds the last key
  EXPECT_NEAR(go->transform().LocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(go->transform().LocalPosition().y, 0.0f, 1e-5f);
  // 6.5 s have been advanced on a 2 s clip, yet a clip that does not loop stops at 1 instead of
  // reaching 3.25.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, EventFiresOncePerPassAlsoWhenAFrameJumpsOverIt) {
  animator->Play("complete");
  // 0.375 and 0.125 add up to 0.5 without rounding, so the second step really does land on the
  // event.
  animator->Advance(0.375f);
  EXPECT_EQ(effects->events, 0);
  animator->Advance(0.125f);  // lands exactly on it
  EXPECT_EQ(effects->events, 1);
  animator->Advance(0.2f);
  animator->Advance(5);  // the clip ends; never again
  EXPECT_EQ(effects->events, 1);
  animator->Play("complete");
  animator->Advance(3);  // one big jump over it
  EXPECT_EQ(effects->events, 2);
}

TEST_F(AnimatorTest, LoopingEventFiresOnEveryPassEvenWhenPassesAreSkipped) {
  animator->states[0].clip->events.push_back({0.25f, "Tick"});
  // Added after the event at 0.25, so the clip's list is not in order of time.
  animator->states[0].clip->events.push_back({0.0f, "Tick"});
  animator->Play("idle");
  for (int i = 0; i < 7; ++i)
    animator->Advance(0.125f);  // most of one pass: 0 and 0.25
  EXPECT_EQ(effects->ticks, 2);
  // From 0.875 to 4.0 the clip passes 1, 1.25, 2, 2.25, 3 and 3.25, six events on top of the two
  // before. The one due at exactly 4.0 belongs to the next pass and waits for the next update;
  // otherwise it would fire twice or the count here would be 9.
  animator->Advance(3.125f);  // three more passes in one frame, ending at a pass start
  EXPECT_EQ(effects->ticks, 8);
  EXPECT_NEAR(animator->NormalizedTime(), 4.0f, 1e-4f);
  animator->Advance(0.125f);  // the new pass's event at 0
  EXPECT_EQ(effects->ticks, 9);
}

TEST_F(AnimatorTest, PlayReplacesTheCurrentStateAndAnEventCanReturnToIdle) {
  animator->Play("move");
  animator->Advance(0.5f);
  animator->Play("complete");
  EXPECT_EQ(animator->CurrentStateName(), "complete");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  animator->Advance(0.5f);
  EXPECT_EQ(effects->events, 1);
  // After 0.5 s "move" had brought x to 1. "complete" has no tracks, so the position stays where
  // it was left.
  EXPECT_NEAR(go->transform().LocalPosition().x, 1.0f, 1e-5f);  // "move" no longer drives it
  // PlayAnimCompletePart(true): the event returns to idle.
  effects->backToIdle = true;
  animator->Play("complete");
  animator->Advance(0.75f);
  EXPECT_EQ(effects->events, 2);
  EXPECT_EQ(animator->CurrentStateName(), "idle");
  animator->Play("nope");  // unknown: logged, nothing changes
  EXPECT_EQ(animator->CurrentStateName(), "idle");
  EXPECT_EQ(LinesWith(world, "no state 'nope'"), 1);
}

TEST_F(AnimatorTest, DisabledOrStoppedAnimatorDoesNotAdvanceAndSpeedScales) {
  animator->Play("move");
  // Frames are run through the world here, not through Advance, because it is the per-frame update
  // that being disabled has to hold back.
  animator->Enabled(false);
  world.Step(30);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  animator->Enabled(true);
  animator->Speed(2);
  world.frameSeconds = 0.25f;
  world.Step();
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);  // 0.5 s of a 2 s clip
}

TEST_F(AnimatorTest, ColourAlphaActiveAndChildTracks) {
  GameObject* child = world.engine.CreateObject("hint", &go->transform());
  Tint* tint = child->AddComponent<Tint>();
  auto clip = Clip(1, false);
  // The path names the child object. Alpha takes the first of the four values and leaves the other
  // channels alone, which is why red is still 1 below.
  clip->tracks.push_back({"hint", AnimatedProperty::Alpha, {{0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}}});
  clip->tracks.push_back(
      {"hint", AnimatedProperty::Active, {{0, {1, 0, 0, 0}}, {0.9f, {0, 0, 0, 0}}}});
  clip->tracks.push_back({"", AnimatedProperty::Color, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}});
  clip->tracks.push_back(
      {"", AnimatedProperty::LocalScale, {{0, {1, 1, 1, 0}}, {1, {3, 3, 1, 0}}}});
  // The colour track with the empty path needs a colour target on the animator's own object,
  // separate from the child's.
  Tint* own = go->AddComponent<Tint>();
  animator->states.push_back({"fade", clip, 1});
  animator->Play("fade");
  animator->Advance(0.5f);
  EXPECT_NEAR(tint->value.a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(tint->value.r, 1.0f);
  EXPECT_NEAR(own->value.r, 0.5f, 1e-5f);
  EXPECT_NEAR(own->value.b, 0.5f, 1e-5f);
  EXPECT_NEAR(go->transform().LocalScale().x, 2.0f, 1e-5f);
  EXPECT_TRUE(child->ActiveSelf());
  // Now at 0.95 s, past the key at 0.9 that switches the child off; at 0.5 s it still had to be
  // on.
  animator->Advance(0.45f);
  EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(AnimatorTest, ReceiverInterfaceAndUnknownEventWarnsOnce) {
  auto* receiver = go->AddComponent<Receiver>();
  auto clip = Clip(1, true);
  clip->events = {{0.1f, "Ping"}, {0.2f, "Nobody"}};
  animator->states.push_back({"ping", clip, 1});
  animator->Play("ping");
  // In 2.5 s of a 1 s loop, "Ping" comes up at 0.1, 1.1 and 2.1, hence three calls. "Nobody" also
  // comes up three times but may be logged only once.
  animator->Advance(2.5f);
  EXPECT_EQ(receiver->calls, 3);
  EXPECT_EQ(LinesWith(world, "no receiver for event 'Nobody'"), 1);
}

TEST_F(AnimatorTest, DescribedInDataWithAClipAsset) {
  std::string dir = ::testing::TempDir();
  {
    // The enclosing block ends the stream's life, so the file is flushed and closed before the
    // asset is loaded.
    std::ofstream f(dir + "/pop.anim.json");
    // The property is stored as a number, and 1 has to mean LocalScale: reordering
    // AnimatedProperty would change what existing clip files do.
    f << R"({"length": 1, "loop": false,
             "tracks": [{"path": "", "property": 1,
                         "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 1, "value": [2, 2, 1, 0]}]}],
             "events": [{"time": 1, "function": "EventAnim"}]})";
  }
  world.engine.Assets().ContentRoot(dir);
  // Both registrations come before loading: the first lets Assets read an AnimationClip, the
  // second lets the template find the type "Animator" by name.
  RegisterFxLoaders(world.engine.Assets());
  RegisterFxTypes(ComponentRegistry::Global());
  std::string error;
  auto clip = world.engine.Assets().Load<AnimationClip>("pop.anim.json", &error);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->tracks.size(), 1u);
  EXPECT_EQ(clip->tracks[0].property, AnimatedProperty::LocalScale);
  auto data = LoadTemplateJson(world.engine.Assets(), R"({"objects": [{"id": 1, "name": "pop",
      "components": [{"type": "Animator", "defaultState": "Action", "speed": 1,
                      "states": [{"name": "Action", "clip": "pop.anim.json", "speed": 2}]}]}]})",
                               "pop.json", error);
  ASSERT_TRUE(data) << error;
  GameObject* pop = world.engine.Instantiate(*data);
  auto* anim = pop->GetComponent<Animator>();
  EXPECT_EQ(anim->CurrentStateName(), "Action");  // the default state plays when enabled
  world.frameSeconds = 0.25f;
  // One frame of 0.25 s at state speed 2 reaches 0.5 s, halfway from scale 1 to scale 2.
  world.Step();
  EXPECT_NEAR(pop->transform().LocalScale().x, 1.5f, 1e-5f);  // state speed 2
  std::remove((dir + "/pop.anim.json").c_str());
}

}  // namespace
