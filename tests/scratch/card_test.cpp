// The scratch card with its meter and manager, on real surfaces.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "scratch_fixture.h"

using namespace platform;
using scratch_test::ScratchWorld;
using Type = SCR_ScratchCardManager::ScratchCardRenderType;

namespace {

// Compares x and y separately. The default tolerance is a twentieth of a picture pixel.
void ExpectNear(Vector2 a, Vector2 b, float tol = 0.05f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// The picture has 100 pixels to a world unit, so 512 by 256 covers 5.12 by 2.56. The point (1,
// 0.5) lies 100 and 50 pixels from the centre (256, 128), which gives (356, 178).
TEST(ScratchCardMapping, OrthographicSpriteMapsWorldPointsToPicturePixels) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  EXPECT_EQ(s.card->ImageSize(), (Vector2{512, 256}));
  ExpectNear(s.card->BoundsSize(), {5.12f, 2.56f}, 1e-4f);
  ExpectNear(s.card->GetScratchPosition(s.ScreenOf({1.0f, 0.5f, 0})), {356, 178});
  ExpectNear(s.card->GetScratchPosition(s.ScreenOf({0, 0, 0})), {256, 128});
  EXPECT_EQ(s.card->MaskTarget->Width(), 512);
}

TEST(ScratchCardMapping, CentreMapsToThePictureCentreInEveryCameraMode) {
  struct Case {
    const char* what;
    Type type;
    bool perspective;
    Vector3 euler;
  } cases[] = {
      {"orthographic mesh", Type::MeshRenderer, false, {}},
      {"perspective tilted mesh", Type::MeshRenderer, true, {-30, 0, 0}},
      {"perspective sprite", Type::SpriteRenderer, true, {}},
      {"overlay image", Type::CanvasRenderer, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchWorld s;
    s.camera->orthographic = !c.perspective;
    // The overlay image is placed in screen pixels, so its centre (540, 960) serves directly as
    // the screen point, while the other surfaces go through the camera.
    Vector3 at = c.type == Type::CanvasRenderer ? Vector3{540, 960, 0} : Vector3{0, 0, 0};
    s.Build(c.type, at, c.euler);
    s.world.Step();
    Vector2 screen = c.type == Type::CanvasRenderer ? Vector2{540, 960} : s.ScreenOf({0, 0, 0});
    ExpectNear(s.card->GetScratchPosition(screen), {256, 128}, 0.5f);
  }
}

TEST(ScratchCardMapping, PerspectiveRayThatMissesThePlaneMapsToTheLowerLeftCorner) {
  ScratchWorld s;
  s.camera->orthographic = false;
  s.Build(Type::MeshRenderer, {0, 0, 0}, {-90, 0, 0});  // the plane lies along the view
  s.world.Step();
  // Compared exactly, because a missed plane gives a fixed result and not a computed one. Callers
  // cannot tell it from a real hit on the corner.
  EXPECT_EQ(s.card->GetScratchPosition({540, 1900}), (Vector2{0, 0}));
}

// Fills the mask between the card's start-up and its first frame step.
class FillOnStart : public Behaviour {
 public:
  Ref<SCR_ScratchCard> card;
  void Start() override { card->FillInstantly(); }
};

TEST(ScratchCard, FillBeforeTheFirstFrameStepIsWipedByIt) {
  ScratchWorld s;
  // One above the card's order makes its Start run after the card's.
  ComponentRegistry::Global().Register<FillOnStart>("FillOnStartForTest", kScratchCardOrder + 1);
  s.Build(Type::SpriteRenderer);
  s.world.engine.CreateObject("filler")->AddComponent<FillOnStart>()->card = s.card;
  s.world.Step();
  EXPECT_EQ(s.Mask(10, 10), 0) << "the first frame always begins with a cleared mask";
  s.card->FillInstantly();
  EXPECT_EQ(s.Mask(10, 10), 255) << "a fill after the first step stays";
}

TEST(ScratchCard, FrameStepRunsOncePerFrame) {
  ScratchWorld s;
  // At alpha 100 a stamp adds 100 to the mask, so the value counts the stamps: 100 after one, 200
  // after two. An opaque brush would reach 255 at once and hide a second stamp.
  s.brush = scratch_test::Solid(64, 64, Color32(255, 255, 255, 100));
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  // A held mouse stamps once per frame however often the step is called.
  s.world.input.PointerDown(s.ScreenOf({0, 0, 0}) + Vector2{10, -20});
  s.world.Step();
  EXPECT_EQ(s.Mask(256, 128), 100);
  // These calls fall in a frame whose step has already run, so they must not stamp again; the next
  // world step may.
  s.card->Update();
  s.card->Update();
  EXPECT_EQ(s.Mask(256, 128), 100);
  s.world.Step();
  EXPECT_EQ(s.Mask(256, 128), 200);
}

TEST(ScratchCard, HoleOutsideThePictureStillSetsTheFlag) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  s.world.Step();
  EXPECT_FALSE(s.card->IsScratched());
  // Far outside the 512 by 256 picture, so no texel changes. The flag records that a scratch was
  // asked for, not that the mask differs.
  s.card->ScratchHole({5000, 5000});
  EXPECT_TRUE(s.card->IsScratched());
  EXPECT_EQ(s.Mask(511, 255), 0);
}

TEST(ScratchCard, ModeChangesOnlyTheBlendOperation) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  s.card->ScratchHole({256, 128});
  s.card->Mode(SCR_ScratchCard::ScratchMode::Restore);
  EXPECT_EQ(s.card->Eraser->GetInt("_BlendOpValue"), 2);
  EXPECT_EQ(s.Mask(256, 128), 255) << "the mask keeps its content";
  // The same dab now takes the mask from 255 back to 0, using the same brush and position.
  s.card->ScratchHole({256, 128});
  EXPECT_EQ(s.Mask(256, 128), 0);
}

TEST(ScratchCard, CopyOfTheMaskAndSetScratchTextureRoundTrip) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  s.card->ScratchHole({100, 100});
  auto copy = s.card->GetScratchTexture();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetPixel32(100, 100).r, 255);
  // Clears the mask but not the copy: the dab at (100, 100) comes back when the copy is set below.
  s.card->ClearInstantly();

  // A stroke in progress is lost when the card starts over.
  s.world.input.PointerDown(s.ScreenOf({0, 0, 0}));
  s.world.Step();
  EXPECT_TRUE(s.card->IsScratching());
  s.card->SetScratchTexture(copy);
  EXPECT_FALSE(s.card->IsScratching());
  EXPECT_EQ(s.Mask(100, 100), 255);
  EXPECT_EQ(s.Mask(400, 200), 0);
}

TEST(ScratchCard, PictureWithoutSizeIsHarmless) {
  ScratchWorld s;
  s.picture = scratch_test::Solid(0, 0, Color32());
  s.Build(Type::SpriteRenderer);
  s.world.input.PointerDown({540, 960});
  s.world.Step(3);
  // No mask is made for a picture of size zero, so each call below has to cope with a null
  // MaskTarget.
  EXPECT_EQ(s.card->MaskTarget, nullptr);
  s.card->FillInstantly();
  s.card->ScratchLine({0, 0}, {100, 100});
  EXPECT_EQ(s.card->GetScratchTexture(), nullptr);
}

// The game screen switches the card's input on at the press and off at the lift in its
// own frame step, at the default execution order.
class FakeGameScreen : public Behaviour {
 public:
  Ref<SCR_ScratchCard> card;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) card->InputEnabled = true;
    if (Input::GetMouseButtonUp(0)) card->InputEnabled = false;
  }
};

TEST(ScratchCard, StrokeEndsAtTheLiftAndTheNextStrokeStartsClean) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.card->InputEnabled = false;
  s.world.engine.CreateObject("screen")->AddComponent<FakeGameScreen>()->card = s.card;
  s.world.Step();

  std::vector<std::string> events;
  auto track = [&] {
    // The handlers stay subscribed for the whole test, so clearing events between strokes is
    // enough to separate them.
    s.card->Tracker()->OnScratchHole.Subscribe([&](Vector2) { events.push_back("hole"); });
    s.card->Tracker()->OnScratchLine.Subscribe([&](Vector2 a, Vector2 b) {
      events.push_back("line " + std::to_string(int(a.x)) + ">" + std::to_string(int(b.x)));
    });
  };
  track();
  // First stroke: press, rub right, lift.
  Vector2 origin = s.ScreenOf({-1, 0, 0}) + Vector2{10, -20};
  s.world.input.PointerDown(origin);
  s.world.Step();
  s.world.input.PointerMove(origin + Vector2{50, 0});
  s.world.Step();
  s.world.input.PointerMove(origin + Vector2{100, 0});
  s.world.Step();
  s.world.input.PointerUp();
  s.world.Step();
  // A copy, because events is cleared before the second stroke.
  auto stroke = events;
  ASSERT_FALSE(stroke.empty());
  EXPECT_EQ(stroke.front(), "hole");
  EXPECT_FALSE(s.card->IsScratching()) << "the lift ended the stroke";

  // Nothing is stamped while the finger is up.
  auto before = s.card->GetScratchTexture();
  events.clear();
  s.world.Step(3);
  EXPECT_TRUE(events.empty());
  auto after = s.card->GetScratchTexture();
  EXPECT_TRUE(
      std::equal(before->Pixels32().begin(), before->Pixels32().end(), after->Pixels32().begin()));

  // The next stroke begins with a dab of its own, not a line from the last stroke.
  Vector2 elsewhere = s.ScreenOf({1.5f, 0.5f, 0}) + Vector2{10, -20};
  s.world.input.PointerDown(elsewhere);
  s.world.Step();
  s.world.input.PointerMove(elsewhere + Vector2{20, 0});
  s.world.Step();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "hole");
  // 1.5 units is 150 pixels right of the centre at 256, hence 406. The (10, -20) added to the
  // pointer does not show in the result.
  EXPECT_THAT(events[1], ::testing::StartsWith("line 406>"));
}

// --- the meter ---------------------------------------------------------------------------

class Meter : public ::testing::Test {
 protected:
  // The first step wipes the mask, so it is taken here, before a test draws anything.
  void SetUp() override {
    s.Build(Type::SpriteRenderer);
    s.world.Step();
    s.progress->OnProgress.Subscribe([this](float p) { reports.push_back("progress " + Fmt(p)); });
    s.progress->OnCompleted.Subscribe(
        [this](float p) { reports.push_back("completed " + Fmt(p)); });
  }
  // Turns the progress into a whole number from 0 to 255, rounded to the nearest, so reports
  // compare as text: 0.5 gives 127.5 and prints as 128.
  static std::string Fmt(float p) {
    return std::to_string(static_cast<int>(std::floor(p * 255 + 0.5f)));
  }
  // Empties the list before stepping, so the result holds the reports of one frame, in the order
  // they were sent.
  std::vector<std::string> Frame() {
    reports.clear();
    s.world.Step();
    return reports;
  }
  ScratchWorld s;
  std::vector<std::string> reports;
};

TEST_F(Meter, FillGivesOneAndCompletesOnceThenStaysQuiet) {
  s.card->FillInstantly();
  EXPECT_THAT(Frame(), ::testing::ElementsAre("progress 255", "completed 255"));
  s.card->ClearInstantly();
  EXPECT_TRUE(Frame().empty()) << "complete: nothing is measured";
  s.progress->UpdateProgress();
  EXPECT_TRUE(reports.empty()) << "a measurement by hand while complete reads nothing";
  // Ends the completed state, after which a new hole is measured again.
  s.progress->ResetProgress();
  s.card->ScratchHole({256, 128});
  auto after = Frame();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0], "progress 0");
}

TEST_F(Meter, OneTexelShortIsNotComplete) {
  s.card->FillInstantly();
  // One texel of 131072 is one level short. A plain average would still round to 255 in Fmt, so
  // the meter has to report a visibly lower value.
  s.card->MaskTarget->SetPixel32(3, 3, Color32(254, 254, 254, 254));
  auto r = Frame();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_THAT(r[0], ::testing::StartsWith("progress 25"));
  EXPECT_NE(r[0], "progress 255");
  EXPECT_LT(s.progress->GetProgress(), 1.0f);
}

TEST_F(Meter, RestoreModeRearmsAndCompletesAtZero) {
  s.card->FillInstantly();
  Frame();
  // Changing the mode after completion makes the meter measure again and moves its goal from a
  // full mask to an empty one.
  s.card->Mode(SCR_ScratchCard::ScratchMode::Restore);
  s.card->ClearInstantly();
  EXPECT_THAT(Frame(), ::testing::ElementsAre("progress 0", "completed 0"));
}

// Fills the mask once, late in a frame: after the card's frame step.
class LateFiller : public Behaviour {
 public:
  Ref<SCR_ScratchCard> card;
  void LateUpdate() override {
    if (SCR_ScratchCard* c = card.Get()) c->FillInstantly();
    // Dropping the reference limits the fill to one frame; afterwards Get returns null and nothing
    // happens.
    card = nullptr;
  }
};

TEST_F(Meter, AFillAfterTheCardsStepIsMeasuredAtItsNextStep) {
  s.world.engine.CreateObject("late")->AddComponent<LateFiller>()->card = s.card;
  EXPECT_TRUE(Frame().empty()) << "filled after this frame's step";
  EXPECT_THAT(Frame(), ::testing::ElementsAre("progress 255", "completed 255"));
}

TEST_F(Meter, AChangeMadeByAProgressHandlerIsNotMeasuredAgain) {
  // As a part that falls short restores its picture from its progress handler.
  int restores = 0;
  // The handler changes the mask while its own measurement is being reported. If that asked for
  // another measurement, the next frame would send a further report.
  s.progress->OnProgress.Subscribe([&](float p) {
    if (p > 0 && p < 1) {
      ++restores;
      s.card->ClearInstantly();
    }
  });
  s.card->ScratchHole({256, 128});
  auto first = Frame();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(Frame().empty()) << "the step that measured also cleared the flag";
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(restores, 1);
}

TEST(MeterWithoutSubscriber, FollowsTheMaskButNeverCompletes) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  int completed = 0;
  s.card->FillInstantly();
  s.world.Step();
  EXPECT_FLOAT_EQ(s.progress->GetProgress(), 1.0f);
  // Subscribes to completion alone, leaving OnProgress without a listener, which is the condition
  // under test.
  s.progress->OnCompleted.Subscribe([&](float) { ++completed; });
  // Sets the scratched flag, so the meter has a reason to measure in the next step.
  s.card->ScratchHole({1, 1});
  s.world.Step();
  EXPECT_EQ(completed, 0) << "without a progress subscriber there is no completion";
}

// --- the manager -------------------------------------------------------------------------

TEST(ScratchCardManager, ProgressShaderFollowsThePicturesAlpha) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    ScratchWorld s;
    s.hasAlpha = alpha;
    s.Build(Type::SpriteRenderer);
    s.world.Step();
    // The cut-off property exists only in the shader chosen for pictures with alpha, so its
    // presence tells which one was picked.
    EXPECT_EQ(s.card->Progress->HasProperty("_CutOff"), alpha);
    if (alpha) {
      EXPECT_FLOAT_EQ(s.card->Progress->GetFloat("_CutOff"), 0.33f);
      EXPECT_EQ(s.card->Progress->GetTexture("_SourceTex"), s.picture);
    }
  }
}

TEST(ScratchCardManager, ChosenSurfaceIsActiveAndDrawsThroughTheCardsMaterial) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  EXPECT_TRUE(s.manager->SpriteCard->ActiveSelf());
  EXPECT_FALSE(s.manager->MeshCard->ActiveSelf());
  EXPECT_FALSE(s.manager->ImageCard->ActiveSelf());
  EXPECT_EQ(&s.card->Surface->gameObject(), s.manager->SpriteCard.Get());
  auto* sprite = s.manager->SpriteCard->GetComponent<SpriteRenderer>();
  // The same material object, not an equal copy, so a mask set on the card's material reaches the
  // sprite.
  EXPECT_EQ(sprite->SharedMaterial(), s.card->ScratchSurface);
  s.world.Step();
  // Checked after a step, by which time the card has made its mask and bound it.
  EXPECT_EQ(s.card->ScratchSurface->GetTexture("_MaskTex"), s.card->MaskTarget);
  EXPECT_EQ(s.card->MainCamera.Get(), s.camera) << "the scene's main camera filled in";
}

TEST(ScratchCardManager, WithoutACardNothingIsConfigured) {
  rubout_test::TestWorld world;
  RegisterScratchTypes(ComponentRegistry::Global());
  world.engine.CreateObject("m")->AddComponent<SCR_ScratchCardManager>();
  EXPECT_TRUE(world.log->Contains("ScratchCard is null!"));
}

TEST(ScratchCardManager, WiderBrushMakesTheNextDabWider) {
  ScratchWorld s;
  s.Build(Type::SpriteRenderer);
  s.world.Step();
  s.card->ScratchHole({100, 128});
  // A 64 wide brush reaches 32 pixels to either side, so 33 left of the first dab is empty. At 128
  // wide the reach is 64: 63 away is filled and 65 is not.
  s.manager->SetEraseTexture(scratch_test::Solid(128, 64, Color32(255, 255, 255, 255)));
  s.card->ScratchHole({400, 128});
  EXPECT_EQ(s.Mask(100 - 33, 128), 0) << "the first dab stays 64 wide";
  EXPECT_EQ(s.Mask(400 - 63, 128), 255);
  EXPECT_EQ(s.Mask(400 + 63, 128), 255);
  EXPECT_EQ(s.Mask(400 + 65, 128), 0);
}

}  // namespace
