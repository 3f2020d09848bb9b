// The four scratch shaders as the scratch card uses them: brush dabs into the mask, the
// surface drawn through the mask, and the progress reduction into a 1 × 1 target.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "gpu_test_util.h"
#include "platform/gpu/builtin_shaders.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/kernels.h"
#include "platform/gpu/material.h"

using namespace platform;
using namespace gputest;

namespace {

// The dab rectangle in mask coordinates for a brush of size b centred at c on a picture of
// size image (what the painter computes).
Rect DabRect(Vector2 c, Vector2 b, Vector2 image, Vector2 scale = {1, 1}) {
  return {(c.x - b.x * 0.5f * scale.x) / image.x, (c.y - b.y * 0.5f * scale.y) / image.y,
          scale.x * b.x / image.x, scale.y * b.y / image.y};
}

std::shared_ptr<Material> Brush(std::shared_ptr<Texture> shape, int op = 0) {
  auto m = std::make_shared<Material>(ShaderNames::ScratchBrush);
  m->MainTexture(std::move(shape));
  m->SetInt("_BlendOpValue", op);
  return m;
}

// A soft round brush: strength falls off from the centre, white with alpha.
std::shared_ptr<Texture> SoftBrush(int size) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
      t->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
  return t;
}

uint8_t ProgressOf(const std::shared_ptr<Material>& progress) {
  auto target = Target(1, 1, {9, 9, 9, 9});
  CommandList list("EraseProgress");
  list.SetRenderTarget(target);
  list.ClearRenderTarget(false, true, Color::Clear());
  list.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
  list.DrawMesh(QuadMesh({Rect(0, 0, 1, 1)}), Matrix4x4::Identity(), progress);
  list.Execute();
  return ReadBack(target)->GetPixel32(0, 0).r;
}

}  // namespace

TEST(BrushShader, DabLandsOnTheTexelsItsRectangleCovers) {
  // 64 × 64 brush at (256, 128) on a 512 × 256 picture: x 0.4375–0.5625, y 0.375–0.625.
  const Rect r = DabRect({256, 128}, {64, 64}, {512, 256});
  EXPECT_FLOAT_EQ(r.XMin(), 0.4375f);
  EXPECT_FLOAT_EQ(r.XMax(), 0.5625f);
  EXPECT_FLOAT_EQ(r.YMin(), 0.375f);
  EXPECT_FLOAT_EQ(r.YMax(), 0.625f);
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "quad fast path" : "triangles");
    Graphics::QuadFastPath(fast);
    auto mask = Target(512, 256);
    Draw(mask, QuadMesh({r}), Brush(Solid(64, 64, {255, 255, 255, 255})));
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 512; ++x) {
        const bool inside = x >= 224 && x < 288 && y >= 96 && y < 160;
        const Color32 expected = inside ? Color32{255, 255, 255, 255} : Color32{};
        wrong += !(mask->GetPixel32(x, y) == expected);
      }
    EXPECT_EQ(wrong, 0);
  }
  Graphics::QuadFastPath(true);
}

TEST(BrushShader, AddSaturatesAndReverseSubtractClampsAtZero) {
  struct Case {
    const char* what;
    int op;
    uint8_t before, brush, after;
  } cases[] = {
      {"add", 0, 100, 100, 200},
      {"add saturates", 0, 200, 100, 255},
      {"add of full onto full", 0, 255, 255, 255},
      {"reverse subtract", 2, 200, 50, 150},
      {"reverse subtract clamps at zero", 2, 50, 200, 0},
      {"reverse subtract of full", 2, 255, 255, 0},
  };
  for (bool fast : {true, false}) {
    Graphics::QuadFastPath(fast);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fast ? " (fast path)" : " (triangles)"));
      auto mask = Target(32, 32, {c.before, c.before, c.before, c.before});
      // Red × alpha is the strength: an opaque grey brush stamps its grey.
      Draw(mask, QuadMesh({Rect(0, 0, 1, 1)}),
           Brush(Solid(32, 32, {c.brush, c.brush, c.brush, 255}), c.op));
      EXPECT_EQ(mask->GetPixel32(7, 19), (Color32{c.after, c.after, c.after, c.after}));
    }
  }
  Graphics::QuadFastPath(true);
}

TEST(BrushShader, SubTexelDabsMatchTheGeneralRasteriser) {
  // The fast path (one set of weights per dab, vector loop) against the plain triangle path
  // running the fragment function, for sub-texel positions and scaled brushes.
  struct Case {
    const char* what;
    Vector2 centre;
    Vector2 scale;
    int maskW, maskH;
  } cases[] = {
      {"whole texel", {100, 80}, {1, 1}, 256, 256},
      {"quarter texel", {100.25f, 80.75f}, {1, 1}, 256, 256},
      {"odd offsets", {37.3f, 201.9f}, {1, 1}, 256, 256},
      {"brush scaled 1.5 × 0.7", {120.6f, 90.2f}, {1.5f, 0.7f}, 256, 256},
      {"low quality mask (picture / 4)", {120.6f, 90.2f}, {1, 1}, 64, 64},
      {"half outside the picture", {10.5f, 250.25f}, {1, 1}, 256, 256},
  };
  // Every op: subtract and min change the dab's zero-strength corners too, as the fragment
  // path does.
  auto brush = SoftBrush(40);
  for (const Case& c : cases) {
    for (int op = 0; op <= 4; ++op) {
      SCOPED_TRACE(std::string(c.what) + ", op " + std::to_string(op));
      const Rect r = DabRect(c.centre, {40, 40}, {256, 256}, c.scale);
      std::shared_ptr<RenderTarget> results[2];
      for (int fast = 0; fast < 2; ++fast) {
        Graphics::QuadFastPath(fast == 1);
        results[fast] = Target(c.maskW, c.maskH, {30, 30, 30, 30});
        Draw(results[fast], QuadMesh({r}), Brush(brush, op));
      }
      Graphics::QuadFastPath(true);
      int covered = 0, differ = 0;
      for (int y = 0; y < c.maskH; ++y)
        for (int x = 0; x < c.maskW; ++x) {
          const Color32 a = results[0]->GetPixel32(x, y), b = results[1]->GetPixel32(x, y);
          covered += a.r != 30;
          differ += !(a == b);
        }
      EXPECT_GT(covered, 0);
      EXPECT_EQ(differ, 0);
    }
  }
}

// Dabs of a stroke, one per texel of travel from a sub-texel start, as the painter makes them.
std::vector<Rect> Stroke(Vector2 start, Vector2 step, int count, Vector2 image) {
  std::vector<Rect> dabs;
  dabs.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    dabs.push_back(DabRect(start + step * static_cast<float>(i), {64, 64}, image));
  return dabs;
}

TEST(BrushShader, AStrokeInOneDrawEqualsItsDabsOneByOne) {
  // A dense stroke is summed before it reaches the mask; scattered dabs are stamped one by one.
  // Either way the bytes are those of stamping each dab on its own, in order, with the vector
  // kernels and with the plain ones.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0, 512);
  std::vector<Rect> scattered;
  scattered.reserve(50);
  for (int i = 0; i < 50; ++i)
    scattered.push_back(DabRect({pos(rng), pos(rng)}, {64, 64}, {512, 512}));
  struct Case {
    const char* what;
    std::vector<Rect> dabs;
  } cases[] = {
      {"dense stroke", Stroke({100.3f, 120.7f}, {0.8f, 0.6f}, 300, {512, 512})},
      {"stroke leaving the mask", Stroke({480.6f, 20.2f}, {1, -0.3f}, 120, {512, 512})},
      {"scattered dabs", scattered},
  };
  auto brush = SoftBrush(64);
  for (const Case& c : cases) {
    for (int op : {0, 2}) {
      SCOPED_TRACE(std::string(c.what) + (op ? " (reverse subtract)" : " (add)"));
      auto reference = Target(512, 512, {90, 90, 90, 90});
      kernels::UseAvx2(false);
      for (const Rect& r : c.dabs)
        Draw(reference, QuadMesh({r}), Brush(brush, op));
      for (bool vector : {false, true}) {
        kernels::UseAvx2(vector);
        auto mask = Target(512, 512, {90, 90, 90, 90});
        Draw(mask, QuadMesh(c.dabs), Brush(brush, op));
        EXPECT_TRUE(std::equal(reference->Pixels32().begin(), reference->Pixels32().end(),
                               mask->Pixels32().begin()))
            << (vector ? "vector kernels" : "plain kernels");
      }
      kernels::UseAvx2(true);
    }
  }
}

// A stroke's quads with their corners listed from the given one onwards (0: top left, then
// clockwise), so that the first side runs across (0, 2) or up (1, 3) the rectangle; mirrored
// quads show the brush flipped left to right.
std::shared_ptr<Mesh> StrokeMesh(const std::vector<Rect>& dabs, int firstCorner, bool mirrored) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  for (const Rect& r : dabs) {
    const Vector3 corners[4] = {{r.XMin(), r.YMax(), 0},
                                {r.XMax(), r.YMax(), 0},
                                {r.XMax(), r.YMin(), 0},
                                {r.XMin(), r.YMin(), 0}};
    const float left = mirrored ? 1.0f : 0.0f, right = 1.0f - left;
    const Vector2 uvs[4] = {{left, 1}, {right, 1}, {right, 0}, {left, 0}};
    const int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k) {
      v.push_back(corners[(firstCorner + k) % 4]);
      uv.push_back(uvs[(firstCorner + k) % 4]);
    }
    tri.insert(tri.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->Vertices(v);
  mesh->Uv(uv);
  mesh->Colors(std::vector<Color>(v.size(), Color::White()));
  mesh->Triangles(tri);
  return mesh;
}

TEST(BrushShader, StrokeQuadsInAnyCornerOrderMatchTheTriangles) {
  // The quad path recognises the painter's corner order with a few compares and every other
  // order with the general test; all of them must give the triangles' bytes, at sub-texel
  // offsets, across every border of a mask that is wider than high, for every op.
  constexpr int kW = 128, kH = 96;
  auto stroke = [](Vector2 start, Vector2 step, int count) {
    std::vector<Rect> dabs;
    dabs.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      dabs.push_back(DabRect(start + step * static_cast<float>(i), {32, 32}, {kW, kH}));
    return dabs;
  };
  struct Case {
    const char* what;
    std::vector<Rect> dabs;
  } cases[] = {
      {"inside, sub-texel start", stroke({40.3f, 30.7f}, {0.8f, 0.6f}, 40)},
      {"inside, whole-texel steps", stroke({40, 30}, {1, 1}, 30)},
      {"across the left border", stroke({20.6f, 50.2f}, {-0.9f, 0.1f}, 40)},
      {"across the right border", stroke({110.1f, 40.9f}, {0.7f, -0.2f}, 40)},
      {"across the bottom border", stroke({60.45f, 15.3f}, {0.2f, -0.8f}, 40)},
      {"across the top border", stroke({70.8f, 80.15f}, {-0.3f, 0.9f}, 40)},
      {"through a corner", stroke({112.2f, 84.6f}, {0.6f, 0.6f}, 40)},
  };
  // Lopsided, so that a brush shown flipped either way gives other bytes.
  auto brush = std::make_shared<Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      brush->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>((x * x + 3 * y) % 256)});
  for (const Case& c : cases) {
    for (bool mirrored : {false, true}) {
      for (int op = 0; op <= 4; ++op) {
        SCOPED_TRACE(std::string(c.what) + (mirrored ? ", mirrored" : "") + ", op " +
                     std::to_string(op));
        Graphics::QuadFastPath(false);
        auto reference = Target(kW, kH, {90, 90, 90, 90});
        Draw(reference, StrokeMesh(c.dabs, 0, mirrored), Brush(brush, op));
        Graphics::QuadFastPath(true);
        int changed = 0;
        for (Color32 texel : reference->Pixels32())
          changed += texel.r != 90;
        EXPECT_GT(changed, 0);
        for (int firstCorner = 0; firstCorner < 4; ++firstCorner) {
          auto mask = Target(kW, kH, {90, 90, 90, 90});
          Draw(mask, StrokeMesh(c.dabs, firstCorner, mirrored), Brush(brush, op));
          EXPECT_TRUE(std::equal(reference->Pixels32().begin(), reference->Pixels32().end(),
                                 mask->Pixels32().begin()))
              << "corners from " << firstCorner;
        }
      }
    }
  }
}

TEST(BrushShader, FillOverwritesEverythingAlsoAfterAPendingDraw) {
  // The painter's fill records onto the list left from the last dab without emptying it:
  // the dab runs again, then the clear must leave nothing but the fill colour.
  for (Color fill : {Color::White(), Color::Clear()}) {
    auto mask = Target(128, 64);
    auto list = std::make_shared<CommandList>("ScratchCardRenderer");
    list->SetRenderTarget(mask);
    list->SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
    list->DrawMesh(QuadMesh({Rect(0.2f, 0.2f, 0.3f, 0.3f)}), Matrix4x4::Identity(),
                   Brush(SoftBrush(16)));
    list->Execute();
    list->SetRenderTarget(mask);
    list->ClearRenderTarget(false, true, fill);
    list->Execute();
    const Color32 expected = Color32::From(fill);
    for (Color32 texel : mask->Pixels32())
      ASSERT_EQ(texel, expected);
  }
}

TEST(BrushShader, BlendOpFollowsTheIntPropertyAtDrawTime) {
  auto mask = Target(8, 8, {100, 100, 100, 100});
  auto brush = Brush(Solid(8, 8, {40, 40, 40, 255}), 0);
  auto quad = QuadMesh({Rect(0, 0, 1, 1)});
  Draw(mask, quad, brush);
  EXPECT_EQ(mask->GetPixel32(3, 3).r, 140);
  brush->SetInt("_BlendOpValue", 2);  // the card switching to Restore
  Draw(mask, quad, brush);
  EXPECT_EQ(mask->GetPixel32(3, 3).r, 100);
}

TEST(MaskShader, HidesThePictureByTheMaskRedChannel) {
  // Picture opaque red over a blue background: mask 0 shows the picture, 255 hides it, and a
  // half-set mask lets half through. The fast path and the fragment function agree.
  struct Case {
    const char* what;
    Color32 mask;
    Color32 expected;
  } cases[] = {
      {"transparent black mask: picture whole", {0, 0, 0, 0}, {255, 0, 0, 255}},
      {"opaque white mask: picture hidden", {255, 255, 255, 255}, {0, 0, 255, 255}},
      {"red alone decides", {255, 0, 0, 0}, {0, 0, 255, 255}},
      {"half scratched", {128, 128, 128, 128}, {127, 0, 128, 255}},
  };
  for (bool fast : {true, false}) {
    Graphics::QuadFastPath(fast);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fast ? " (fast path)" : " (triangles)"));
      auto screen = Target(16, 16, {0, 0, 255, 255});
      auto surface = std::make_shared<Material>(ShaderNames::ScratchMask);
      surface->MainTexture(Solid(16, 16, {255, 0, 0, 255}));
      surface->SetTexture("_MaskTex", Solid(16, 16, c.mask));
      Draw(screen, QuadMesh({Rect(0, 0, 1, 1)}), surface);
      const Color32 got = screen->GetPixel32(5, 9);
      EXPECT_NEAR(got.r, c.expected.r, 1);
      EXPECT_NEAR(got.g, c.expected.g, 1);
      EXPECT_NEAR(got.b, c.expected.b, 1);
    }
  }
  Graphics::QuadFastPath(true);
}

TEST(MaskShader, ReadsAMaskOfLowerQualityOverTheWholePicture) {
  // A 4 × 4 mask (quality Low) over a 16 × 16 picture: the scratched left half of the mask
  // hides the left half of the picture.
  auto mask = Target(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x)
      mask->SetPixel32(x, y, {255, 255, 255, 255});
  mask->Filter(FilterMode::Point);
  auto surface = std::make_shared<Material>(ShaderNames::ScratchMask);
  surface->MainTexture(Solid(16, 16, {255, 0, 0, 255}));
  surface->SetTexture("_MaskTex", mask);
  auto screen = Target(16, 16, {0, 0, 255, 255});
  Draw(screen, QuadMesh({Rect(0, 0, 1, 1)}), surface);
  EXPECT_EQ(screen->GetPixel32(2, 8), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(screen->GetPixel32(13, 8), (Color32{255, 0, 0, 255}));
}

TEST(ProgressShader, MeanOfTheMaskRedChannel) {
  struct Case {
    const char* what;
    int size;
    int fullTexels;  // texels set to `full`, the rest to `rest`
    uint8_t full, rest;
    uint8_t expected;
  } cases[] = {
      {"nothing scratched", 512, 0, 255, 0, 0},
      {"all scratched", 512, 512 * 512, 255, 0, 255},
      {"one texel short", 512, 512 * 512 - 1, 255, 0, 254},
      {"one texel almost full", 64, 64 * 64 - 1, 255, 254, 254},
      {"every texel 254 stays below 255", 256, 0, 255, 254, 254},
      {"one texel scratched is not nothing", 512, 1, 255, 0, 1},
      {"half", 100, 5000, 255, 0, 128},
      {"odd size", 37, 37 * 37, 255, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mask = Target(c.size, c.size, {c.rest, c.rest, c.rest, c.rest});
    for (int i = 0; i < c.fullTexels; ++i)
      mask->Data()[i] = {c.full, c.full, c.full, c.full};
    auto progress = std::make_shared<Material>(ShaderNames::ScratchProgress);
    progress->MainTexture(mask);
    EXPECT_EQ(ProgressOf(progress), c.expected);
  }
}

TEST(ProgressShader, ProgressByteIsExactOnlyAtTheEnds) {
  const uint64_t n = 1000;
  EXPECT_EQ(ProgressByte(255 * n, n), 255);
  EXPECT_EQ(ProgressByte(255 * n - 1, n), 254);  // 254.999 rounds down here, never to 255
  EXPECT_EQ(ProgressByte(254 * n + 600, n), 254);
  EXPECT_EQ(ProgressByte(0, n), 0);
  EXPECT_EQ(ProgressByte(1, n), 1);  // 0.001 is not "all restored"
  EXPECT_EQ(ProgressByte(127 * n + 499, n), 127);
  EXPECT_EQ(ProgressByte(127 * n + 500, n), 128);
  EXPECT_EQ(ProgressByte(0, 0), 0);
}

TEST(ProgressShader, CutOffMeasuresOnlyThePictureOpaqueTexels) {
  // The picture's left half is transparent (alpha 0), the right half opaque.
  struct Case {
    const char* what;
    uint8_t leftMask, rightMask;
    uint8_t leftAlpha, rightAlpha;
    float cutOff;  // < 0: leave the default
    uint8_t expected;
  } cases[] = {
      {"opaque part scratched, transparent part not", 0, 255, 0, 255, -1, 255},
      {"transparent part scratched only", 255, 0, 0, 255, -1, 0},
      {"alpha 84 is below the default 0.33", 255, 0, 84, 85, -1, 0},
      {"alpha 85 is above the default 0.33", 255, 0, 85, 85, -1, 128},
      {"custom cut-off 0.9", 255, 0, 200, 250, 0.9f, 0},
      {"nothing above the cut-off: the whole mask counts", 255, 255, 0, 0, -1, 255},
      {"nothing above the cut-off, half scratched", 255, 0, 0, 0, -1, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mask = Target(64, 32);
    auto picture = std::make_shared<Texture>(64, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool left = x < 32;
        const uint8_t m = left ? c.leftMask : c.rightMask;
        mask->SetPixel32(x, y, {m, m, m, m});
        picture->SetPixel32(x, y, {10, 20, 30, left ? c.leftAlpha : c.rightAlpha});
      }
    auto progress = std::make_shared<Material>(ShaderNames::ScratchProgressCutOff);
    progress->MainTexture(mask);
    progress->SetTexture("_SourceTex", picture);
    if (c.cutOff >= 0) progress->SetFloat("_CutOff", c.cutOff);
    EXPECT_EQ(ProgressOf(progress), c.expected);
  }
}

TEST(ProgressShader, CutOffWithAMaskOfLowerQuality) {
  // Picture 256 × 64, mask at quality Low (64 × 16); the picture's left quarter transparent.
  auto picture = std::make_shared<Texture>(256, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x)
      picture->SetPixel32(x, y, {0, 0, 0, uint8_t(x < 64 ? 0 : 255)});
  auto mask = Target(64, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 64; ++x)
      mask->SetPixel32(x, y, {255, 255, 255, 255});
  auto progress = std::make_shared<Material>(ShaderNames::ScratchProgressCutOff);
  progress->MainTexture(mask);
  progress->SetTexture("_SourceTex", picture);
  EXPECT_EQ(ProgressOf(progress), 255);
  mask->SetPixel32(40, 3, {0, 0, 0, 0});
  mask->Touch();
  EXPECT_EQ(ProgressOf(progress), 254);
}

TEST(ProgressShader, VectorAndPlainReductionsAgree) {
  if (!kernels::UsingAvx2()) GTEST_SKIP() << "no AVX2 on this CPU";
  std::mt19937 rng(3);
  std::vector<Color32> mask(1000 * 37 + 5), source(mask.size());
  for (auto& t : mask)
    t = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  for (auto& t : source)
    t = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  EXPECT_EQ(kernels::SumRed(mask.data(), mask.size()),
            kernels::SumRedScalar(mask.data(), mask.size()));
  for (uint8_t threshold : {0, 84, 200, 254}) {
    uint64_t s1, c1, s2, c2;
    kernels::SumRedCutOff(mask.data(), source.data(), mask.size(), threshold, s1, c1);
    kernels::SumRedCutOffScalar(mask.data(), source.data(), mask.size(), threshold, s2, c2);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(c1, c2);
  }
}

TEST(ScratchShaders, DeclareThePropertiesTheScratchCardLooksFor) {
  EXPECT_TRUE(Material(ShaderNames::ScratchProgressCutOff).HasProperty("_SourceTex"));
  EXPECT_FALSE(Material(ShaderNames::ScratchProgress).HasProperty("_SourceTex"));
  EXPECT_FLOAT_EQ(Material(ShaderNames::ScratchProgressCutOff).GetFloat("_CutOff"), 0.33f);
  EXPECT_TRUE(Material(ShaderNames::ScratchMask).HasProperty("_MaskTex"));
  EXPECT_TRUE(Material(ShaderNames::ScratchBrush).HasProperty("_BlendOpValue"));
  EXPECT_EQ(Material(ShaderNames::ScratchBrush).GetInt("_BlendOpValue"), 0);
}

TEST(ScratchShaders, AReleasedMaskReadsAsNoMask) {
  // The card releases its mask when destroyed; materials may still point at it. Reading a
  // target without texels must not touch memory: it reads as an unbound texture.
  auto mask = Target(32, 32, {255, 255, 255, 255});
  mask->Release();
  auto progress = std::make_shared<Material>(ShaderNames::ScratchProgressCutOff);
  progress->MainTexture(mask);
  progress->SetTexture("_SourceTex", Solid(32, 32, {0, 0, 0, 255}));
  EXPECT_EQ(ProgressOf(progress), 0);
  auto surface = std::make_shared<Material>(ShaderNames::ScratchMask);
  surface->MainTexture(Solid(32, 32, {255, 0, 0, 255}));
  surface->SetTexture("_MaskTex", mask);
  auto screen = Target(32, 32, {0, 0, 255, 255});
  Draw(screen, QuadMesh({Rect(0, 0, 1, 1)}), surface);
  EXPECT_EQ(screen->GetPixel32(16, 16), (Color32{255, 0, 0, 255}));
  EXPECT_FALSE(mask->IsCreated());
}
