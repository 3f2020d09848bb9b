// A stroke rubs the same share of a part whatever density its pictures were rendered at: the
// picture and the brush are placed at their reference sizes, so only the texel count changes.
#include <gtest/gtest.h>

#include <cmath>

#include "scratch_fixture.h"

using namespace platform;
using scratch_test::ScratchWorld;
using Type = SCR_ScratchCardManager::ScratchCardRenderType;

namespace {

// A round brush, 64 reference pixels across, with a soft rim as the game's brushes have.
std::shared_ptr<Texture> RoundBrush(float density) {
  const int side = static_cast<int>(std::lround(64 * density));
  auto brush = std::make_shared<Texture>(side, side, true);
  const float r = side * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const auto a = static_cast<uint8_t>(std::lround(255 * std::clamp((1 - d) * 4, 0.0f, 1.0f)));
      brush->SetPixel32(x, y, {255, 255, 255, a});
    }
  brush->Density(density);
  return brush;
}

// The share rubbed by one stroke (a press, then a diagonal and a level line) over a 512 × 256
// reference part with its picture at `pictureDensity` and its brush at `brushDensity`.
float ShareRubbed(float pictureDensity, float brushDensity, Vector2* boundsSize) {
  ScratchWorld s;
  s.picture = scratch_test::Solid(static_cast<int>(std::lround(512 * pictureDensity)),
                                  static_cast<int>(std::lround(256 * pictureDensity)),
                                  Color32(200, 50, 50, 255));
  s.picture->Density(pictureDensity);
  s.brush = RoundBrush(brushDensity);
  s.Build(Type::SpriteRenderer, {0.3f, -0.2f, 0});
  s.world.Step();
  const Vector2 a = s.ScreenOf({-1.9f, -0.6f, 0}), b = s.ScreenOf({0.4f, 0.7f, 0}),
                c = s.ScreenOf({2.2f, 0.7f, 0});
  s.card->ScratchHole(s.card->GetScratchPosition(a));
  s.card->ScratchLine(s.card->GetScratchPosition(a), s.card->GetScratchPosition(b));
  s.card->ScratchLine(s.card->GetScratchPosition(b), s.card->GetScratchPosition(c));
  s.world.Step();
  *boundsSize = s.card->BoundsSize();
  return s.progress->GetProgress();
}

}  // namespace

TEST(ScratchDensity, AStrokeRubsTheSameShareAtEveryDensity) {
  Vector2 referenceBounds;
  const float reference = ShareRubbed(1, 1, &referenceBounds);
  ASSERT_GT(reference, 0.05f);
  ASSERT_LT(reference, 0.6f);
  const struct {
    const char* what;
    float picture, brush;
  } cases[] = {
      {"both twice as dense", 2, 2},
      {"both at the desktop's 4/3", 1.3333333f, 1.3333333f},
      {"a dense picture, a reference brush", 2, 1},
      {"a reference picture, a dense brush", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vector2 bounds;
    EXPECT_NEAR(ShareRubbed(c.picture, c.brush, &bounds), reference, 0.01f);
    EXPECT_NEAR(bounds.x, referenceBounds.x, 0.01f) << "the part keeps its world size";
    EXPECT_NEAR(bounds.y, referenceBounds.y, 0.01f);
  }
}
