// The rasteriser: fill rule and coverage, clipping, perspective, and custom shaders.

#include <gtest/gtest.h>

#include <random>

#include "gpu_test_util.h"
#include "platform/gpu/filter_cache.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/material.h"
#include "platform/gpu/shader.h"

using namespace platform;
using namespace gputest;

namespace {

// A shader that adds 1 to every channel it touches: after a draw each texel holds how many
// times it was covered. Registered the way a game shader would be.
Color CountFragment(const Material&, const DrawState&, const Varyings&) {
  return {1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f};
}
std::shared_ptr<Material> Counter() {
  static bool registered = [] {
    Shader::Register(
        std::make_shared<Shader>("Test/Count", std::vector<ShaderProperty>{}, CountFragment,
                                 BlendState{BlendOp::Add, BlendFactor::One, BlendFactor::One, {}}));
    return true;
  }();
  (void)registered;
  return std::make_shared<Material>("Test/Count");
}

std::shared_ptr<Mesh> MeshOf(std::vector<Vector3> v, std::vector<int> tri,
                             std::vector<Vector2> uv = {}) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Vertices(v);
  mesh->Uv(uv);
  mesh->Triangles(tri);
  return mesh;
}

int CountCovered(const RenderTarget& t, int times) {
  int n = 0;
  for (Color32 c : t.Pixels32())
    n += c.r == times;
  return n;
}

}  // namespace

TEST(Rasteriser, TrianglesSharingEdgesCoverEveryTexelOnce) {
  // A fan of triangles around an off-centre point, covering the whole target, with both
  // windings: no texel may be missed or drawn twice (the add shows double coverage).
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> d(0.1f, 0.9f);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const Vector3 c{d(rng), d(rng), 0};
    std::vector<Vector3> v = {
        c,         {0, 0, 0},      {d(rng), 0, 0}, {1, 0, 0},     {1, d(rng), 0},
        {1, 1, 0}, {d(rng), 1, 0}, {0, 1, 0},      {0, d(rng), 0}};
    std::vector<int> tri;
    for (int i = 1; i <= 8; ++i) {
      const int a = i, b = i % 8 + 1;
      if (i % 2)
        tri.insert(tri.end(), {0, a, b});
      else
        tri.insert(tri.end(), {0, b, a});
    }
    auto target = Target(37, 23);
    Draw(target, MeshOf(v, tri), Counter());
    EXPECT_EQ(CountCovered(*target, 1), 37 * 23);
  }
}

TEST(Rasteriser, RectanglesOwnTheirLeftAndBottomEdgesAtPixelCentres) {
  // Pixel centres sit at i + 0.5. A rectangle owns the centres on its left and bottom edges,
  // not those on its right and top edges, so rectangles that touch never overlap.
  struct Case {
    const char* what;
    float x0, x1;     // in pixels of a 16-wide target
    int first, last;  // covered columns, inclusive
  } cases[] = {
      {"whole pixels", 2, 6, 2, 5},
      {"edges on centres", 2.5f, 6.5f, 2, 5},
      {"just past centres", 2.51f, 6.51f, 3, 6},
      {"sub-pixel sliver without a centre", 3.6f, 4.4f, -1, -1},
      {"sliver over a centre", 3.4f, 3.6f, 3, 3},
  };
  for (bool fast : {true, false}) {
    Graphics::QuadFastPath(fast);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fast ? " (fast path)" : " (triangles)"));
      auto target = Target(16, 16);
      Draw(target, QuadMesh({Rect(c.x0 / 16, 2.5f / 16, (c.x1 - c.x0) / 16, 4.0f / 16)}),
           Counter());
      for (int x = 0; x < 16; ++x) {
        const bool expected = c.first >= 0 && x >= c.first && x <= c.last;
        EXPECT_EQ(target->GetPixel32(x, 4).r, expected ? 1 : 0) << "column " << x;
      }
      // Rows: 2.5 .. 6.5 owns centres 2.5 (row 2) up to 5.5 (row 5), not 6.5.
      EXPECT_EQ(target->GetPixel32(c.first >= 0 ? c.first : 0, 2).r, c.first >= 0 ? 1 : 0);
      EXPECT_EQ(target->GetPixel32(c.first >= 0 ? c.first : 0, 6).r, 0);
    }
  }
  Graphics::QuadFastPath(true);
}

TEST(Rasteriser, NeighbouringQuadsOfALineNeverOverlap) {
  // Quads that share edges at arbitrary positions, through the fast path: each texel once.
  std::vector<Rect> rects;
  rects.reserve(10);
  for (int i = 0; i < 10; ++i)
    rects.push_back(Rect(0.1f * i, 0.0f, 0.1f, 1.0f));
  auto target = Target(33, 9);
  Draw(target, QuadMesh(rects), Counter());
  EXPECT_EQ(CountCovered(*target, 1), 33 * 9);
}

TEST(Rasteriser, ClipsToTheTargetAndTheViewVolume) {
  struct Case {
    const char* what;
    std::vector<Vector3> v;
    int covered;
  } cases[] = {
      {"huge triangle over everything",
       {{-1000, -1000, 0}, {3000, -1000, 0}, {-1000, 3000, 0}},
       20 * 10},
      {"wholly outside", {{2, 2, 0}, {3, 2, 0}, {2, 3, 0}}, 0},
      {"behind the far plane", {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, 0},
      {"half beyond the near plane", {{0, 0, -3}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, -1},
  };
  for (bool fast : {true, false}) {
    Graphics::QuadFastPath(fast);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      auto target = Target(20, 10);
      std::vector<int> tri = {0, 1, 2};
      if (c.v.size() == 4) tri.insert(tri.end(), {2, 1, 3});
      Draw(target, MeshOf(c.v, tri), Counter());
      // Nothing is ever drawn twice or outside the target (the target would not hold it).
      EXPECT_EQ(CountCovered(*target, 2), 0);
      if (c.covered >= 0)
        EXPECT_EQ(CountCovered(*target, 1), c.covered);
      else
        EXPECT_GT(CountCovered(*target, 1), 0);
    }
  }
  Graphics::QuadFastPath(true);
}

TEST(Rasteriser, PerspectiveQuadMapsTextureCornersToScreenCornersAndInterpolatesCorrectly) {
  // A quad turned 50° about y in front of a perspective camera. Each texture corner has its
  // own colour; the pixel nearest each projected corner (pulled slightly inwards) shows it.
  // The texture's middle column boundary must fall where the quad's 3D middle projects,
  // which affine (non-perspective) interpolation would miss by several pixels.
  auto tex = std::make_shared<Texture>(2, 2);
  const Color32 ll{255, 0, 0, 255}, lr{0, 255, 0, 255}, ul{0, 0, 255, 255}, ur{255, 255, 0, 255};
  tex->SetPixel32(0, 0, ll);
  tex->SetPixel32(1, 0, lr);
  tex->SetPixel32(0, 1, ul);
  tex->SetPixel32(1, 1, ur);
  tex->Filter(FilterMode::Point);
  auto material = std::make_shared<Material>(ShaderNames::Sprite);
  material->MainTexture(tex);

  const int W = 128, H = 128;
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 1, 0.1f, 100);
  const Matrix4x4 model =
      Matrix4x4::TRS({0, 0, 4}, Quaternion::AngleAxis(50, Vector3::Up()), {3, 2, 1});
  auto mesh = QuadMesh({Rect(-0.5f, -0.5f, 1, 1)});
  auto target = Target(W, H);
  CommandList list("perspective");
  list.SetRenderTarget(target);
  list.SetViewProjectionMatrices(Matrix4x4::Identity(), proj);
  list.DrawMesh(mesh, model, material);
  list.Execute();

  auto screen = [&](Vector3 local) {
    const Vector3 ndc = (proj * model).MultiplyPoint(local);
    return Vector2{(ndc.x + 1) * 0.5f * W, (ndc.y + 1) * 0.5f * H};
  };
  struct Corner {
    Vector3 local;
    Color32 colour;
  } corners[] = {{{-0.5f, -0.5f, 0}, ll},
                 {{0.5f, -0.5f, 0}, lr},
                 {{-0.5f, 0.5f, 0}, ul},
                 {{0.5f, 0.5f, 0}, ur}};
  for (const Corner& c : corners) {
    const Vector2 p = screen(c.local * 0.9f);  // a little inside the corner
    EXPECT_EQ(target->GetPixel32(int(p.x), int(p.y)), c.colour) << p.x << ", " << p.y;
  }
  // Along the quad's horizontal middle line, the colour changes where u = 0.5 projects.
  const Vector2 mid = screen({0, -0.25f, 0});
  const int row = static_cast<int>(mid.y);
  EXPECT_EQ(target->GetPixel32(static_cast<int>(mid.x) - 2, row), ll);
  EXPECT_EQ(target->GetPixel32(static_cast<int>(mid.x) + 2, row), lr);
  const Vector2 left = screen({-0.5f, -0.25f, 0}), right = screen({0.5f, -0.25f, 0});
  EXPECT_GT(std::abs((left.x + right.x) * 0.5f - mid.x), 4.0f) << "the test would not tell";
}

TEST(Rasteriser, VertexColoursInterpolateAcrossATriangle) {
  auto mesh = std::make_shared<Mesh>();
  const Vector3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const Color c[3] = {Color::Red(), Color::Green(), Color::Blue()};
  const int tri[3] = {0, 1, 2};
  mesh->Vertices(v);
  mesh->Colors(c);
  mesh->Triangles(tri);
  auto material = std::make_shared<Material>(ShaderNames::Sprite);  // no texture: white
  auto target = Target(64, 64);
  Draw(target, mesh, material);
  const Color32 nearRed = target->GetPixel32(1, 1), centre = target->GetPixel32(21, 21);
  EXPECT_GT(nearRed.r, 240);
  EXPECT_NEAR(centre.r, 85, 4);
  EXPECT_NEAR(centre.g, 85, 4);
  EXPECT_NEAR(centre.b, 85, 4);
}

TEST(Rasteriser, SpriteFastPathMatchesTheFragmentPath) {
  // Source-over of a half-transparent picture at whole-pixel placement: vector rows and the
  // per-fragment float path give the same bytes.
  std::mt19937 rng(5);
  auto picture = std::make_shared<Texture>(24, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      picture->SetPixel32(x, y,
                          {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()),
                           uint8_t(x < 8 ? 255 : (x < 12 ? 0 : rng()))});
  auto material = std::make_shared<Material>(ShaderNames::Sprite);
  material->MainTexture(picture);
  std::shared_ptr<RenderTarget> out[2];
  for (int fast = 0; fast < 2; ++fast) {
    Graphics::QuadFastPath(fast == 1);
    out[fast] = Target(64, 32, {40, 80, 120, 200});
    Draw(out[fast], QuadMesh({Rect(10.0f / 64, 5.0f / 32, 24.0f / 64, 16.0f / 32)}), material);
  }
  Graphics::QuadFastPath(true);
  EXPECT_TRUE(
      std::equal(out[0]->Pixels32().begin(), out[0]->Pixels32().end(), out[1]->Pixels32().begin()));
  EXPECT_EQ(out[1]->GetPixel32(10, 5), picture->GetPixel32(0, 0));
}

TEST(Rasteriser, ScaledSpritesAndSurfacesMatchTheFragmentPath) {
  // Pictures drawn larger, smaller and at sub-pixel offsets, alone and through a mask of
  // another size: the fixed-point quad routines and the float fragment functions agree to a
  // level or two on every texel, background included.
  std::mt19937 rng(8);
  auto picture = std::make_shared<Texture>(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      picture->SetPixel32(x, y,
                          {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()),
                           uint8_t(x < 10 ? 255 : (x < 14 ? 0 : rng()))});
  auto mask = std::make_shared<Texture>(10, 7);  // a quarter of the picture, roughly
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) {
      const uint8_t m = uint8_t(rng());
      mask->SetPixel32(x, y, {m, m, m, m});
    }
  struct Case {
    const char* what;
    Rect rect;  // in pixels of a 96 × 80 target
    bool masked;
    FilterMode filter;
  } cases[] = {
      {"enlarged 1.7×", Rect(3.2f, 4.6f, 68, 51), false, FilterMode::Bilinear},
      {"shrunk to 0.6×", Rect(10.5f, 9.25f, 24, 18), false, FilterMode::Bilinear},
      {"enlarged, nearest", Rect(2, 3, 80, 60), false, FilterMode::Point},
      {"surface with a small mask", Rect(5.5f, 2.5f, 80, 60), true, FilterMode::Bilinear},
      {"surface texel for texel, small mask", Rect(7, 9, 40, 30), true, FilterMode::Bilinear},
      {"partly off the target", Rect(60.3f, -10.7f, 68, 51), true, FilterMode::Bilinear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture->Filter(c.filter);
    auto material =
        std::make_shared<Material>(c.masked ? ShaderNames::ScratchMask : ShaderNames::Sprite);
    material->MainTexture(picture);
    if (c.masked) material->SetTexture("_MaskTex", mask);
    std::shared_ptr<RenderTarget> out[2];
    for (int fast = 0; fast < 2; ++fast) {
      Graphics::QuadFastPath(fast == 1);
      out[fast] = Target(96, 80, {40, 80, 120, 200});
      Draw(out[fast],
           QuadMesh({Rect(c.rect.x / 96, c.rect.y / 80, c.rect.width / 96, c.rect.height / 80)}),
           material);
    }
    Graphics::QuadFastPath(true);
    int worst = 0, changed = 0;
    for (int i = 0; i < 96 * 80; ++i) {
      const Color32 a = out[0]->Pixels32()[i], b = out[1]->Pixels32()[i];
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                        std::abs(a.a - b.a)});
      changed += !(b == Color32{40, 80, 120, 200});
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(changed, 0);
  }
  picture->Filter(FilterMode::Bilinear);
}

TEST(Rasteriser, RotatedAndTintedPicturesMatchTheFragmentPath) {
  // Rotated, sheared and tinted quads go to the shaders' span routines row by row. They cover
  // exactly the pixels the fragment path covers and agree with it to a level or two.
  std::mt19937 rng(9);
  auto picture = std::make_shared<Texture>(32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      picture->SetPixel32(x, y, {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255});
  auto mask = std::make_shared<Texture>(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint8_t m = uint8_t(x * 30);
      mask->SetPixel32(x, y, {m, m, m, m});
    }
  struct Case {
    const char* what;
    float degrees, shear;
    Color tint;
    bool masked;
    bool textured;
  } cases[] = {
      {"rotated 30°", 30, 0, Color::White(), false, true},
      {"rotated 97°, tinted", 97, 0, Color{0.5f, 1, 0.2f, 0.8f}, false, true},
      {"sheared", 0, 0.4f, Color::White(), false, true},
      {"surface rotated 15°", 15, 0, Color::White(), true, true},
      {"solid colour rotated 45°", 45, 0, Color{0.2f, 0.4f, 0.9f, 0.6f}, false, false},
      {"axis-aligned, tinted", 0, 0, Color{1, 0.5f, 0.5f, 1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto material =
        std::make_shared<Material>(c.masked ? ShaderNames::ScratchMask : ShaderNames::Sprite);
    if (c.textured) material->MainTexture(picture);
    if (c.masked) material->SetTexture("_MaskTex", mask);
    material->SetColor("_Color", c.tint);
    const Matrix4x4 model =
        Matrix4x4::TRS({48.3f, 40.6f, 0}, Quaternion::Euler(0, 0, c.degrees), {45, 33, 1}) *
        Matrix4x4{{{1, c.shear, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // (rows: x' = x + shear · y)
    auto mesh = QuadMesh({Rect(-0.5f, -0.5f, 1, 1)});
    std::shared_ptr<RenderTarget> out[2];
    for (int fast = 0; fast < 2; ++fast) {
      Graphics::QuadFastPath(fast == 1);
      out[fast] = Target(96, 80, {40, 80, 120, 200});
      Graphics::DrawMesh(*out[fast], *mesh, model, Matrix4x4::Ortho(0, 96, 0, 80, -1, 1),
                         *material);
    }
    Graphics::QuadFastPath(true);
    int worst = 0, changed[2] = {0, 0}, coverageDiffers = 0;
    for (int i = 0; i < 96 * 80; ++i) {
      const Color32 a = out[0]->Pixels32()[i], b = out[1]->Pixels32()[i];
      const bool touchedA = !(a == Color32{40, 80, 120, 200}),
                 touchedB = !(b == Color32{40, 80, 120, 200});
      changed[0] += touchedA;
      changed[1] += touchedB;
      coverageDiffers += touchedA != touchedB;
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                        std::abs(a.a - b.a)});
    }
    EXPECT_GT(changed[1], 500);
    EXPECT_EQ(coverageDiffers, 0);
    EXPECT_LE(worst, 2);
  }
}

TEST(Rasteriser, PicturesWhoseColourHasNoAlphaLeaveTheTargetAsItWas) {
  // A sprite, surface or solid rectangle faded out to alpha 0 (a hint ring between pulses) is
  // left out, on every path, and the target keeps every byte (its alpha too).
  std::mt19937 rng(13);
  auto picture = std::make_shared<Texture>(20, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      picture->SetPixel32(x, y, {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
  auto mask = std::make_shared<Texture>(20, 16);
  mask->Fill({30, 30, 30, 30});
  struct Case {
    const char* what;
    bool masked, textured;
    float degrees;
    Rect rect;  // of the quad before turning, pixels
  } cases[] = {
      {"sprite texel for texel", false, true, 0, Rect(10, 12, 20, 16)},
      {"sprite scaled", false, true, 0, Rect(4.5f, 3.3f, 51, 37)},
      {"sprite rotated", false, true, 33, Rect(8, 6, 40, 30)},
      {"surface scaled", true, true, 0, Rect(4.5f, 3.3f, 51, 37)},
      {"surface rotated", true, true, 50, Rect(8, 6, 40, 30)},
      {"solid rectangle", false, false, 0, Rect(2, 2, 50, 40)},
  };
  const auto under = Target(64, 48, {0, 0, 0, 0});
  for (int i = 0; i < 64 * 48; ++i)
    under->Data()[i] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  for (const Case& c : cases)
    for (bool fast : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fast ? ", fast path" : ", fragments"));
      auto material =
          std::make_shared<Material>(c.masked ? ShaderNames::ScratchMask : ShaderNames::Sprite);
      if (c.textured) material->MainTexture(picture);
      if (c.masked) material->SetTexture("_MaskTex", mask);
      material->SetColor("_Color", {1, 0.5f, 1, 0});
      auto out = Target(64, 48, {0, 0, 0, 0});
      std::copy(under->Data(), under->Data() + 64 * 48, out->Data());
      Graphics::QuadFastPath(fast);
      const Matrix4x4 model =
          Matrix4x4::TRS({c.rect.Center().x, c.rect.Center().y, 0},
                         Quaternion::Euler(0, 0, c.degrees), {c.rect.width, c.rect.height, 1});
      Graphics::DrawMesh(*out, *QuadMesh({Rect(-0.5f, -0.5f, 1, 1)}), model,
                         Matrix4x4::Ortho(0, 64, 0, 48, -1, 1), *material);
      Graphics::QuadFastPath(true);
      EXPECT_TRUE(std::equal(out->Data(), out->Data() + 64 * 48, under->Data()));
    }
}

TEST(Rasteriser, RepeatedScaledDrawsReuseTheirFilteredCopyUntilThePictureChanges) {
  // A layer drawn the same way each frame is filtered once and then copied (opaque) or blended
  // from kept samples (tinted, masked, or a white picture's alpha alone, as a text); a mask that
  // stands still keeps its samples too. Every frame shows the same bytes as the first, and a
  // change to the picture or the mask shows at once.
  std::mt19937 rng(12);
  auto opaque = std::make_shared<Texture>(30, 20);
  auto text = std::make_shared<Texture>(30, 20);  // white, coverage in alpha, empty columns
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      opaque->SetPixel32(x, y, {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255});
      text->SetPixel32(x, y, {255, 255, 255, x > 8 && x < 20 ? uint8_t{0} : uint8_t(rng())});
    }
  auto mask = std::make_shared<Texture>(30, 20);
  mask->Fill({100, 100, 100, 100});
  auto smallMask = std::make_shared<Texture>(15, 10);  // a lower quality's
  smallMask->Fill({100, 100, 100, 100});
  auto partlyScratched = std::make_shared<Texture>(30, 20);  // untouched but for a stroke
  partlyScratched->Fill({0, 0, 0, 0});
  for (int x = 6; x < 19; ++x)
    partlyScratched->SetPixel32(x, 4 + x % 5, {255, 255, 255, 255});
  // Rows in bands wide enough to be kept as runs: untouched, scratched through, soft, and a
  // scratched band that ends in a soft rim, between stray scratches shorter than a run.
  auto banded = std::make_shared<Texture>(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const int band = (x + y / 4 + 18) % 30;
      uint8_t red = band < 12 ? 0 : (band < 24 ? 255 : uint8_t(7 * band));
      if (band == 23) red = 200;
      if (y % 3 == 0 && x % 7 == 0) red = 255 - red;
      banded->SetPixel32(x, y, {red, red, red, red});
    }
  struct Case {
    const char* what;
    Color tint;
    bool masked;
    bool white = false;
    bool small = false;
    bool partly = false;
    bool bands = false;
  } cases[] = {
      {"opaque", Color::White(), false},
      {"tinted", Color{1, 0.5f, 0.5f, 0.8f}, false},
      {"surface", Color::White(), true},
      {"surface, mask of half the size", Color::White(), true, false, true},
      {"surface, partly scratched", Color::White(), true, false, false, true},
      {"surface scratched in bands", Color::White(), true, false, false, false, true},
      {"surface with holes, scratched in bands", Color::White(), true, true, false, false, true},
      {"tinted surface scratched in bands", Color{1, 0.7f, 0.9f, 0.8f}, true, false, false, false,
       true},
      {"text", Color::White(), false, true},
      {"coloured text", Color{1, 0.85f, 0.3f, 0.9f}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture* picture = c.white ? text.get() : opaque.get();
    FilterCache::Current().Clear();
    auto material =
        std::make_shared<Material>(c.masked ? ShaderNames::ScratchMask : ShaderNames::Sprite);
    material->MainTexture(c.white ? text : opaque);
    material->SetColor("_Color", c.tint);
    const std::shared_ptr<Texture>& maskUsed = c.small    ? smallMask
                                               : c.partly ? partlyScratched
                                               : c.bands  ? banded
                                                          : mask;
    Texture* maskTexels = maskUsed.get();
    if (c.masked) material->SetTexture("_MaskTex", maskUsed);
    auto frame = [&] {
      auto out = Target(64, 48, {40, 80, 120, 200});
      Draw(out, QuadMesh({Rect(3.3f / 64, 2.7f / 48, 51.0f / 64, 34.0f / 48)}), material);
      return std::vector<Color32>(out->Pixels32().begin(), out->Pixels32().end());
    };
    const auto first = frame();
    EXPECT_EQ(frame(), first);  // fills the copy
    EXPECT_EQ(frame(), first);  // from the copy
    const Color32 kept = picture->GetPixel32(10, 10);
    picture->SetPixel32(10, 10, c.white ? Color32{255, 255, 255, 128} : Color32{0, 0, 0, 255});
    const auto changed = frame();
    EXPECT_NE(changed, first);
    picture->SetPixel32(10, 10, kept);
    EXPECT_EQ(frame(), first);
    if (!c.masked) continue;
    // A stroke: the mask's next version is sampled afresh, then kept in its turn.
    maskTexels->SetPixel32(5, 5, {255, 255, 255, 255});
    const auto scratched = frame();
    EXPECT_NE(scratched, first);
    EXPECT_EQ(frame(), scratched);
    EXPECT_EQ(frame(), scratched);
    maskTexels->SetPixel32(5, 5, maskTexels->GetPixel32(5, 4));
    EXPECT_EQ(frame(), first);
  }
}
