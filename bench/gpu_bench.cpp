// The software device against pixman and against the memory bound, side by side.
//
// Every comparison registers two benchmarks, "<name>/ours" and "<name>/peer", which
// scripts/bench pairs into one line. Both sides do the same work on the same data.

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench_support.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"

using namespace platform;
using namespace bench_support;

namespace {

// Times a software drawing device against pixman on brush stamping and frame composition, and
// against a plain byte sum on progress reduction. Each section builds its inputs from fixed random
// seeds or fixed geometry, so both sides of a pair get matching data, and does that setup before
// the timed loop. Stamping goes through two painter structs that add dabs to a mask prefilled with
// 60, one by recording a command list and one by calling pixman directly. Reduction and
// composition build their inputs inside each benchmark function. The registrations after each
// section fix the pair names and arguments.
constexpr int kMask = 1024;
constexpr int kBrush = 64;
constexpr int kLineDabs = 300;

// A soft round brush, white with alpha (our texture) and premultiplied (pixman's).
std::shared_ptr<Texture> BrushTexture() {
  auto t = std::make_shared<Texture>(kBrush, kBrush);
  for (int y = 0; y < kBrush; ++y)
    for (int x = 0; x < kBrush; ++x) {
      // Adding 0.5 samples at the texel centre, so the brush is symmetric about the middle of the
      // texture. At x = y = 31 both offsets are -0.0078, the distance is 0.011 and alpha comes to
      // 249, so even the central texels stay just below 255.
      const float dx = (x + 0.5f) / kBrush - 0.5f, dy = (y + 0.5f) / kBrush - 0.5f;
      // Alpha falls linearly to zero at half the brush width. The corners lie farther out than
      // that, and the clamp keeps them from going negative before the cast to a byte.
      const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
      t->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
  return t;
}

// pixman images over our texels. Read as a8r8g8b8 (red and blue trade places, which changes
// nothing in the work): that is the format pixman's fast paths are written for.
pixman_image_t* Wrap(Texture& t, pixman_format_code_t format = PIXMAN_a8r8g8b8) {
  // The image borrows the texture's memory and does not free it, so the texture must outlive the
  // image. The stride is in bytes, four per texel.
  return pixman_image_create_bits(format, t.Width(), t.Height(),
                                  reinterpret_cast<uint32_t*>(t.Data()), t.Width() * 4);
}

// Dab centres in mask texels, with sub-texel parts. Lines are strokes of one dab per texel
// of travel, as the painter stamps them at the highest quality.
std::vector<Vector2> SingleDabs() {
  std::mt19937 rng(1);
  // A dab reaches 32 texels from its centre, so keeping centres 40 texels from the edges leaves
  // every dab wholly inside the mask, and no clipping enters the timing.
  std::uniform_real_distribution<float> d(40, kMask - 40);
  std::vector<Vector2> c(1024);
  for (auto& p : c)
    p = {d(rng), d(rng)};
  return c;
}
std::vector<Vector2> LineDabs() {
  std::vector<Vector2> c(kLineDabs);
  // The step has length 1 (0.8² + 0.6² = 1), which gives one dab per texel of travel. Both parts
  // are fractional, so the sub-texel offset varies along the line. The last centre, at i = 299, is
  // about (439.6, 480.2), still well inside the mask.
  const Vector2 start{200.37f, 300.81f}, step{0.8f, 0.6f};
  for (int i = 0; i < kLineDabs; ++i)
    c[i] = start + step * static_cast<float>(i);
  return c;
}

// The line's dabs in a shuffled order: no two neighbours in a row, so nothing can be summed in
// pairs and the line shows the per-dab kernel alone (the peer stamps the same order).
std::vector<Vector2> ShuffledLineDabs() {
  std::vector<Vector2> c = LineDabs();
  // The generator has a fixed seed, so separate calls within a run return the same order and both
  // sides stamp the same sequence.
  std::shuffle(c.begin(), c.end(), std::mt19937(5));
  return c;
}

// Converts a centre in mask texels to a rectangle in the 0..1 space that the painter's
// orthographic projection spans. A centre of (512, 512) gives a corner at 480 / 1024 = 0.46875 and
// a side of 64 / 1024 = 0.0625.
Rect DabRect(Vector2 c) {
  return {(c.x - kBrush * 0.5f) / kMask, (c.y - kBrush * 0.5f) / kMask,
          static_cast<float>(kBrush) / kMask, static_cast<float>(kBrush) / kMask};
}

// The painter's state: mask, brush material, dab mesh, line mesh, one command list.
struct Painter {
  std::shared_ptr<RenderTarget> mask = std::make_shared<RenderTarget>(kMask, kMask);
  std::shared_ptr<Material> brush = std::make_shared<Material>(ShaderNames::ScratchBrush);
  std::shared_ptr<Mesh> hole = QuadMesh(Rect(0, 0, 0, 0));  // placed at each dab
  std::shared_ptr<Mesh> line = std::make_shared<Mesh>();
  CommandList list{"ScratchCardRenderer"};
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> tri;

  // The blend value goes to the material once, so a painter keeps one operation for its lifetime.
  // The registrations pass 0 for the add runs and 2 for the revsub runs.
  explicit Painter(int op) {
    mask->Create();
    mask->Fill({60, 60, 60, 60});
    brush->MainTexture(BrushTexture());
    brush->SetInt("_BlendOpValue", op);
    const Color white[4] = {Color::White(), Color::White(), Color::White(), Color::White()};
    hole->Colors(white);
  }
  // Moves the one shared quad to the dab, then records and executes a draw of it. Execution has to
  // come before the next call, which overwrites the same vertices. The list is reused too, so it
  // is cleared before recording.
  void Hole(Vector2 c) {
    Vector3 corners[4];
    SetQuad(corners, DabRect(c));
    hole->Vertices(corners);
    list.Clear();
    list.SetRenderTarget(mask);
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    list.DrawMesh(hole, Matrix4x4::Identity(), brush);
    list.Execute();
  }
  // Builds all dabs into one mesh and issues a single draw, where Hole issues one per dab. The
  // vectors are members so that clearing them keeps their capacity, and later iterations refill
  // them without allocating.
  void Line(const std::vector<Vector2>& centres) {
    v.clear();
    uv.clear();
    colors.clear();
    tri.clear();
    for (const Vector2& c : centres) {
      // Index of this dab's first vertex, read before its four corners are appended. The second
      // dab has base 4 and gets the triangles 4, 5, 6 and 6, 7, 4. A line of 300 dabs makes 1200
      // vertices and 1800 indices.
      const int base = static_cast<int>(v.size());
      Vector3 q[4];
      SetQuad(q, DabRect(c));
      v.insert(v.end(), q, q + 4);
      uv.insert(uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
      colors.insert(colors.end(), 4, Color::White());
      tri.insert(tri.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    line->Clear(false);
    line->Vertices(v);
    line->Uv(uv);
    line->Triangles(tri);
    line->Colors(colors);
    list.Clear();
    list.SetRenderTarget(mask);
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    list.DrawMesh(line, Matrix4x4::Identity(), brush);
    list.Execute();
  }
};

// pixman's side: the same mask and brush, ADD.
struct PixmanPainter {
  std::shared_ptr<Texture> maskBytes = std::make_shared<Texture>(kMask, kMask);
  pixman_image_t* mask;
  pixman_image_t* brush = PremultipliedImage(*BrushTexture());
  PixmanPainter() {
    maskBytes->Fill({60, 60, 60, 60});
    mask = Wrap(*maskBytes);
  }
  // The destructor body runs before the members are destroyed, so the images made by Wrap are
  // released while the textures holding their texels still exist.
  ~PixmanPainter() {
    for (pixman_image_t* c : copies)
      pixman_image_unref(c);
    pixman_image_unref(mask);
    pixman_image_unref(brush);
  }
  // Bilinear placement at the dab's sub-texel position (our rows are bottom-up, pixman's
  // top-down; the mirrored mask changes nothing in the work).
  void Bilinear(Vector2 c) {
    const float x0 = c.x - kBrush * 0.5f, y0 = c.y - kBrush * 0.5f;
    // The whole part of the corner becomes the destination position and the fraction goes into the
    // transform. Floor, unlike a cast, keeps that fraction in 0..1 for negative corners as well.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    pixman_transform_t t;
    // A pixman transform maps destination to source, so the shift is negative. For x0 = 100.3 the
    // dab lands at 100 and samples the brush 0.3 texels to the left, which moves its image 0.3 to
    // the right.
    pixman_transform_init_translate(&t, pixman_double_to_fixed(ix - x0),
                                    pixman_double_to_fixed(iy - y0));
    pixman_image_set_transform(brush, &t);
    pixman_image_set_filter(brush, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_ADD, brush, nullptr, mask, 0, 0, 0, 0, ix, iy, kBrush,
                             kBrush);
  }
  // Ours filters the brush once per 1/8-texel offset and stamps those copies: the same 64
  // copies, made by pixman's own bilinear filter, stamped with ADD at whole texels.
  std::vector<std::shared_ptr<Texture>> copyBytes;
  std::vector<pixman_image_t*> copies;
  // Must run once before Prefiltered, which indexes into the copies. It appends without clearing,
  // and copyBytes keeps the texels alive for the images that point at them.
  void Prefilter() {
    for (int k = 0; k < 64; ++k) {
      copyBytes.push_back(std::make_shared<Texture>(kBrush, kBrush));
      copies.push_back(Wrap(*copyBytes.back()));
      pixman_transform_t t;
      // Copy k holds horizontal offset k % 8 and vertical offset k / 8, in eighths of a texel.
      // Copy 13 is shifted by 5/8 across and 1/8 in the other direction. Prefiltered relies on
      // this layout when it computes fy * 8 + fx.
      const int column = k % 8, row = k / 8;
      pixman_transform_init_translate(&t, pixman_double_to_fixed(-column / 8.0),
                                      pixman_double_to_fixed(-row / 8.0));
      pixman_image_set_transform(brush, &t);
      pixman_image_set_filter(brush, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_composite32(PIXMAN_OP_SRC, brush, nullptr, copies.back(), 0, 0, 0, 0, 0, 0,
                               kBrush, kBrush);
    }
    pixman_image_set_transform(brush, nullptr);
  }
  void Prefiltered(Vector2 c) {
    const float x0 = c.x - kBrush * 0.5f, y0 = c.y - kBrush * 0.5f;
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    // Rounds the fraction to the nearest eighth, so a dab is off by at most 1/16 texel per axis. A
    // fraction of 0.3 gives floor(2.9) = 2, the copy shifted by 0.25.
    int fx = static_cast<int>(std::floor((x0 - ix) * 8 + 0.5f));
    int fy = static_cast<int>(std::floor((y0 - iy) * 8 + 0.5f));
    // Fractions from 15/16 up round to 8, which has no copy. They become offset 0 at the next
    // texel: x0 = 100.97 turns into copy column 0 at 101. Without the carry, the index would pick
    // a wrong copy or run past the end.
    if (fx == 8) fx = 0, ++ix;
    if (fy == 8) fy = 0, ++iy;
    pixman_image_composite32(PIXMAN_OP_ADD, copies[fy * 8 + fx], nullptr, mask, 0, 0, 0, 0, ix, iy,
                             kBrush, kBrush);
  }
  // Drops the fraction and stamps at whole texels. The transform and filter stay set on the shared
  // brush image between calls, so both are reset here in case Bilinear ran before.
  void Aligned(Vector2 c) {
    pixman_image_set_transform(brush, nullptr);
    pixman_image_set_filter(brush, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_ADD, brush, nullptr, mask, 0, 0, 0, 0,
                             static_cast<int>(c.x) - kBrush / 2, static_cast<int>(c.y) - kBrush / 2,
                             kBrush, kBrush);
  }
};

// ---- dab stamping
// ---------------------------------------------------------------------------------

void OursSingle(benchmark::State& state, int op) {
  Painter painter(op);
  const auto dabs = SingleDabs();
  size_t i = 0;
  for (auto _ : state) {
    // Cycles through the 1024 prepared centres, so random number generation stays out of the timed
    // loop.
    painter.Hole(dabs[i++ % dabs.size()]);
    // Makes the compiler treat memory as observed, so the mask writes of this iteration cannot be
    // dropped or merged with the next.
    benchmark::ClobberMemory();
  }
}
void OursLine(benchmark::State& state, int op, bool shuffled = false) {
  Painter painter(op);
  const auto dabs = shuffled ? ShuffledLineDabs() : LineDabs();
  // One iteration is a whole line, so the reported time covers 300 dabs, as it does in the peer's
  // line benchmarks.
  for (auto _ : state) {
    painter.Line(dabs);
    benchmark::ClobberMemory();
  }
}
void PeerSingle(benchmark::State& state, bool aligned) {
  PixmanPainter painter;
  const auto dabs = SingleDabs();
  size_t i = 0;
  for (auto _ : state) {
    const Vector2 c = dabs[i++ % dabs.size()];
    aligned ? painter.Aligned(c) : painter.Bilinear(c);
    benchmark::ClobberMemory();
  }
}
void PeerLine(benchmark::State& state, bool aligned) {
  PixmanPainter painter;
  const auto dabs = LineDabs();
  for (auto _ : state) {
    for (const Vector2& c : dabs)
      aligned ? painter.Aligned(c) : painter.Bilinear(c);
    benchmark::ClobberMemory();
  }
}

// Building the 64 copies happens before the timed loop, so only the stamping is measured.
void PeerSingleFair(benchmark::State& state) {
  PixmanPainter painter;
  painter.Prefilter();
  const auto dabs = SingleDabs();
  size_t i = 0;
  for (auto _ : state) {
    painter.Prefiltered(dabs[i++ % dabs.size()]);
    benchmark::ClobberMemory();
  }
}
void PeerLineFair(benchmark::State& state, bool shuffled) {
  PixmanPainter painter;
  painter.Prefilter();
  const auto dabs = shuffled ? ShuffledLineDabs() : LineDabs();
  for (auto _ : state) {
    for (const Vector2& c : dabs)
      painter.Prefiltered(c);
    benchmark::ClobberMemory();
  }
}

// Name replaces the generated name, whose case label is just an underscore. The part before the
// slash must be identical on both sides for the pairing to work.
BENCHMARK_CAPTURE(OursSingle, _, 0)->Name("stamp-single-fair/ours");
BENCHMARK(PeerSingleFair)->Name("stamp-single-fair/peer");
BENCHMARK_CAPTURE(OursLine, _, 0)->Name("stamp-line-fair/ours");
BENCHMARK_CAPTURE(PeerLineFair, _, false)->Name("stamp-line-fair/peer");
BENCHMARK_CAPTURE(OursLine, _, 0, true)->Name("stamp-line-shuffled/ours");
BENCHMARK_CAPTURE(PeerLineFair, _, true)->Name("stamp-line-shuffled/peer");
BENCHMARK_CAPTURE(OursSingle, _, 0)->Name("stamp-add-single/ours");
BENCHMARK_CAPTURE(PeerSingle, _, false)->Name("stamp-add-single/peer");
BENCHMARK_CAPTURE(OursSingle, _, 2)->Name("stamp-revsub-single/ours");
// PixmanPainter stamps only with ADD, so the revsub pairs are measured against the same peer run
// as the add pairs.
BENCHMARK_CAPTURE(PeerSingle, _, false)->Name("stamp-revsub-single/peer");
BENCHMARK_CAPTURE(OursLine, _, 0)->Name("stamp-add-line/ours");
BENCHMARK_CAPTURE(PeerLine, _, false)->Name("stamp-add-line/peer");
BENCHMARK_CAPTURE(OursLine, _, 2)->Name("stamp-revsub-line/ours");
BENCHMARK_CAPTURE(PeerLine, _, false)->Name("stamp-revsub-line/peer");
BENCHMARK_CAPTURE(OursLine, _, 0)->Name("stamp-fastpath/ours");
BENCHMARK_CAPTURE(PeerLine, _, true)->Name("stamp-fastpath/peer");
BENCHMARK_CAPTURE(OursSingle, _, 0)->Name("stamp-fastpath-single/ours");
BENCHMARK_CAPTURE(PeerSingle, _, true)->Name("stamp-fastpath-single/peer");

// ---- progress reduction
// -----------------------------------------------------------------------------

std::shared_ptr<RenderTarget> NoiseTarget(int size, unsigned seed) {
  auto t = std::make_shared<RenderTarget>(size, size);
  t->Create();
  std::mt19937 rng(seed);
  for (Color32& c : std::span<Color32>(t->Data(), static_cast<size_t>(size) * size))
    c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return t;
}

void OursProgress(benchmark::State& state, bool cutOff) {
  const int size = static_cast<int>(state.range(0));
  auto mask = NoiseTarget(size, 2);
  auto picture = NoiseTarget(size, 3);
  auto material = std::make_shared<Material>(cutOff ? ShaderNames::ScratchProgressCutOff
                                                    : ShaderNames::ScratchProgress);
  material->MainTexture(mask);
  if (cutOff) material->SetTexture("_SourceTex", picture);
  // The target is a single pixel and the quad covers it fully, so each draw produces one result.
  auto target = std::make_shared<RenderTarget>(1, 1);
  target->Create();
  auto quad = QuadMesh(Rect(0, 0, 1, 1));
  CommandList list("EraseProgress");
  Texture readBack(1, 1);
  for (auto _ : state) {
    list.Clear();
    list.SetRenderTarget(target);
    list.ClearRenderTarget(false, true, Color::Clear());
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    list.DrawMesh(quad, Matrix4x4::Identity(), material);
    list.Execute();
    // ReadPixels takes its source from the active target, so the target is made active after the
    // draw has executed and released again after the read.
    RenderTarget::Active(target);
    readBack.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    RenderTarget::Active(nullptr);
    benchmark::DoNotOptimize(readBack.GetPixel32(0, 0));
  }
  // The 64-bit iteration count comes first, which keeps the whole product in 64 bits. The cut-off
  // variant counts double because a second texture of equal size takes part: at size 2048 that is
  // 2 × 16 MiB per iteration.
  state.SetBytesProcessed(state.iterations() * size * size * 4 * (cutOff ? 2 : 1));
}

// The bound: the sum of every byte read, with the widest loads and enough accumulators.
__attribute__((target("avx2"))) uint64_t SumBytes(const uint8_t* p, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
  size_t i = 0;
  // Takes 128 bytes per round and stops while a full round still fits, so no load passes the end.
  // The function needs a processor with AVX2.
  for (; i + 128 <= n; i += 128) {
    // The sum of absolute differences against zero adds up each group of 8 bytes into a 64-bit
    // lane, at most 8 × 255 = 2040 per step, so the lanes have ample headroom. Four separate
    // accumulators keep the additions from waiting on one another.
    a0 = _mm256_add_epi64(a0, _mm256_sad_epu8(_mm256_loadu_si256((const __m256i*)(p + i)), zero));
    a1 = _mm256_add_epi64(a1,
                          _mm256_sad_epu8(_mm256_loadu_si256((const __m256i*)(p + i + 32)), zero));
    a2 = _mm256_add_epi64(a2,
                          _mm256_sad_epu8(_mm256_loadu_si256((const __m256i*)(p + i + 64)), zero));
    a3 = _mm256_add_epi64(a3,
                          _mm256_sad_epu8(_mm256_loadu_si256((const __m256i*)(p + i + 96)), zero));
  }
  // The aligned store below requires a 32-byte boundary.
  alignas(32) uint64_t lanes[4];
  _mm256_store_si256((__m256i*)lanes,
                     _mm256_add_epi64(_mm256_add_epi64(a0, a1), _mm256_add_epi64(a2, a3)));
  uint64_t s = lanes[0] + lanes[1] + lanes[2] + lanes[3];
  // Adds the last n % 128 bytes one at a time. For the sizes registered here the byte count is a
  // multiple of 128, so this loop does not run.
  for (; i < n; ++i)
    s += p[i];
  return s;
}

void PeerProgress(benchmark::State& state, bool cutOff) {
  const int size = static_cast<int>(state.range(0));
  auto mask = NoiseTarget(size, 2);
  auto picture = NoiseTarget(size, 3);
  const size_t bytes = static_cast<size_t>(size) * size * 4;
  for (auto _ : state) {
    uint64_t s = SumBytes(reinterpret_cast<const uint8_t*>(mask->Data()), bytes);
    if (cutOff) s += SumBytes(reinterpret_cast<const uint8_t*>(picture->Data()), bytes);
    // Without a use of the sum the compiler could remove the whole reduction.
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(state.iterations() * bytes * (cutOff ? 2 : 1));
}

// Each Arg reaches the function as state.range(0), the side length in texels, so the data grows
// from 1 MiB to 16 MiB per texture. Both sides need the same list to pair up.
BENCHMARK_CAPTURE(OursProgress, _, false)
    ->Name("progress-plain/ours")
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048);
BENCHMARK_CAPTURE(PeerProgress, _, false)
    ->Name("progress-plain/peer")
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048);
BENCHMARK_CAPTURE(OursProgress, _, true)
    ->Name("progress-cutoff/ours")
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048);
BENCHMARK_CAPTURE(PeerProgress, _, true)
    ->Name("progress-cutoff/peer")
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048);

// ---- full-frame composition
// -------------------------------------------------------------------------

constexpr int kScreenW = 720, kScreenH = 1280;

// One picture placed at x, y in screen pixels. A null mask means the picture is drawn without one,
// and the order in the vector is the drawing order.
struct Layer {
  std::shared_ptr<Texture> picture;
  std::shared_ptr<Texture> mask;  // scratch surfaces only
  int x, y;
};

// Builds 57 layers: a screen-sized base, 12 medium pictures, 4 masked surfaces and 40 small
// pictures. The fixed seed gives both benchmarks the same layout, and taking positions modulo
// screen size minus picture size keeps every layer fully on screen.
std::vector<Layer> Scene() {
  std::vector<Layer> layers;
  std::mt19937 rng(9);
  layers.push_back({Picture(kScreenW, kScreenH, true, 1), nullptr, 0, 0});
  for (int i = 0; i < 12; ++i)
    layers.push_back({Picture(256, 256, false, 10 + i), nullptr, int(rng() % (kScreenW - 256)),
                      int(rng() % (kScreenH - 256))});
  for (int i = 0; i < 4; ++i) {
    auto mask = std::make_shared<Texture>(512, 512);
    // Scratched blobs over part of each surface.
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        // Mixes 64-texel blocks of full, partial and zero values. For i = 0 the top row of blocks
        // starts 255, 100, 0, and i shifts the pattern so that the four masks are not all alike.
        const int b = ((x / 64 + y / 64 + i) % 3 == 0) ? 255 : ((x / 64) % 2 ? 100 : 0);
        mask->SetPixel32(x, y, {uint8_t(b), uint8_t(b), uint8_t(b), uint8_t(b)});
      }
    layers.push_back({Picture(512, 512, true, 30 + i), mask, int(rng() % (kScreenW - 512)),
                      int(rng() % (kScreenH - 512))});
  }
  for (int i = 0; i < 40; ++i)
    layers.push_back({Picture(96, 64, false, 50 + i), nullptr, int(rng() % (kScreenW - 96)),
                      int(rng() % (kScreenH - 64))});
  return layers;
}

void OursCompose(benchmark::State& state) {
  const auto layers = Scene();
  DeviceFrame ours(kScreenW, kScreenH, Rect(0, 0, 1, 1));
  // Layers are added once, before timing, and each iteration only draws them. The matrix scales a
  // unit square to the picture's size and moves it into place: a 96 × 64 picture at (10, 20) ends
  // at (106, 84).
  for (const Layer& l : layers)
    ours.Add(l.picture, l.mask,
             Matrix4x4::TRS(Vector3(float(l.x), float(l.y), 0), Quaternion::Identity(),
                            Vector3(float(l.picture->Width()), float(l.picture->Height()), 1)));
  for (auto _ : state) {
    ours.Draw(false);
    benchmark::ClobberMemory();
  }
}

void PeerCompose(benchmark::State& state) {
  const auto layers = Scene();
  Texture screenBytes(kScreenW, kScreenH);
  pixman_image_t* screen = Wrap(screenBytes);
  // Both vectors run parallel to layers. Layers without a mask still get a null entry, so one
  // index serves all three.
  std::vector<pixman_image_t*> pictures, masks;
  for (const Layer& l : layers) {
    pictures.push_back(PremultipliedImage(*l.picture));
    // pixman's mask is coverage: 255 − scratched, one byte per texel.
    masks.push_back(l.mask ? Coverage(*l.mask, true) : nullptr);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < layers.size(); ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, pictures[i], masks[i], screen, 0, 0, 0, 0,
                               layers[i].x, layers[i].y, layers[i].picture->Width(),
                               layers[i].picture->Height());
    benchmark::ClobberMemory();
  }
  for (auto* p : pictures)
    pixman_image_unref(p);
  for (auto* m : masks)
    if (m) pixman_image_unref(m);
  // Released before the function returns, while screenBytes, whose memory it borrows, is still
  // alive.
  pixman_image_unref(screen);
}

BENCHMARK(OursCompose)->Name("compose-frame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerCompose)->Name("compose-frame/peer")->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace. The registrations above have
// already run as static initialisers by the time it starts.
BENCHMARK_MAIN();
