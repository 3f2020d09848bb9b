#pragma once
// Compares a rendered frame with a reference picture at a tolerance, or rewrites the reference
// when RUBOUT_UPDATE_GOLDEN=1 (look at it before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gpu/texture.h"

namespace rubout_test {

/// How far a frame may be from its reference: a channel may differ by channelTolerance
/// (rounding), and at most maxOffPixels pixels by more.
struct ImageTolerance {
  int channelTolerance = 6;
  int maxOffPixels = 0;
};

/// Whether the reference is to be rewritten instead of compared.
inline bool UpdatingGoldenImages() {
  const char* update = std::getenv("RUBOUT_UPDATE_GOLDEN");
  return update && *update == '1';
}

/// Expects `frame` to match the PNG at `reference` within `tolerance` (all four channels).
/// Rewrites the reference instead while UpdatingGoldenImages().
inline void ExpectMatchesReference(const platform::Texture& frame, const std::string& reference,
                                   ImageTolerance tolerance) {
  if (UpdatingGoldenImages()) {
    ASSERT_TRUE(frame.SaveToPng(reference)) << reference;
    return;
  }
  auto expected = platform::Texture::LoadFromFile(reference);
  ASSERT_TRUE(expected) << reference;
  ASSERT_EQ(expected->Width(), frame.Width()) << reference;
  ASSERT_EQ(expected->Height(), frame.Height()) << reference;
  int off = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const platform::Color32 a = frame.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      const int d = std::max(
          {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (d > tolerance.channelTolerance) ++off;
    }
  EXPECT_LE(off, tolerance.maxOffPixels) << off << " pixels differ from " << reference;
}

/// A screen of the game against tests/<suite>/data/<name>.png: small rounding everywhere and
/// up to 0.5 % of the pixels further off.
inline void ExpectScreenLooksLike(const platform::Texture& frame, const std::string& dataDir,
                                  const std::string& name) {
  ExpectMatchesReference(frame, dataDir + "/data/" + name + ".png",
                         {6, frame.Width() * frame.Height() / 200});
}

}  // namespace rubout_test
