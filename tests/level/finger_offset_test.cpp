// The eraser marker's trigger and the dab painted into a part's surface sit under the same
// screen point, at every frame size and for the mouse and a touch alike: the part the marker
// reports is the part the paint lands on.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"

using namespace platform;
using level_test::LevelWorld;

namespace {

/// The centre of the rubbed texels of a surface's mask, in picture positions; false when
/// nothing is rubbed.
bool RubbedCentre(const SCR_ScratchCard& card, Vector2& centre) {
  const auto& mask = card.MaskTarget;
  double sx = 0, sy = 0, weight = 0;
  for (int y = 0; y < mask->Height(); ++y)
    for (int x = 0; x < mask->Width(); ++x)
      if (const int r = mask->GetPixel32(x, y).r; r > 0) {
        sx += r * (x + 0.5);
        sy += r * (y + 0.5);
        weight += r;
      }
  if (weight == 0) return false;
  centre = {static_cast<float>(sx / weight), static_cast<float>(sy / weight)};
  return true;
}

TEST(FingerOffset, TheDabLandsUnderTheMarkersTriggerAtEveryFrameSize) {
  struct Case {
    int width, height;
  };
  for (const Case size : {Case{540, 960}, Case{1080, 1920}, Case{1170, 2532}}) {
    for (const bool touch : {false, true}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (touch ? " touch" : " mouse"));
      LevelWorld w(2, size.width, size.height);
      w.world.input.TouchSupported(touch);
      w.StartLevel();
      // Held still over the cloud's centre: a dab each frame at one spot.
      const Vector3 over =
          w.camera->WorldToScreenPoint({LevelWorld::kCloud.x, LevelWorld::kCloud.y, 0});
      w.world.input.PointerDown({over.x, over.y});
      w.world.Step(6);

      GameObject* marker = w.controller->eraserMarker.Get();
      ASSERT_NE(marker, nullptr);
      const auto* trigger = marker->GetComponent<CircleCollider2D>();
      ASSERT_NE(trigger, nullptr);
      const Vector3 triggerWorld =
          marker->transform().TransformPoint({trigger->offset.x, trigger->offset.y, 0});
      const Vector3 triggerScreen = w.camera->WorldToScreenPoint(triggerWorld);

      SCR_ScratchCard& card = *w.Erase("Cloud")->ScratchCard;
      Vector2 dab;
      ASSERT_TRUE(RubbedCentre(card, dab)) << "nothing was painted";
      const Vector2 underTrigger = card.GetScratchPosition({triggerScreen.x, triggerScreen.y});
      // Picture positions per screen pixel, to judge the distance in screen pixels.
      const float perPixel =
          card.GetScratchPosition({triggerScreen.x + 1, triggerScreen.y}).x - underTrigger.x;
      ASSERT_GT(perPixel, 0);
      const float apart = (dab - underTrigger).Magnitude() / perPixel;
      EXPECT_LT(apart, 1.5f) << "the dab is " << apart << " screen pixels from the trigger";
      w.world.input.PointerUp();
      w.world.Step();
    }
  }
}

}  // namespace
