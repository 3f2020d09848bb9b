// The mask painter: dab rectangles, lines of dabs, blend modes and fills.
#include "scratch/ScratchAsset/Core/scratch_card_renderer.h"

#include <gtest/gtest.h>

#include "platform/gpu/material.h"
#include "platform/gpu/shader.h"
#include "scratch/scratch_card.h"
#include "support/test_world.h"

using namespace platform;
using ScratchAsset::Core::SCR_ScratchCardRenderer;

namespace {

// The tests drive a renderer directly and read the result back from the card's mask target. Brush,
// quality and mask are all reached through the fixture's one card, so a test can swap the brush
// after its painter was made.
class Painter : public ::testing::Test {
 protected:
  void SetUp() override {
    card = world.engine.CreateObject("card")->AddComponent<SCR_ScratchCard>();
    SetBrush(64, 64, 255);
    card->ScratchSurface = std::make_shared<Material>(ShaderNames::ScratchMask);
    card->Progress = std::make_shared<Material>(ShaderNames::ScratchProgress);
  }
  // A white brush whose alpha gives its strength.
  void SetBrush(int w, int h, uint8_t value) {
    auto brush = std::make_shared<Texture>(w, h, true);
    brush->Fill(Color32(255, 255, 255, value));
    // An eraser that already exists is kept and only its texture is replaced, so settings such as
    // _BlendOpValue survive a change of brush.
    if (!card->Eraser) card->Eraser = std::make_shared<Material>(ShaderNames::ScratchBrush);
    card->Eraser->MainTexture(brush);
  }
  // Quality and image size must be set before CreateMaskTarget, since the mask's size comes from
  // both. A picture without size yields no target, and the clearing fill is skipped; otherwise the
  // painter starts on a mask of zeros.
  std::unique_ptr<SCR_ScratchCardRenderer> MakePainter(
      Vector2 image, SCR_ScratchCard::Quality q = SCR_ScratchCard::Quality::High) {
    card->MaskQuality = q;
    auto p = std::make_unique<SCR_ScratchCardRenderer>(*card);
    p->SetImageSize(image);
    p->CreateMaskTarget();
    if (card->MaskTarget) p->FillMaskWithColor(Color::Clear());
    return p;
  }
  // Reads the red channel only, and needs a mask target to exist.
  uint8_t Mask(int x, int y) const { return card->MaskTarget->GetPixel32(x, y).r; }

  rubout_test::TestWorld world;
  SCR_ScratchCard* card = nullptr;
};

TEST_F(Painter, DabCoversTheTexelsItsRectangleSays) {
  auto painter = MakePainter({512, 256});
  // The rectangle is in fractions of the picture. The 64 px brush reaches 32 px each way: 256 ± 32
  // over 512 gives 0.4375 and 0.5625, and 128 ± 32 over 256 gives 0.375 and 0.625.
  Rect r = painter->DabRect({256, 128});
  EXPECT_FLOAT_EQ(r.XMin(), 0.4375f);
  EXPECT_FLOAT_EQ(r.XMax(), 0.5625f);
  EXPECT_FLOAT_EQ(r.YMin(), 0.375f);
  EXPECT_FLOAT_EQ(r.YMax(), 0.625f);

  painter->ScratchHole({256, 128});
  EXPECT_TRUE(painter->IsScratched);
  // Texels 224..287 × 96..159 lie inside; their neighbours outside.
  struct Texel {
    int x, y;
    uint8_t expected;
  } texels[] = {{224, 96, 255}, {287, 159, 255}, {256, 128, 255}, {223, 96, 0},
                {288, 128, 0},  {256, 95, 0},    {256, 160, 0}};
  // The far edges are exclusive: 0.5625 × 512 = 288, so column 287 is painted and 288 is not.
  for (const auto& t : texels)
    EXPECT_EQ(Mask(t.x, t.y), t.expected) << t.x << "," << t.y;
}

TEST_F(Painter, MaskSizeFollowsTheQuality) {
  // High keeps the picture's size, Medium halves each side and Low quarters it. Both materials
  // have to receive the new target each time, or they would go on reading the previous painter's
  // mask.
  struct Case {
    SCR_ScratchCard::Quality quality;
    int width, height;
  } cases[] = {{SCR_ScratchCard::Quality::High, 512, 256},
               {SCR_ScratchCard::Quality::Medium, 256, 128},
               {SCR_ScratchCard::Quality::Low, 128, 64}};
  for (const auto& c : cases) {
    auto painter = MakePainter({512, 256}, c.quality);
    EXPECT_EQ(card->MaskTarget->Width(), c.width);
    EXPECT_EQ(card->MaskTarget->Height(), c.height);
    EXPECT_EQ(card->ScratchSurface->GetTexture("_MaskTex"), card->MaskTarget);
    EXPECT_EQ(card->Progress->GetTexture("_MainTex"), card->MaskTarget);
  }
}

TEST_F(Painter, AddSaturatesAndReverseSubtractClampsAtZero) {
  SetBrush(64, 64, 200);
  auto painter = MakePainter({512, 256});
  // 0 adds the brush to the mask: 200 after one dab, then 200 + 200 is held at 255.
  card->Eraser->SetInt("_BlendOpValue", 0);
  painter->ScratchHole({256, 128});
  EXPECT_EQ(Mask(256, 128), 200);
  painter->ScratchHole({256, 128});
  EXPECT_EQ(Mask(256, 128), 255) << "add saturates";
  // 2 takes the brush away from the mask: 255 - 200 = 55, then 55 - 200 falls below zero and gives
  // 0.
  card->Eraser->SetInt("_BlendOpValue", 2);
  painter->ScratchHole({256, 128});
  EXPECT_EQ(Mask(256, 128), 55);
  painter->ScratchHole({256, 128});
  EXPECT_EQ(Mask(256, 128), 0) << "reverse subtract clamps at 0";
}

TEST_F(Painter, LineDabsAreSpacedByTheQuality) {
  SetBrush(2, 2, 255);
  // Dabs lie 2 px apart at Medium and 5 px apart at Low, so the 10 px line gets five or two. The
  // end point gets none: the last centres are 108 and 105, not 110.
  struct Case {
    SCR_ScratchCard::Quality quality;
    std::vector<float> centres;  // x of each dab, from the start at x = 100
  } cases[] = {{SCR_ScratchCard::Quality::Medium, {100, 102, 104, 106, 108}},
               {SCR_ScratchCard::Quality::Low, {100, 105}}};
  for (const auto& c : cases) {
    auto painter = MakePainter({512, 256}, c.quality);
    painter->ScratchLine({100, 50}, {110, 50});
    ASSERT_TRUE(painter->LineMesh());
    const auto& v = painter->LineMesh()->Vertices();
    ASSERT_EQ(v.size(), c.centres.size() * 4);
    for (size_t k = 0; k < c.centres.size(); ++k) {
      // Vertices are fractions of the picture, so the factor is its width of 512, not the width of
      // the smaller mask.
      float centre = (v[4 * k].x + v[4 * k + 1].x) / 2 * 512;  // upper-left and upper-right
      EXPECT_NEAR(centre, c.centres[k], 1e-3f);
    }
    // A quad takes six indices, so entry 6 opens the second one.
    EXPECT_EQ(painter->LineMesh()->Triangles()[6], 4) << "second quad uses vertices 4..7";
  }
}

TEST_F(Painter, WhatDrawsNothingLeavesTheFlagAlone) {
  auto painter = MakePainter({512, 256}, SCR_ScratchCard::Quality::Low);
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"line shorter than the spacing",
       [&] {
         // At Low the spacing is 5 px, so a 3 px line has no room for a dab.
         painter->ScratchLine({10, 10}, {13, 10});
       }},
      {"line wholly outside",
       [&] {
         painter->ScratchLine({-500, -500}, {-400, -500});
       }},
      {"dab wholly outside",
       [&] {
         painter->ScratchHole({2000, 2000});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    painter->IsScratched = false;
    c.act();
    EXPECT_FALSE(painter->IsScratched);
  }
  // A brush larger than the picture, centred on it, has no corner inside: not drawn.
  SetBrush(1024, 1024, 255);
  // The rectangle runs from -256 to 768 across and from -384 to 640 up, so its corners all miss
  // the picture it covers. Texel (64, 32) is the middle of the 128 × 64 Low mask.
  painter->ScratchHole({256, 128});
  EXPECT_FALSE(painter->IsScratched);
  EXPECT_EQ(Mask(64, 32), 0);
}

TEST_F(Painter, DabPartlyOutsideIsDrawnWhole) {
  auto painter = MakePainter({512, 256});
  // One corner of the dab, (32, 32), lies inside the picture, and that is enough for it to be
  // drawn.
  painter->ScratchHole({0, 0});  // centred on the lower-left corner
  EXPECT_TRUE(painter->IsScratched);
  EXPECT_EQ(Mask(0, 0), 255);
  EXPECT_EQ(Mask(31, 31), 255);
  EXPECT_EQ(Mask(32, 32), 0);
}

TEST_F(Painter, FillOverwritesEverythingAlsoAfterADab) {
  auto painter = MakePainter({64, 64});
  // This dab spans the whole 64 px picture, so the fill has painted texels to replace. The 128
  // expected below is 0.5 × 255, rounded.
  painter->ScratchHole({32, 32});
  painter->FillMaskWithColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
  for (int y = 0; y < 64; y += 9)
    for (int x = 0; x < 64; x += 9)
      EXPECT_EQ(Mask(x, y), 128);
}

TEST_F(Painter, PictureWithoutSizeGetsNoMaskAndDrawsNothing) {
  // With no target to paint on, each of the three calls below must return without setting the
  // flag.
  auto painter = MakePainter({0, 0});
  EXPECT_EQ(card->MaskTarget, nullptr);
  painter->ScratchHole({0, 0});
  painter->ScratchLine({0, 0}, {100, 0});
  painter->FillMaskWithColor(Color::White());
  EXPECT_FALSE(painter->IsScratched);
}

}  // namespace
