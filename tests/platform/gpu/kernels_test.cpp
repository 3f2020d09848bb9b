// The device's inner loops on their own: the vector versions against the plain ones, at the
// widths and offsets where vector loops have edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gpu/filter_kernels.h"
#include "platform/gpu/kernels.h"
#include "platform/gpu/texture.h"

using namespace platform;

namespace {

std::vector<Color32> Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Color32> t(n);
  for (Color32& c : t)
    c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  return t;
}

// Holds the kernels to one instruction set for one scope (false: the plain loops, true: the
// best), and back to the best after it.
struct KernelChoice {
  explicit KernelChoice(kernels::InstructionSet set) { kernels::UseInstructions(set); }
  explicit KernelChoice(bool vector)
      : KernelChoice(vector ? kernels::InstructionSet::Avx2 : kernels::InstructionSet::Scalar) {}
  ~KernelChoice() { kernels::UseInstructions(kernels::InstructionSet::Avx2); }
};

// The instruction sets this CPU runs, the plain loops (the reference) first.
std::vector<kernels::InstructionSet> Sets() {
  std::vector<kernels::InstructionSet> sets = {kernels::InstructionSet::Scalar,
                                               kernels::InstructionSet::Sse2};
  if (kernels::UsingAvx2()) sets.push_back(kernels::InstructionSet::Avx2);
  return sets;
}

// Texels in runs that take the vector loops' shortcuts (all transparent, all opaque, mask all
// scratched or untouched) of lengths that straddle 4- and 8-texel blocks, between noise.
std::vector<Color32> Runs(size_t n, unsigned seed) {
  auto t = Noise(n, seed);
  for (size_t i = 0; i < n; ++i) {
    const size_t kind = (i / 11) % 4;
    if (kind == 0) t[i].a = 0, t[i].r = 0;
    if (kind == 1) t[i].a = 255, t[i].r = 255;
  }
  return t;
}

TEST(Kernels, EveryInstructionSetGivesThePlainLoopsBytes) {
  // Each kernel at widths 0–70 (shorter than a vector, whole vectors, every tail), one texel in
  // from the start of its storage so loads are not aligned, on runs the vector loops shortcut.
  constexpr int kMax = 72, kRows = 3;
  const auto src = Runs(kMax, 51), mask = Runs(kMax + 5, 52), under = Noise(kMax, 53);
  std::mt19937 rng(54);
  std::vector<uint8_t> bytes(kRows * kMax * 3), pairs(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = (i / 13) % 3 == 0 ? 250 : static_cast<uint8_t>(rng());  // sums saturate
    pairs[i] = static_cast<uint8_t>(rng());
  }
  auto asBytes = [](const auto& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(v.data());
    return std::vector<uint8_t>(p, p + v.size() * sizeof(v[0]));
  };
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>(int n)> run;
  };
  const std::vector<Case> cases = {
      {"OverRow",
       [&](int n) {
         auto dst = under;
         kernels::OverRow(dst.data() + 1, src.data() + 1, n);
         return asBytes(dst);
       }},
      {"OverMaskedRow",
       [&](int n) {
         auto dst = under;
         kernels::OverMaskedRow(dst.data() + 1, src.data() + 1, mask.data() + 3, n);
         return asBytes(dst);
       }},
      {"SumRed",
       [&](int n) { return asBytes(std::vector<uint64_t>{kernels::SumRed(mask.data() + 1, n)}); }},
      {"SumRedCutOff",
       [&](int n) {
         std::vector<uint64_t> out;
         for (uint8_t threshold : {0, 85, 254}) {
           uint64_t sum = 0, count = 0;
           kernels::SumRedCutOff(mask.data() + 1, src.data() + 1, n, threshold, sum, count);
           out.insert(out.end(), {sum, count});
         }
         return asBytes(out);
       }},
      {"AddBytesRect",
       [&](int n) {
         auto acc = bytes;
         kernels::AddBytesRect(acc.data() + 1, kMax, pairs.data() + 1, kMax + 3, n, kRows);
         return acc;
       }},
      {"AccumulateRect",
       [&](int n) {
         auto acc = bytes;
         for (const auto& w : {std::array<uint8_t, 4>{64, 0, 0, 0}, {6, 10, 18, 30}, {0, 0, 0, 64}})
           kernels::AccumulateRect(acc.data() + 1, kMax, pairs.data() + 1, 2 * kMax + 4, n, kRows,
                                   w.data());
         return acc;
       }},
  };
  for (const Case& c : cases)
    for (int n = 0; n <= kMax - 2; ++n) {
      SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(n));
      std::vector<uint8_t> reference;
      for (kernels::InstructionSet set : Sets()) {
        KernelChoice choice(set);
        if (set == kernels::InstructionSet::Scalar)
          reference = c.run(n);
        else
          ASSERT_EQ(c.run(n), reference) << "instruction set " << static_cast<int>(set);
      }
    }
}

TEST(Kernels, ApplyAccumulatedAtEveryWidthMatchesThePlainLoop) {
  // Widths 1–40 cover rows shorter than one vector step, whole steps and every tail length; the
  // accumulator has zero runs (skipped by the ops zero leaves alone) and saturating values.
  constexpr int kRows = 3, kStride = 48;
  std::mt19937 rng(11);
  std::vector<uint8_t> acc(kRows * kStride);
  for (size_t i = 0; i < acc.size(); ++i)
    acc[i] = (i / 7) % 3 == 0 ? 0 : static_cast<uint8_t>(rng());
  const auto before = Noise(kRows * kStride, 12);
  for (BlendOp op :
       {BlendOp::Add, BlendOp::Subtract, BlendOp::ReverseSubtract, BlendOp::Min, BlendOp::Max}) {
    for (int width = 1; width <= 40; ++width) {
      SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + ", width " +
                   std::to_string(width));
      std::vector<Color32> reference;
      for (kernels::InstructionSet set : Sets()) {
        KernelChoice choice(set);
        std::vector<Color32> out = before;
        // One pixel in from the start, so the vector loads are not aligned either.
        kernels::ApplyAccumulated(out.data() + 1, kStride, acc.data() + 1, kStride, width, kRows,
                                  op);
        if (set == kernels::InstructionSet::Scalar)
          reference = out;
        else
          EXPECT_EQ(out, reference) << "instruction set " << static_cast<int>(set);
      }
    }
  }
}

TEST(Kernels, ApplyAccumulatedWithinSpansGivesTheWholeRectanglesBytes) {
  // A round dab's rows have zeros at both ends: given each row's span of non-zero strengths, the
  // ops a zero leaves alone touch only the span and give the same bytes; Subtract and Min, which
  // a zero changes, still apply everywhere. Spans of every length, on every instruction set.
  constexpr int kW = 45, kRows = 40;
  std::mt19937 rng(21);
  std::vector<uint8_t> acc(kW * kRows, 0);
  std::vector<int16_t> spans(kRows * 2);
  for (int r = 0; r < kRows; ++r) {
    const int from = r % 23, to = std::min(kW, from + r + 1);
    spans[2 * r] = static_cast<int16_t>(from);
    spans[2 * r + 1] = static_cast<int16_t>(to);
    for (int i = from; i < to; ++i)
      acc[r * kW + i] = static_cast<uint8_t>(rng() | 1);
  }
  const auto before = Noise(kW * kRows, 22);
  for (BlendOp op :
       {BlendOp::Add, BlendOp::Subtract, BlendOp::ReverseSubtract, BlendOp::Min, BlendOp::Max})
    for (kernels::InstructionSet set : Sets()) {
      SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + ", instruction set " +
                   std::to_string(static_cast<int>(set)));
      KernelChoice choice(set);
      auto whole = before, within = before;
      kernels::ApplyAccumulated(whole.data(), kW, acc.data(), kW, kW, kRows, op);
      kernels::ApplyAccumulated(within.data(), kW, acc.data(), kW, kW, kRows, op, spans.data());
      EXPECT_EQ(within, whole);
    }
}

TEST(Kernels, ApplyAccumulatedOnlyTouchesTheRectangle) {
  // The tail's vector step works on a copy: pixels right of the rectangle stay as they were.
  constexpr int kStride = 40;
  std::vector<uint8_t> acc(kStride, 200);
  for (kernels::InstructionSet set : Sets()) {
    KernelChoice choice(set);
    std::vector<Color32> row(kStride, Color32{10, 20, 30, 40});
    kernels::ApplyAccumulated(row.data(), kStride, acc.data(), kStride, 19, 1, BlendOp::Min);
    EXPECT_EQ(row[18], (Color32{10, 20, 30, 40}));
    kernels::ApplyAccumulated(row.data(), kStride, acc.data(), kStride, 19, 1, BlendOp::Add);
    EXPECT_EQ(row[18], (Color32{210, 220, 230, 240}));
    EXPECT_EQ(row[19], (Color32{10, 20, 30, 40}));
  }
}

// The exact result the filtered kernels approximate: bilinear filtering in real numbers at the
// positions the taps give (1/256 texel), tint, mask, straight-alpha source-over, rounded.
struct Reference {
  const std::vector<Color32>& texels;
  int width;
  double Sample(const kernels::AxisTaps& cols, const kernels::AxisTaps& rows, int i, int r,
                int channel, int height) const {
    auto at = [&](int x, int y) {
      x = std::clamp(x, 0, width - 1);
      y = std::clamp(y, 0, height - 1);
      return static_cast<double>((&texels[static_cast<size_t>(y) * width + x].r)[channel]);
    };
    const int x = cols.first[i], y = rows.first[r];
    const double fx = cols.weight[i] / 256.0, fy = rows.weight[r] / 256.0;
    const double bottom = at(x, y) * (1 - fx) + at(x + 1, y) * fx;
    const double top = at(x, y + 1) * (1 - fx) + at(x + 1, y + 1) * fx;
    return bottom * (1 - fy) + top * fy;
  }
};

uint8_t Over(double colour, double alpha, uint8_t under) {
  return static_cast<uint8_t>(std::lround(colour * alpha / 255 + under * (1 - alpha / 255)));
}

TEST(FilterKernels, ScaledPicturesStayWithinOneLevelOfTheExactResult) {
  // Sharp noise (neighbouring texels differ by up to 255) is the worst case for fixed point.
  // Every combination of scale, tint and mask, with the vector and the plain loops, lands
  // within one level per channel of the exact result, and both loops give the same bytes.
  constexpr int kW = 37, kH = 23, kMaskW = 11, kMaskH = 7, kOut = 61, kRows = 29;
  // 61 pixels: whole vector steps and a tail in every loop.
  const auto noise = Noise(kW * kH, 21), maskTexels = Noise(kMaskW * kMaskH, 22);
  // A white picture with sharp alpha (a text's coverage), empty over a band of columns wide
  // enough for whole empty vector blocks.
  auto white = noise;
  for (size_t i = 0; i < white.size(); ++i) {
    const int x = static_cast<int>(i % kW);
    white[i] = {255, 255, 255, x >= 5 && x <= 16 ? uint8_t{0} : noise[i].a};
  }
  const auto under = Noise(kOut * kRows, 23);
  struct Case {
    const char* what;
    float u0, dudx, v0, dvdy;
    bool point;
    float tint[4];
    bool masked;
    bool coverage = false;  // a white picture drawn from its alpha alone
  } cases[] = {
      {"enlarged", 0.013f, 0.0123f, 0.02f, 0.031f, false, {1, 1, 1, 1}, false},
      {"shrunk", 0.004f, 0.0371f, 0.001f, 0.0417f, false, {1, 1, 1, 1}, false},
      {"partly outside", -0.2f, 0.02f, -0.1f, 0.05f, false, {1, 1, 1, 1}, false},
      {"nearest", 0.01f, 0.0133f, 0.02f, 0.03f, true, {1, 1, 1, 1}, false},
      {"tinted", 0.013f, 0.0123f, 0.02f, 0.031f, false, {0.9f, 0.5f, 0.25f, 0.7f}, false},
      {"masked", 0.013f, 0.0123f, 0.02f, 0.031f, false, {1, 1, 1, 1}, true},
      {"tinted and masked", 0.004f, 0.0371f, 0.001f, 0.0417f, false, {0.3f, 1, 0.6f, 0.5f}, true},
      {"coverage", 0.013f, 0.0123f, 0.02f, 0.031f, false, {1, 1, 1, 1}, false, true},
      {"coverage tinted",
       0.013f,
       0.0123f,
       0.02f,
       0.031f,
       false,
       {1, 0.85f, 0.3f, 0.9f},
       false,
       true},
      {"coverage shrunk", 0.004f, 0.0371f, 0.001f, 0.0417f, false, {0.2f, 0.4f, 1, 1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Color32>& picture = c.coverage ? white : noise;
    kernels::AxisTaps cols, rows, maskCols, maskRows;
    cols.Make(c.u0, c.dudx, kOut, kW, c.point);
    rows.Make(c.v0, c.dvdy, kRows, kH, c.point);
    maskCols.Make(c.u0, c.dudx, kOut, kMaskW, c.point);
    maskRows.Make(c.v0, c.dvdy, kRows, kMaskH, c.point);
    kernels::ColumnWeights weights, maskWeights;
    weights.Make(cols, kW);
    maskWeights.Make(maskCols, kMaskW);
    const kernels::Tint tint = kernels::Tint::Of(c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
    std::vector<Color32> out[2] = {under, under};
    for (int vector = 0; vector < 2; ++vector) {
      KernelChoice choice(vector == 1);
      std::vector<uint16_t> samples(kOut * 4), maskSamples(kOut * 4), maskRed(kOut), coverage(kOut),
          scratch;
      for (int r = 0; r < kRows; ++r) {
        auto row = [&](const std::vector<Color32>& t, int w, int h, int y) {
          return t.data() + static_cast<size_t>(std::min(y, h - 1)) * w;
        };
        kernels::SampleAxisRow(samples.data(), row(picture, kW, kH, rows.first[r]),
                               row(picture, kW, kH, rows.first[r] + 1), rows.weight[r], cols,
                               weights, kOut, scratch);
        // The mask's red alone, checked against the red of a four-channel sampling.
        kernels::SampleAxisRow(maskSamples.data(),
                               row(maskTexels, kMaskW, kMaskH, maskRows.first[r]),
                               row(maskTexels, kMaskW, kMaskH, maskRows.first[r] + 1),
                               maskRows.weight[r], maskCols, maskWeights, kOut, scratch);
        kernels::SampleAxisChannel(maskRed.data(),
                                   row(maskTexels, kMaskW, kMaskH, maskRows.first[r]),
                                   row(maskTexels, kMaskW, kMaskH, maskRows.first[r] + 1),
                                   maskRows.weight[r], maskCols, maskWeights, kOut, scratch, 0);
        for (int i = 0; i < kOut; ++i)
          ASSERT_EQ(maskRed[i], maskSamples[i * 4]) << "pixel " << i << ", row " << r;
        if (c.coverage) {
          // The alpha alone, checked against the alpha of the four-channel sampling.
          kernels::SampleAxisChannel(coverage.data(), row(picture, kW, kH, rows.first[r]),
                                     row(picture, kW, kH, rows.first[r] + 1), rows.weight[r], cols,
                                     weights, kOut, scratch, 3);
          for (int i = 0; i < kOut; ++i)
            ASSERT_EQ(coverage[i], samples[i * 4 + 3]) << "pixel " << i << ", row " << r;
          kernels::OverCoverage(out[vector].data() + r * kOut, coverage.data(), tint, kOut);
          continue;
        }
        kernels::OverSamples(out[vector].data() + r * kOut, samples.data(),
                             c.masked ? maskRed.data() : nullptr, tint, kOut);
      }
    }
    EXPECT_EQ(out[0], out[1]);
    const Reference pic{picture, kW}, mask{maskTexels, kMaskW};
    int worst = 0;
    for (int r = 0; r < kRows; ++r)
      for (int i = 0; i < kOut; ++i) {
        double alpha = pic.Sample(cols, rows, i, r, 3, kH) * c.tint[3];
        if (c.masked) alpha *= 1 - mask.Sample(maskCols, maskRows, i, r, 0, kMaskH) / 255;
        const Color32 d = under[r * kOut + i], o = out[1][r * kOut + i];
        for (int ch = 0; ch < 3; ++ch) {
          const double colour = pic.Sample(cols, rows, i, r, ch, kH) * c.tint[ch];
          worst = std::max(worst, std::abs(Over(colour, alpha, (&d.r)[ch]) - (&o.r)[ch]));
        }
        worst = std::max(worst, std::abs(Over(alpha, alpha, d.a) - o.a));
      }
    EXPECT_LE(worst, 1);
  }
}

TEST(FilterKernels, OneChannelSamplingMatchesThePlainLoopAtEveryScale) {
  // A scratch mask's red at scales from sparse reads (several texels a pixel, where eight pixels
  // span more than sixteen texels) to enlargement, mirrored, and partly outside: the vector
  // loop gives the plain loop's values.
  if (!kernels::UsingAvx2()) GTEST_SKIP() << "no AVX2 on this CPU";
  constexpr int kW = 300, kOut = 203;
  const auto row0 = Noise(kW, 41), row1 = Noise(kW, 42);
  const float texelsPerPixel[] = {4.0f, 2.2f, 1.9f, 1.0f, 0.93f, 0.5f, 0.1f, -1.3f};
  for (float step : texelsPerPixel)
    for (float start : {0.0f, 0.37f, -0.2f}) {
      SCOPED_TRACE("step " + std::to_string(step) + ", start " + std::to_string(start));
      kernels::AxisTaps cols;
      const float u0 = step < 0 ? 1 - start : start;
      cols.Make(u0, step / kW, kOut, kW, false);
      kernels::ColumnWeights weights;
      weights.Make(cols, kW);
      std::vector<uint16_t> out[2], scratch;
      for (int vector = 0; vector < 2; ++vector) {
        KernelChoice choice(vector == 1);
        out[vector].assign(kOut, 0);
        kernels::SampleAxisChannel(out[vector].data(), row0.data(), row1.data(), 77, cols, weights,
                                   kOut, scratch, 0);
      }
      EXPECT_EQ(out[0], out[1]);
    }
}

TEST(FilterKernels, SamplingAlongATurnedLineGivesEachPixelsOwnBilinearSample) {
  // A turned picture's rows: lines at many angles (steps up to three texels a pixel, either
  // sign), starting inside, on an edge, or outside so that the line runs in, across and out.
  // Pixels inside take the paired loop and the edges are clamped one by one; every pixel gets
  // the sample of its own position, rounded as the row blend (texel × (256 − wy) + texel × wy)
  // and the column blend (pmulhuw by 65536 − 256 wx and 256 wx) round it.
  constexpr int kW = 41, kH = 29, kOut = 77;
  Texture texture(kW, kH);
  ASSERT_TRUE(texture.SetPixels32(Noise(kW * kH, 51)));
  const Color32* t = texture.Data();
  auto reference = [&](int64_t u, int64_t v, bool point, uint16_t* out) {
    if (point) u += int64_t{1} << 31, v += int64_t{1} << 31;
    const int64_t x = u >> 32, y = v >> 32;
    const int wx = point ? 0 : static_cast<int>((u >> 24) & 255);
    const int wy = point ? 0 : static_cast<int>((v >> 24) & 255);
    auto clampTo = [](int64_t k, int size) {
      return static_cast<int>(std::clamp<int64_t>(k, 0, size - 1));
    };
    const int x0 = clampTo(x, kW), x1 = clampTo(x + 1, kW), y0 = clampTo(y, kH),
              y1 = clampTo(y + 1, kH);
    for (int ch = 0; ch < 4; ++ch) {
      auto rows = [&](int col) {
        return (&t[y0 * kW + col].r)[ch] * (256 - wy) + (&t[y1 * kW + col].r)[ch] * wy;
      };
      const uint32_t lower = 65536 - 256 * wx, upper = 256 * wx;
      out[ch] = static_cast<uint16_t>((rows(x0) * lower >> 16) + (rows(x1) * upper >> 16));
    }
  };
  auto fixed = [](double texels) {
    return static_cast<int64_t>(std::llround(texels * 4294967296.0));
  };
  struct Start {
    const char* what;
    double u, v;
  } starts[] = {{"inside", 13.37, 9.81},
                {"on the first texel", 0, 0},
                {"outside, left below", -6.2, -4.9},
                {"near the far corner", 39.6, 27.7}};
  const double degrees[] = {0, 7, 30, 45, 90, 133, 180, 251, 300};
  const double steps[] = {0.37, 1, 1.5, 3.1};
  for (const Start& start : starts)
    for (double angle : degrees)
      for (double step : steps)
        for (bool point : {false, true})
          for (int n : {kOut, 1, 2, 3}) {
            SCOPED_TRACE(std::string(start.what) + ", " + std::to_string(angle) + "°, step " +
                         std::to_string(step) + (point ? ", nearest" : "") + ", " +
                         std::to_string(n) + " pixels");
            const double a = angle * M_PI / 180;
            const int64_t u = fixed(start.u), v = fixed(start.v);
            const int64_t du = fixed(std::cos(a) * step), dv = fixed(std::sin(a) * step);
            std::vector<uint16_t> got(static_cast<size_t>(n) * 4 + 8), want(got.size());
            kernels::SampleAffineRow(got.data(), texture, u, v, du, dv, n, point);
            for (int i = 0; i < n; ++i)
              reference(u + du * i, v + dv * i, point, &want[static_cast<size_t>(i) * 4]);
            got.resize(static_cast<size_t>(n) * 4);
            want.resize(got.size());
            ASSERT_EQ(got, want);
          }
}

TEST(FilterKernels, AOneColourPictureSamplesToItsColourAndBlendsAsItsSamplesDo) {
  // A picture whose texels are all one colour needs no sampling: read at any scale, turn,
  // filter, or off its edges, every sample is the texel × 256, and OverSample of that one
  // sample gives OverSamples' bytes for a whole row of it, tinted or not, at every width and on
  // every instruction set.
  const Color32 texels[] = {
      {43, 33, 64, 128}, {255, 255, 255, 255}, {10, 200, 30, 0}, {255, 255, 255, 77}};
  const auto under = Noise(72, 61);
  const kernels::Tint tints[] = {kernels::Tint::Of(1, 1, 1, 1), kernels::Tint::Of(0, 0, 0, 0.6f),
                                 kernels::Tint::Of(0.9f, 0.5f, 1, 1)};
  for (const Color32 texel : texels) {
    SCOPED_TRACE("texel " + std::to_string(texel.r) + " " + std::to_string(texel.a));
    constexpr int kW = 8, kH = 6, kOut = 71;
    Texture texture(kW, kH);
    ASSERT_TRUE(texture.SetPixels32(std::vector<Color32>(kW * kH, texel)));
    const kernels::OneSample one = kernels::OneSample::Of(texel);
    const std::vector<uint16_t> expected = [&] {
      std::vector<uint16_t> v;
      for (int i = 0; i < kOut; ++i)
        v.insert(v.end(), one.value, one.value + 4);
      return v;
    }();
    std::vector<uint16_t> samples(kOut * 4 + 8), scratch;
    for (bool point : {false, true}) {
      kernels::AxisTaps cols;
      cols.Make(-0.13f, 0.0271f, kOut, kW, point);
      kernels::ColumnWeights weights;
      weights.Make(cols, kW);
      kernels::SampleAxisRow(samples.data(), texture.Data(), texture.Data() + kW, 93, cols, weights,
                             kOut, scratch);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), samples.begin()));
      const int64_t third = (int64_t{1} << 32) / 3;
      kernels::SampleAffineRow(samples.data(), texture, -third, 2 * third, third / 2, third / 3,
                               kOut, point);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), samples.begin()));
    }
    for (const kernels::Tint& tint : tints)
      for (kernels::InstructionSet set : Sets()) {
        KernelChoice choice(set);
        for (int n = 0; n <= 70; ++n) {
          auto want = under, got = under;
          kernels::OverSamples(want.data() + 1, expected.data(), nullptr, tint, n);
          kernels::OverSample(got.data() + 1, one.value, tint, n);
          ASSERT_EQ(got, want) << "width " << n << ", instruction set " << static_cast<int>(set);
        }
      }
  }
}

TEST(FilterKernels, ABlendWorkedOutAheadGivesTheBlendsBytes) {
  // A still picture under a still mask blends from factors worked out once: over any target
  // they give OverSamples' bytes, tinted or not, masked or not, on runs of transparent, opaque
  // and soft samples, at every width and on every instruction set.
  constexpr int kMax = 72;
  const auto texels = Runs(kMax, 71), masks = Runs(kMax, 72), under = Noise(kMax, 73);
  std::vector<uint16_t> samples(kMax * 4 + 8), red(kMax + 8);
  for (int i = 0; i < kMax; ++i) {
    for (int ch = 0; ch < 4; ++ch)
      samples[i * 4 + ch] = static_cast<uint16_t>((&texels[i].r)[ch] * 256);
    // Samples between texels, as filtering leaves them, and whole ones.
    if (i % 3 == 1 && samples[i * 4 + 3] > 0)
      samples[i * 4 + 3] = static_cast<uint16_t>(samples[i * 4 + 3] - 0x5B);
    // A filtered red: at most 255 × 256.
    red[i] =
        static_cast<uint16_t>(std::min(255 * 256, masks[i].r * 256 + (i % 2 ? masks[i].g : 0)));
  }
  const kernels::Tint tints[] = {kernels::Tint::Of(1, 1, 1, 1),
                                 kernels::Tint::Of(1, 0.7f, 0.9f, 0.8f),
                                 kernels::Tint::Of(0.3f, 1, 0.5f, 1)};
  for (bool masked : {true, false})
    for (const kernels::Tint& tint : tints) {
      std::vector<uint16_t> k(kMax * 4 + 8), weight(kMax + 8);
      kernels::PrepareOver(k.data(), weight.data(), samples.data(), masked ? red.data() : nullptr,
                           tint, kMax);
      for (kernels::InstructionSet set : Sets()) {
        KernelChoice choice(set);
        for (int n = 0; n <= 70; ++n) {
          auto want = under, got = under;
          kernels::OverSamples(want.data() + 1, samples.data() + 4,
                               masked ? red.data() + 1 : nullptr, tint, n);
          kernels::OverPrepared(got.data() + 1, k.data() + 4, weight.data() + 1, n);
          ASSERT_EQ(got, want) << (masked ? "masked" : "plain") << ", width " << n
                               << ", instruction set " << static_cast<int>(set);
        }
      }
    }
}

TEST(FilterKernels, OpaqueStaysOpaqueAndTransparentLeavesTheTarget) {
  // Whole-texel placement with weight 0 keeps texels exactly: an opaque picture replaces the
  // target, a transparent one leaves it, an opaque colour fills.
  const std::vector<Color32> opaque(8, Color32{200, 100, 50, 255}), clear(8, Color32{9, 9, 9, 0});
  kernels::AxisTaps cols;
  cols.Make(0.5f / 8, 1.0f / 8, 8, 8, false);
  kernels::ColumnWeights weights;
  weights.Make(cols, 8);
  for (bool vector : {false, true}) {
    KernelChoice choice(vector);
    std::vector<uint16_t> samples(32), scratch;
    std::vector<Color32> dst(8, Color32{1, 2, 3, 4});
    kernels::SampleAxisRow(samples.data(), clear.data(), clear.data(), 0, cols, weights, 8,
                           scratch);
    kernels::OverSamples(dst.data(), samples.data(), nullptr, kernels::Tint{}, 8);
    EXPECT_EQ(dst, std::vector<Color32>(8, Color32{1, 2, 3, 4}));
    kernels::SampleAxisRow(samples.data(), opaque.data(), opaque.data(), 0, cols, weights, 8,
                           scratch);
    kernels::OverSamples(dst.data(), samples.data(), nullptr, kernels::Tint{}, 8);
    EXPECT_EQ(dst, opaque);
    kernels::OverColour(dst.data(), kernels::Tint::Of(0, 1, 0, 1), 7);
    EXPECT_EQ(dst[6], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(dst[7], opaque[7]);
    // A translucent colour blends as a white picture with that tint does, at every width
    // (the vector loops step by eight, four and two pixels).
    const kernels::Tint tint = kernels::Tint::Of(0.8f, 0.3f, 0.6f, 0.45f);
    for (int n = 1; n <= 40; ++n) {
      SCOPED_TRACE("width " + std::to_string(n));
      const auto under = Noise(static_cast<size_t>(n) + 1, 31);
      const std::vector<Color32> white(n, Color32{255, 255, 255, 255});
      std::vector<Color32> filled = under, blended = under;
      kernels::OverColour(filled.data(), tint, n);
      kernels::AxisTaps row;
      row.Make(0.5f / n, 1.0f / n, n, n, false);
      kernels::ColumnWeights rowWeights;
      rowWeights.Make(row, n);
      std::vector<uint16_t> whiteSamples(n * 4 + 8);
      kernels::SampleAxisRow(whiteSamples.data(), white.data(), white.data(), 0, row, rowWeights, n,
                             scratch);
      kernels::OverSamples(blended.data(), whiteSamples.data(), nullptr, tint, n);
      EXPECT_EQ(filled, blended);
      EXPECT_NE(filled, under);
      EXPECT_EQ(filled[n], under[n]);  // nothing past the row
    }
  }
}

}  // namespace
