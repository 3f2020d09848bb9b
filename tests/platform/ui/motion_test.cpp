// Interface motion: popups grow in, counters pulse, controls shrink while pressed, and each
// ends exactly in its rest state; canvas groups fade what is below them.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/motion.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// The cast drops part of a frame, so the two added frames cover that loss as well as the spare:
// 0.5 s gives 30 + 2 = 32 frames.
class Motion : public rubout_test::UiTest {
 protected:
  // Frames of the fixed 1/60 s clock that cover a motion of `seconds`, with one to spare.
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60) + 2; }
};

}  // namespace

TEST_F(Motion, PopupGrowsInWithAnOvershootAndEndsWholeAndOpaque) {
  RectTransform& popup = Box("Popup", 0, 0, 400, 400);
  RectTransform& card = Box("Card", 100, 100, 200, 200, &popup);
  card.LocalScale({2, 2, 1});  // a rest scale other than 1 is the one it returns to
  // Hidden before PopIn is added, so that the first showing happens inside the loop, where the
  // start pose can be checked.
  popup.gameObject().SetActive(false);
  auto* group = popup.gameObject().AddComponent<CanvasGroup>();
  auto* pop = popup.gameObject().AddComponent<PopIn>();
  // The scale motion goes to the card while the fade goes to the group on the popup itself.
  pop->target = &card;
  world.Step();

  for (int round = 0; round < 2; ++round) {  // shown twice: the second grows the same way
    SCOPED_TRACE(round);
    popup.gameObject().SetActive(true);
    // Read before any step: the start pose has to be in place as soon as the popup is switched on,
    // or a frame could show it whole. The start is 0.8 of the rest scale, 0.8 · 2 = 1.6.
    EXPECT_FLOAT_EQ(card.LocalScale().x, 1.6f);
    EXPECT_EQ(group->alpha, 0.0f);
    float peak = 0;
    for (int i = 0; i < FramesFor(pop->seconds); ++i) {
      world.Step();
      peak = std::max(peak, card.LocalScale().x);
    }
    EXPECT_FALSE(pop->Playing());
    // The overshoot is bounded on both sides: past the rest scale of 2, but by less than 5 %.
    EXPECT_GT(peak, 2.0f);
    EXPECT_LT(peak, 2.1f);
    // Exact equality matters because the next showing starts from this scale; a small leftover
    // would add up from one round to the next.
    EXPECT_EQ(card.LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(group->alpha, 1.0f);
    popup.gameObject().SetActive(false);
  }
}

TEST_F(Motion, PopupHiddenMidwayIsBackAtRestAtOnce) {
  RectTransform& popup = Box("Popup", 0, 0, 400, 400);
  auto* group = popup.gameObject().AddComponent<CanvasGroup>();
  auto* pop = popup.gameObject().AddComponent<PopIn>();
  world.Step(2);  // shown from the start: it grows in at once
  ASSERT_TRUE(pop->Playing());
  // No step follows, so the rest scale and full alpha must be restored by the switching off
  // itself. Otherwise a popup hidden midway would keep a half-grown scale.
  popup.gameObject().SetActive(false);
  EXPECT_EQ(popup.LocalScale(), Vector3::One());
  EXPECT_EQ(group->alpha, 1.0f);
}

// With no target set, the scale that moves is that of the object carrying PopIn. The second round
// depends on the flash having switched the object off, since only then does SetActive(true) show
// it anew.
TEST_F(Motion, AFlashGrowsInStaysThenGoesAndSwitchesItselfOffAtRest) {
  RectTransform& mark = Box("Mark", 0, 0, 100, 100);
  mark.LocalScale({1.5f, 1.5f, 1});
  mark.gameObject().SetActive(false);
  auto* group = mark.gameObject().AddComponent<CanvasGroup>();
  auto* flash = mark.gameObject().AddComponent<PopIn>();
  flash->hideAfterSeconds = 0.5f;
  world.Step();

  for (int round = 0; round < 2; ++round) {  // shown again, it flashes again
    SCOPED_TRACE(round);
    mark.gameObject().SetActive(true);
    world.Step(FramesFor(flash->seconds));
    EXPECT_TRUE(mark.gameObject().ActiveSelf()) << "staying";
    EXPECT_EQ(group->alpha, 1.0f);
    // For 0.5 s this is 32 - 4 = 28 frames. The waits before and after each carry up to two frames
    // of slack, so the three together run at most two frames past twice flash->seconds plus the
    // half second.
    world.Step(FramesFor(flash->hideAfterSeconds) - 4);
    world.Step(FramesFor(flash->seconds));
    EXPECT_FALSE(mark.gameObject().ActiveSelf()) << "gone";
    EXPECT_EQ(mark.LocalScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(group->alpha, 1.0f);
  }
}

TEST_F(Motion, CounterPulsesWhenItsTextChangesAndEndsWhereItBegan) {
  RectTransform& counter = Box("Counter", 0, 0, 200, 80);
  counter.LocalScale({0.5f, 0.5f, 1});
  auto* label = Box("Label", 0, 0, 200, 80, &counter).gameObject().AddComponent<Text>();
  label->SetText("0");
  auto* pulse = counter.gameObject().AddComponent<Pulse>();
  pulse->watchedText = label;
  // The text changes after it is being watched but before the first frame, so the pulse must take
  // its starting text from the first frame, not from the moment watchedText is set.
  label->SetText("120");  // the amount the screen starts with: no pulse
  world.Step(3);
  EXPECT_FALSE(pulse->Playing());
  EXPECT_EQ(counter.LocalScale(), Vector3(0.5f, 0.5f, 1));

  label->SetText("170");
  world.Step(FramesFor(pulse->seconds) / 2);
  EXPECT_TRUE(pulse->Playing());
  // Rest is 0.5, so 0.55 means the counter is more than a tenth larger about halfway through.
  EXPECT_GT(counter.LocalScale().x, 0.55f);
  label->SetText("220");  // coins land again mid-pulse: it starts over from the rest scale
  float peak = 0;
  for (int i = 0; i < FramesFor(pulse->seconds); ++i) {
    world.Step();
    peak = std::max(peak, counter.LocalScale().x);
  }
  // A restart that took the current, enlarged scale as its base would peak well above 0.5 ·
  // peakScale. The tolerance allows for frames that fall beside the exact top of the curve.
  EXPECT_NEAR(peak, 0.5f * pulse->peakScale, 0.01f);
  EXPECT_FALSE(pulse->Playing());
  EXPECT_EQ(counter.LocalScale(), Vector3(0.5f, 0.5f, 1));

  label->SetText("270");
  world.Step(3);
  counter.gameObject().SetActive(false);  // switched off mid-pulse: back at rest at once
  EXPECT_EQ(counter.LocalScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(Motion, ARepeatingPulseBouncesWhileEnabledAndRestsWhenSwitchedOff) {
  RectTransform& badge = Box("Badge", 0, 0, 100, 100);
  auto* bounce = badge.gameObject().AddComponent<Pulse>();
  bounce->Enabled(false);  // as a template holds it until its badge is the current one
  bounce->peakScale = 1.1f;
  bounce->seconds = 0.2f;
  // The interval runs from one start to the next: 0.2 s of motion, then 0.3 s at rest.
  bounce->repeatSeconds = 0.5f;
  world.Step(3);
  EXPECT_EQ(badge.LocalScale(), Vector3::One());
  bounce->Enabled(true);
  int pulses = 0;
  bool wasUp = false;
  for (int i = 0; i < 95; ++i) {  // a little over 1.5 s: pulses at 0, 0.5, 1 and 1.5 s
    world.Step();
    const bool up = badge.LocalScale().x > 1.0f;
    // Counts the frames where the scale leaves rest. The badge must return to exactly 1 between
    // pulses, or two of them would count as one.
    if (up && !wasUp) ++pulses;
    wasUp = up;
  }
  EXPECT_EQ(pulses, 4);
  // After 95 frames, about 1.58 s, the fourth pulse is still running, so this also checks
  // switching off in mid-pulse.
  bounce->Enabled(false);
  EXPECT_EQ(badge.LocalScale(), Vector3::One());
  // 40 frames are about 0.67 s, longer than the repeat interval, so a pulse still being scheduled
  // would show.
  world.Step(40);
  EXPECT_EQ(badge.LocalScale(), Vector3::One()) << "no pulse while off";
}

TEST_F(Motion, ControlShrinksWhilePressedAndComesBackExactly) {
  struct Case {
    const char* what;
    float pressedScale;
  } cases[] = {{"shrinking button", 0.9f}, {"button that keeps its size", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& box = Box("Button", 100, 100, 100, 100);
    box.LocalScale({1.5f, 1.5f, 1});
    box.gameObject().AddComponent<Image>();
    auto* button = box.gameObject().AddComponent<Button>();
    button->pressedScale = c.pressedScale;
    world.Step();
    const int frames = static_cast<int>(Selectable::kPressSeconds * 60) + 2;

    Press({150, 150});
    world.Step(frames);
    // The pressed scale multiplies the rest scale instead of replacing it: 1.5 · 0.9 = 1.35, and
    // 1.5 · 1 leaves the size alone.
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.5f * c.pressedScale);
    Release();
    world.Step(frames);
    EXPECT_EQ(box.LocalScale(), Vector3(1.5f, 1.5f, 1));

    Press({150, 150});
    box.gameObject().SetActive(false);  // switched off while pressed
    EXPECT_EQ(box.LocalScale(), Vector3(1.5f, 1.5f, 1));
    // The pointer is still down although its button is gone; lifting it here keeps the press from
    // carrying over into the next case, whose button sits in the same place.
    world.input.PointerUp();
    world.Step();
    world.engine.Destroy(&box.gameObject());
    world.Step();
  }
}

TEST_F(Motion, CanvasGroupsFadeWhatIsBelowThemAndMultiply) {
  RectTransform& outer = Box("Outer", 0, 0, 400, 400);
  RectTransform& inner = Box("Inner", 0, 0, 400, 400, &outer);
  ImageBox("Faded twice", 0, 0, 100, 100, &inner).color = Color::Red();
  ImageBox("Faded once", 200, 0, 100, 100, &outer).color = Color::Red();
  // Lies within Outer's rectangle but is not its child: fading follows the hierarchy, not the area
  // covered.
  ImageBox("Outside", 0, 200, 100, 100).color = Color::Red();
  outer.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  world.Step();
  RenderTarget target(400, 400);
  Graphics::ClearRenderTarget(target, Color::Black());
  FrameContext frame{target, 400, 400, nullptr, &world.engine};
  renderer->DrawFrame(frame);
  struct Probe {
    const char* what;
    int x, y;
    // Over black, the red channel is 255 times the combined alpha: 0.5 · 0.5 gives about 64, and
    // 0.5 gives about 128.
    int red;
  } probes[] = {{"two groups of one half", 50, 50, 64},
                {"one group of one half", 250, 50, 128},
                {"no group", 50, 250, 255}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_NEAR(target.GetPixel32(p.x, p.y).r, p.red, 2);
  }
}
