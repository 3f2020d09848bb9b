#pragma once
// Reference pictures of whole screens: a frame is compared with tests/app/data/<name>.png at a
// tolerance. RUBOUT_UPDATE_GOLDEN=1 rewrites the references instead (look at them before
// committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gpu/gpu_assets.h"

namespace golden {

/// A channel may differ by a little (rounding), and only a few pixels (0.5 %) by more.
inline void ExpectLooksLike(const platform::Texture& frame, const std::string& name) {
  const std::string reference = std::string(RUBOUT_TEST_DATA_DIR) + "/data/" + name + ".png";
  if (const char* update = std::getenv("RUBOUT_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(frame.SaveToPng(reference));
    return;
  }
  auto expected = platform::Texture::LoadFromFile(reference);
  ASSERT_TRUE(expected) << reference;
  ASSERT_EQ(expected->Width(), frame.Width());
  ASSERT_EQ(expected->Height(), frame.Height());
  constexpr int kChannelTolerance = 6;
  const int maxOffPixels = frame.Width() * frame.Height() / 200;
  int off = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      platform::Color32 a = frame.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (d > kChannelTolerance) ++off;
    }
  EXPECT_LE(off, maxOffPixels) << name << ": " << off << " pixels differ from " << reference;
}

}  // namespace golden
