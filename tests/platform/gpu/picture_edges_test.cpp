// Pictures loaded from PNG files keep clean edges when drawn scaled: straight-alpha texels are
// filtered as they are, so the colour of the transparent texels around a shape must not be
// black.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "gpu_test_util.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/material.h"
#include "platform/gpu/shader.h"

using namespace platform;
using namespace gputest;

namespace {

constexpr Color32 kRed{230, 40, 30, 255};
constexpr Color32 kHalfRed{230, 40, 30, 128};

// An 8 × 8 picture as a drawing program writes it: a red block with a half-covered edge
// column, and transparent black around it.
std::shared_ptr<Texture> LoadedPicture() {
  Texture picture(8, 8);
  for (int y = 1; y < 7; ++y) {
    for (int x = 1; x < 4; ++x)
      picture.SetPixel32(x, y, kRed);
    picture.SetPixel32(4, y, kHalfRed);
  }
  // One file per test process: ctest runs this file's tests side by side.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("rubout_picture_edges_" + std::to_string(::getpid()) + ".png"))
                               .string();
  EXPECT_TRUE(picture.SaveToPng(path));
  auto loaded = Texture::LoadFromFile(path);
  std::filesystem::remove(path);
  return loaded;
}

}  // namespace

TEST(PictureEdges, LoadingKeepsVisibleTexelsAndColoursTheTransparentRim) {
  auto picture = LoadedPicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetPixel32(2, 3), kRed);
  EXPECT_EQ(picture->GetPixel32(4, 3), kHalfRed);
  // Next to the shape: its colour, still invisible.
  for (Color32 rim :
       {picture->GetPixel32(5, 3), picture->GetPixel32(0, 0), picture->GetPixel32(2, 7)}) {
    EXPECT_EQ(rim.a, 0);
    EXPECT_NEAR(rim.r, kRed.r, 1);
    EXPECT_NEAR(rim.g, kRed.g, 1);
    EXPECT_NEAR(rim.b, kRed.b, 1);
  }
  // Far from it: untouched.
  EXPECT_EQ(picture->GetPixel32(7, 3), (Color32{0, 0, 0, 0}));
}

TEST(PictureEdges, ScaledDrawsHaveNoDarkFringe) {
  // Over white, red at any coverage stays at least as red as the picture's red: a pixel whose
  // red channel falls below that took colour from a black transparent texel.
  auto picture = LoadedPicture();
  ASSERT_TRUE(picture);
  auto material = std::make_shared<Material>(ShaderNames::Sprite);
  material->MainTexture(picture);
  struct Case {
    const char* what;
    bool fastPath;
    float angle;  // degrees about the quad's centre
  } cases[] = {
      {"enlarged 3.7x, quad routine", true, 0},
      {"enlarged 3.7x, fragment path", false, 0},
      {"enlarged and turned", true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Graphics::QuadFastPath(c.fastPath);
    auto target = Target(40, 40, {255, 255, 255, 255});
    const Rect r(4.3f / 40, 5.6f / 40, 29.6f / 40, 29.6f / 40);
    auto mesh = QuadMesh({r});
    if (c.angle != 0) {
      const Vector2 centre = r.Center();
      const float s = std::sin(c.angle * Mathf::Deg2Rad), co = std::cos(c.angle * Mathf::Deg2Rad);
      std::vector<Vector3> v = mesh->Vertices();
      for (Vector3& p : v)
        p = {centre.x + (p.x - centre.x) * co - (p.y - centre.y) * s,
             centre.y + (p.x - centre.x) * s + (p.y - centre.y) * co, p.z};
      mesh->Vertices(v);
    }
    Draw(target, mesh, material);
    int edgePixels = 0, darkest = 255;
    for (Color32 p : target->Pixels32()) {
      darkest = std::min<int>(darkest, p.r);
      edgePixels += p.g > kRed.g + 20 && p.g < 235;
    }
    EXPECT_GE(darkest, kRed.r - 2);
    EXPECT_GT(edgePixels, 0);  // the edge was filtered, not cut
  }
  Graphics::QuadFastPath(true);
}
