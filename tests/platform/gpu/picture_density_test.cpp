// Pictures rendered denser than the reference: the PNG states its density, and a sprite of it
// is as large in the world as the same picture at the reference, only with more texels.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"
#include "support/png_density.h"

using namespace platform;
using State = Texture::StatedDensity::State;

namespace {

// The process id in the name keeps test runs in parallel processes from sharing a file. The same
// word gives the same path again within one process, and the caller removes the file.
std::string TempPng(const std::string& what) {
  return (std::filesystem::temp_directory_path() /
          ("rubout_density_" + what + "_" + std::to_string(::getpid()) + ".png"))
      .string();
}

}  // namespace

// Each text goes through two readers: ReadStatedDensity must classify it and fall back to 1 when
// it is absent or bad, while LoadFromMemory must refuse a bad one outright instead of using that
// fallback.
TEST(PictureDensity, TheStatedDensityIsReadAsWrittenAndOnlyPlainNumbersInRange) {
  struct Case {
    const char* text;  // null: no Density chunk
    State state;
    float value;
  } cases[] = {
      {nullptr, State::Absent, 1.0f}, {"1", State::Valid, 1.0f},
      {"2", State::Valid, 2.0f},      {"1.3333333", State::Valid, 1.3333333f},
      {"8", State::Valid, 8.0f},      {"", State::Bad, 1.0f},
      {"0", State::Bad, 1.0f},        {"8.5", State::Bad, 1.0f},
      {"-1", State::Bad, 1.0f},       {"1,5", State::Bad, 1.0f},
      {"1.", State::Bad, 1.0f},       {".5", State::Bad, 1.0f},
      {"1e1", State::Bad, 1.0f},      {"two", State::Bad, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    const std::vector<unsigned char> png = rubout_test::PngStatingDensity(c.text);
    ASSERT_FALSE(png.empty());
    const Texture::StatedDensity stated = Texture::ReadStatedDensity(png.data(), png.size());
    EXPECT_EQ(stated.state, c.state);
    EXPECT_FLOAT_EQ(stated.value, c.value);
    // Capture starts after ReadStatedDensity and is fresh for each case, so the count of one line
    // below covers this load alone.
    ScopedLogCapture log;
    auto loaded = Texture::LoadFromMemory(png.data(), png.size(), "art/stated.png");
    if (c.state == State::Bad) {
      EXPECT_EQ(loaded, nullptr);
      ASSERT_EQ(log->Lines().size(), 1u);
      EXPECT_NE(log->Lines()[0].find("'art/stated.png'"), std::string::npos) << log->Lines()[0];
      // Building this string needs a non-null text, which holds because each Bad row has one; a
      // null text appears only in the Absent row. For "8.5" the log must contain density '8.5'.
      EXPECT_NE(log->Lines()[0].find(std::string("density '") + c.text + "'"), std::string::npos)
          << log->Lines()[0];
    } else {
      ASSERT_NE(loaded, nullptr);
      EXPECT_FLOAT_EQ(loaded->Density(), c.value);
      // The width in texels is the same at each density: the chunk changes the scale, not the
      // texels.
      EXPECT_EQ(loaded->Width(), 3);
    }
  }
}

TEST(PictureDensity, ASavedPictureKeepsItsDensity) {
  Texture picture(4, 6);
  picture.Fill({200, 100, 0, 255});
  picture.Density(1.5f);
  const std::string path = TempPng("saved");
  ASSERT_TRUE(picture.SaveToPng(path));
  auto loaded = Texture::LoadFromFile(path);
  // Removed before the assertion on the result, which would leave the test early and the file
  // behind.
  std::filesystem::remove(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->Density(), 1.5f);
  EXPECT_EQ(loaded->GetPixel32(3, 5), (Color32{200, 100, 0, 255}));
}

TEST(PictureDensity, ADenserPictureLandsAtTheSameWorldSizeAndPlace) {
  // The same 120 × 70 reference picture, pivot off centre, at several densities; 1.3333333
  // rounds its sides to whole texels (160 × 93), which may move an edge by less than a texel.
  struct Case {
    float density;
    int w, h;
  } cases[] = {{1, 120, 70}, {2, 240, 140}, {1.5f, 180, 105}, {1.3333333f, 160, 93}};
  const Bounds reference = Sprite(std::make_shared<Texture>(120, 70), Rect(0, 0, 120, 70),
                                  Vector2{0.25f, 0.75f}, kReferencePixelsPerUnit)
                               .LocalBounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    auto texture = std::make_shared<Texture>(c.w, c.h);
    texture->Density(c.density);
    // Create is given no scale, so the pixels per unit checked next must come from the texture's
    // density, set just before.
    auto whole = Sprite::Create(texture);
    EXPECT_FLOAT_EQ(whole->PixelsPerUnit(), kReferencePixelsPerUnit * c.density);
    const Sprite pivoted(texture, Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h)),
                         Vector2{0.25f, 0.75f}, whole->PixelsPerUnit());
    // Worked for the rounded case: 70 × 1.3333333 is 93.33, stored as 93 texels. At about 133.33
    // pixels per unit that is 0.6975 units high instead of 0.7, off by 0.0025 and inside the slack
    // of 0.00375.
    const float slack = 0.5f / whole->PixelsPerUnit();  // half a texel of rounding
    const Bounds placed = pivoted.LocalBounds();
    EXPECT_NEAR(placed.Min().x, reference.Min().x, slack);
    EXPECT_NEAR(placed.Min().y, reference.Min().y, slack);
    EXPECT_NEAR(placed.Max().x, reference.Max().x, slack);
    EXPECT_NEAR(placed.Max().y, reference.Max().y, slack);
    // Size does not depend on the pivot, so the sprite from Create serves here, while the edges
    // above need the reference's pivot.
    EXPECT_NEAR(whole->LocalBounds().Size().x, 1.2f, slack);
    EXPECT_NEAR(whole->LocalBounds().Size().y, 0.7f, slack);
  }
}
