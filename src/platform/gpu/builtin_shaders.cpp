// The shaders every build has: sprites, blits and the four scratch shaders.
//
// Each has a per-fragment function (what the shader means, used for any geometry) and, where
// it matters for speed, a quad routine for axis-aligned quads that gives the same result.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/gpu/blend.h"
#include "platform/gpu/builtin_shaders.h"
#include "platform/gpu/filter_cache.h"
#include "platform/gpu/filter_kernels.h"
#include "platform/gpu/kernels.h"
#include "platform/gpu/material.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/sampling.h"
#include "platform/gpu/shader.h"

namespace platform {

uint8_t ProgressByte(uint64_t sum, uint64_t count) {
  if (count == 0) return 0;
  uint64_t byte = (2 * sum + count) / (2 * count);
  if (sum < 255 * count && byte > 254) byte = 254;
  if (sum > 0 && byte < 1) byte = 1;
  return static_cast<uint8_t>(byte);
}

namespace {

// Eighths of a texel in [0, 1] rounded to nearest, the brush's sub-texel precision.
int Eighths(float fraction) {
  return static_cast<int>(std::floor(fraction * 8 + 0.5f));
}

bool IsWhite(Color c) {
  return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

// Where an axis-aligned quad shows texture texel for texel: the first texel and whether the
// whole quad stays inside the texture. Then point and bilinear sampling read the same texels.
struct TexelMapping {
  bool aligned = false;
  int x = 0, y = 0;  // texel under the first pixel
};
TexelMapping MapTexels(const Texture& texture, const QuadDraw& q) {
  TexelMapping m;
  const int w = texture.Width(), h = texture.Height();
  if (w == 0 || h == 0) return m;
  const int nx = q.x1 - q.x0, ny = q.y1 - q.y0;
  const float tx = q.u0 * w - 0.5f, ty = q.v0 * h - 0.5f;
  const float sx = q.dudx * w, sy = q.dvdy * h;
  const float rx = std::round(tx), ry = std::round(ty);
  constexpr float kTolerance = 1.0f / 512.0f;
  if (std::fabs(tx - rx) > kTolerance || std::fabs(ty - ry) > kTolerance) return m;
  if (std::fabs(sx - 1.0f) * nx > kTolerance || std::fabs(sy - 1.0f) * ny > kTolerance) return m;
  m.x = static_cast<int>(rx);
  m.y = static_cast<int>(ry);
  m.aligned = m.x >= 0 && m.y >= 0 && m.x + nx <= w && m.y + ny <= h;
  return m;
}

Color32* Row(RenderTarget& target, int x, int y) {
  return target.Data() + static_cast<size_t>(y) * target.Width() + x;
}
const Color32* Row(const Texture& texture, int x, int y) {
  return texture.Data() + static_cast<size_t>(y) * texture.Width() + x;
}

// A texture a sampler can read: null or empty ones read as opaque white.
const Texture* Bound(const Texture* texture) {
  return texture != nullptr && texture->Width() > 0 && texture->Height() > 0 ? texture : nullptr;
}

// Storage the filtered routine keeps between draws, so a steady frame does not allocate.
struct FilterScratch {
  kernels::AxisTaps columns, rows, maskColumns, maskRows;
  kernels::ColumnWeights weights, maskWeights;
  std::vector<uint16_t> samples, maskSamples, vertical;
};

// One row of texture samples for the rows tap r: four per pixel, or the alpha alone (coverage).
void SampleRow(const Texture& tex, const kernels::AxisTaps& columns,
               const kernels::ColumnWeights& weights, const kernels::AxisTaps& rows, int r, int n,
               uint16_t* out, std::vector<uint16_t>& vertical, bool coverage = false) {
  const int y0 = rows.first[r], y1 = std::min(y0 + 1, tex.Height() - 1);
  if (coverage) {
    kernels::SampleAxisChannel(out, Row(tex, 0, y0), Row(tex, 0, y1), rows.weight[r], columns,
                               weights, n, vertical, 3);
    return;
  }
  kernels::SampleAxisRow(out, Row(tex, 0, y0), Row(tex, 0, y1), rows.weight[r], columns, weights, n,
                         vertical);
}

// Where a row of samples (channels per pixel, alpha last) shows anything ([0], [3]) and its
// longest run of opaque pixels ([1], [2]): a text's rows are mostly empty, a button's mostly
// opaque.
void MeasureRow(const uint16_t* samples, int n, int channels, int* shown) {
  auto alpha = [&](int i) { return samples[static_cast<size_t>(i) * channels + channels - 1]; };
  int begin = 0, end = n;
  while (begin < n && alpha(begin) == 0)
    ++begin;
  while (end > begin && alpha(end - 1) == 0)
    --end;
  int bestBegin = begin, bestEnd = begin;
  for (int i = begin; i < end;) {
    if (alpha(i) != 255 * 256) {
      ++i;
      continue;
    }
    int j = i;
    while (j < end && alpha(j) == 255 * 256)
      ++j;
    if (j - i > bestEnd - bestBegin) bestBegin = i, bestEnd = j;
    i = j;
  }
  shown[0] = begin;
  shown[1] = bestBegin;
  shown[2] = bestEnd;
  shown[3] = end;
}

// A kept mask's row r of red samples as runs (FilterCache::Entry::runs): untouched (red 0),
// scratched (red 255 × 256) and mixed. Runs shorter than a few vector steps count as mixed:
// blending them costs less than stopping and starting.
void NoteMaskRuns(FilterCache::Entry& copy, int r, const uint16_t* red, int n) {
  constexpr int kShortest = 16;
  if (r == 0) {
    copy.runs.clear();
    copy.rowRuns.assign(1, 0);
    copy.preparedBefore.assign(1, 0);
  }
  auto kind = [&](int i) {
    return red[i] == 0 ? FilterCache::kUntouched
                       : (red[i] == 255 * 256 ? FilterCache::kScratched : FilterCache::kMixed);
  };
  const size_t first = copy.runs.size();
  for (int i = 0; i < n;) {
    int j = i + 1;
    const int k = kind(i);
    while (j < n && kind(j) == k)
      ++j;
    const int noted = j - i < kShortest ? FilterCache::kMixed : k;
    if (copy.runs.size() > first && copy.runs.back() == noted) {
      copy.runs[copy.runs.size() - 2] = j;  // the same as the run before: one run
    } else {
      copy.runs.push_back(j);
      copy.runs.push_back(noted);
    }
    i = j;
  }
  copy.rowRuns.push_back(static_cast<int>(copy.runs.size()));
  int shown = 0;  // pixels not scratched through: those the prepared blend covers
  for (size_t k = first, begin = 0; k < copy.runs.size(); begin = copy.runs[k], k += 2)
    if (copy.runs[k + 1] != FilterCache::kScratched)
      shown += copy.runs[k] - static_cast<int>(begin);
  copy.preparedBefore.push_back(copy.preparedBefore.back() + shown);
}

// Straight-alpha source-over of a picture (null: white) × tint, its alpha scaled by 1 − the red of
// a mask (of any size, or none) laid over the same texture coordinates. Texel-for-texel untinted
// draws take the exact byte loops; anything else is filtered (filter_kernels.h).
bool PictureOver(const Texture* tex, const Texture* mask, Color tint, const QuadDraw& q) {
  if ((tex != nullptr && tex->Wrap() != WrapMode::Clamp) ||
      (mask != nullptr && mask->Wrap() != WrapMode::Clamp))
    return false;
  // Faded out (a pulsing hint ring between pulses): source-over of alpha 0 changes nothing.
  if (tint.a <= 0) return true;
  const int n = q.x1 - q.x0, rows = q.y1 - q.y0;
  if (tex == nullptr) {
    if (mask != nullptr) return false;
    const kernels::Tint colour = kernels::Tint::Of(tint.r, tint.g, tint.b, tint.a);
    for (int y = q.y0; y < q.y1; ++y)
      kernels::OverColour(Row(*q.target, q.x0, y), colour, n);
    return true;
  }
  const TexelMapping map = MapTexels(*tex, q);
  const bool sameSizeMask =
      mask == nullptr || (mask->Width() == tex->Width() && mask->Height() == tex->Height());
  if (map.aligned && IsWhite(tint) && sameSizeMask) {
    const bool opaque = mask == nullptr && tex->IsOpaque();
    for (int y = q.y0; y < q.y1; ++y) {
      const int ty = map.y + (y - q.y0);
      Color32* dst = Row(*q.target, q.x0, y);
      const Color32* src = Row(*tex, map.x, ty);
      if (mask != nullptr) {
        kernels::OverMaskedRow(dst, src, Row(*mask, map.x, ty), n);
      } else if (opaque) {
        std::copy(src, src + n, dst);
      } else {
        kernels::OverRow(dst, src, n);
      }
    }
    return true;
  }
  const kernels::Tint t = kernels::Tint::Of(tint.r, tint.g, tint.b, tint.a);
  if (mask == nullptr && tex->IsOneColour()) {
    // A picture of one colour (a popup's dimming layer) samples to that colour wherever it is
    // read, so there are no samples to make or keep.
    const kernels::OneSample sample = kernels::OneSample::Of(tex->Data()[0]);
    for (int y = q.y0; y < q.y1; ++y)
      kernels::OverSample(Row(*q.target, q.x0, y), sample.value, t, n);
    return true;
  }
  thread_local FilterScratch f;
  const bool point = tex->Filter() == FilterMode::Point;
  // A picture drawn the same way as before reuses its filtered copy (filter_cache.h).
  const bool finishedBytes = mask == nullptr && t.white && tex->IsOpaque();
  // A white picture (a text) keeps its alpha alone: a quarter of the samples to keep and read.
  const bool coverage = mask == nullptr && !finishedBytes && tex->IsWhite();
  const int channels = coverage ? 1 : 4;
  FilterCache::Entry* copy =
      FilterCache::Current().Find({tex->Id(), tex->Version(), q.x0, q.y0, q.x1, q.y1, q.u0, q.v0,
                                   q.dudx, q.dvdy, point, finishedBytes, coverage});
  if (copy != nullptr && copy->filled && finishedBytes) {
    for (int r = 0; r < rows; ++r) {
      const Color32* src = &copy->pixels[static_cast<size_t>(r) * n];
      std::copy(src, src + n, Row(*q.target, q.x0, q.y0 + r));
    }
    return true;
  }
  const bool haveSamples = copy != nullptr && copy->filled;
  if (!haveSamples) {
    f.columns.Make(q.u0, q.dudx, n, tex->Width(), point);
    f.rows.Make(q.v0, q.dvdy, rows, tex->Height(), point);
    f.weights.Make(f.columns, tex->Width());
    f.samples.resize(static_cast<size_t>(n) * 4 + 8);
  }
  // A mask that stands still (no stroke since the last frame) keeps its red samples too.
  FilterCache::Entry* maskCopy = nullptr;
  if (mask != nullptr) {
    const bool maskPoint = mask->Filter() == FilterMode::Point;
    maskCopy =
        FilterCache::Current().Find({mask->Id(), mask->Version(), q.x0, q.y0, q.x1, q.y1, q.u0,
                                     q.v0, q.dudx, q.dvdy, maskPoint, false, true, true});
    if (maskCopy == nullptr || !maskCopy->filled) {
      f.maskColumns.Make(q.u0, q.dudx, n, mask->Width(), maskPoint);
      f.maskRows.Make(q.v0, q.dvdy, rows, mask->Height(), maskPoint);
      f.maskWeights.Make(f.maskColumns, mask->Width());
      f.maskSamples.resize(static_cast<size_t>(n) + 8);
    }
  }
  const bool haveMask = maskCopy != nullptr && maskCopy->filled;
  // Both copies kept: what the mask leaves of the picture blends from prepared factors, worked
  // out in this draw unless they were for this picture and tint.
  bool prepared = false;
  if (haveMask && haveSamples && !coverage) {
    uint64_t tintBits = 0;
    for (int c = 0; c < 4; ++c)
      tintBits = tintBits << 16 | t.scale[c];
    for (int c = 0; c < 4; ++c)
      tintBits = tintBits * 31 + t.keep[c];
    const uint64_t drawn[3] = {tex->Id(), tex->Version(), tintBits};
    prepared = std::equal(drawn, drawn + 3, maskCopy->preparedFor);
    if (!prepared) {
      const size_t pixels = static_cast<size_t>(maskCopy->preparedBefore.back());
      maskCopy->preparedK.resize(pixels * 4);
      maskCopy->preparedWeight.resize(pixels);
      std::copy(drawn, drawn + 3, maskCopy->preparedFor);
    }
  }
  // The mask's red for row r, sampled unless kept (every row is sampled when it is being kept).
  auto maskRow = [&](int r) -> const uint16_t* {
    if (mask == nullptr) return nullptr;
    uint16_t* out =
        maskCopy != nullptr ? &maskCopy->samples[static_cast<size_t>(r) * n] : f.maskSamples.data();
    if (!haveMask) {
      const int y0 = f.maskRows.first[r], y1 = std::min(y0 + 1, mask->Height() - 1);
      kernels::SampleAxisChannel(out, Row(*mask, 0, y0), Row(*mask, 0, y1), f.maskRows.weight[r],
                                 f.maskColumns, f.maskWeights, n, f.vertical, 0);
      if (maskCopy != nullptr) NoteMaskRuns(*maskCopy, r, out, n);
    }
    return out;
  };
  for (int r = 0; r < rows; ++r) {
    Color32* dst = Row(*q.target, q.x0, q.y0 + r);
    const uint16_t* maskRed = maskRow(r);
    if (copy == nullptr && mask == nullptr) {
      const int y0 = f.rows.first[r], y1 = std::min(y0 + 1, tex->Height() - 1);
      kernels::OverAxisRow(dst, Row(*tex, 0, y0), Row(*tex, 0, y1), f.rows.weight[r], f.columns,
                           f.weights, t, n, f.vertical, f.samples);
      continue;
    }
    uint16_t* samples = f.samples.data();
    if (copy != nullptr && !finishedBytes) {
      samples = &copy->samples[static_cast<size_t>(r) * n * channels];
      int* shown = &copy->shown[static_cast<size_t>(r) * 4];
      if (!haveSamples) {
        SampleRow(*tex, f.columns, f.weights, f.rows, r, n, samples, f.vertical, coverage);
        MeasureRow(samples, n, channels, shown);
      }
      if (shown[0] == shown[3]) continue;
      Color32* bytes = &copy->pixels[static_cast<size_t>(r) * n];
      // The opaque run's finished bytes serve where nothing is scratched (a still mask's
      // untouched run): there the masked blend gives those same bytes.
      const bool runFromBytes =
          haveSamples && copy->opaqueRuns && t.white && (mask == nullptr || haveMask);
      // Pixels [from, to) of the row from the kept samples.
      auto blend = [&](int from, int to) {
        if (from >= to) return;
        if (coverage) return kernels::OverCoverage(dst + from, samples + from, t, to - from);
        kernels::OverSamples(dst + from, samples + static_cast<size_t>(from) * 4,
                             maskRed != nullptr ? maskRed + from : nullptr, t, to - from);
      };
      if (mask != nullptr && haveSamples && haveMask) {
        // A still mask over kept samples, run by run: scratched runs leave the target as it
        // is (the blend's alpha is 0 there), untouched ones inside the opaque run take its
        // finished bytes, the rest blends from its prepared factors.
        const int* run = maskCopy->runs.data() + maskCopy->rowRuns[r];
        const int* last = maskCopy->runs.data() + maskCopy->rowRuns[r + 1];
        size_t at = static_cast<size_t>(maskCopy->preparedBefore[r]);
        for (int begin = 0; run != last; run += 2) {
          const int runBegin = begin, runEnd = run[0];
          begin = runEnd;
          if (run[1] == FilterCache::kScratched) continue;
          const uint16_t* k = &maskCopy->preparedK[at * 4];
          const uint16_t* weight = &maskCopy->preparedWeight[at];
          if (!prepared)
            kernels::PrepareOver(&maskCopy->preparedK[at * 4], &maskCopy->preparedWeight[at],
                                 samples + static_cast<size_t>(runBegin) * 4, maskRed + runBegin, t,
                                 runEnd - runBegin);
          at += static_cast<size_t>(runEnd - runBegin);
          // Pixels [from, to) of the run from the prepared factors.
          auto apply = [&](int from, int to) {
            if (from < to)
              kernels::OverPrepared(dst + from, k + static_cast<size_t>(from - runBegin) * 4,
                                    weight + (from - runBegin), to - from);
          };
          const int from = std::max(runBegin, shown[0]), to = std::min(runEnd, shown[3]);
          if (from >= to) continue;
          if (run[1] == FilterCache::kMixed || !runFromBytes) {
            apply(from, to);
            continue;
          }
          const int a = std::clamp(shown[1], from, to), b = std::clamp(shown[2], a, to);
          apply(from, a);
          std::copy(bytes + a, bytes + b, dst + a);
          apply(b, to);
        }
      } else if (runFromBytes && mask == nullptr) {
        blend(shown[0], shown[1]);
        std::copy(bytes + shown[1], bytes + shown[2], dst + shown[1]);
        blend(shown[2], shown[3]);
      } else {
        blend(shown[0], shown[3]);
        if (!haveSamples && mask == nullptr) {
          std::copy(dst + shown[1], dst + shown[2], bytes + shown[1]);
        } else if (!haveSamples && t.white) {
          // Under a mask the row on screen is not the picture's own: blend the opaque run alone
          // (opaque, so what it lands on does not matter).
          kernels::OverSamples(bytes + shown[1], samples + static_cast<size_t>(shown[1]) * 4,
                               nullptr, t, shown[2] - shown[1]);
        }
      }
      continue;
    }
    if (!haveSamples) SampleRow(*tex, f.columns, f.weights, f.rows, r, n, samples, f.vertical);
    kernels::OverSamples(dst, samples, maskRed, t, n);
    // Opaque and untinted: the finished row doesn't depend on what was below.
    if (copy != nullptr && finishedBytes)
      std::copy(dst, dst + n, &copy->pixels[static_cast<size_t>(r) * n]);
  }
  if (copy != nullptr && !copy->filled) {
    copy->filled = true;
    copy->opaqueRuns = !finishedBytes && t.white;
  }
  if (maskCopy != nullptr) maskCopy->filled = true;
  return true;
}

// A texture coordinate as texel position (texel centres at + 0.5) in 1/2^32 texel.
int64_t TexelFixed(double t, int size) {
  return static_cast<int64_t>(std::llround((t * size - 0.5) * 4294967296.0));
}

// PictureOver for an affine triangle (rotated or sheared quads, clipped polygons).
bool PictureSpans(const Texture* tex, const Texture* mask, Color tint, const SpanDraw& d) {
  if ((tex != nullptr && tex->Wrap() != WrapMode::Clamp) ||
      (mask != nullptr && mask->Wrap() != WrapMode::Clamp) || (tex == nullptr && mask != nullptr))
    return false;
  if (tint.a <= 0) return true;  // as PictureOver
  const kernels::Tint t = kernels::Tint::Of(tint.r, tint.g, tint.b, tint.a);
  thread_local std::vector<uint16_t> samples, maskSamples;
  auto sample = [&](const Texture& texture, const SpanRow& row, std::vector<uint16_t>& out) {
    const int n = row.x1 - row.x0;
    out.resize(static_cast<size_t>(n) * 4 + 8);
    const Vector2 uv = d.UvAt(row.x0, row.y);
    const int w = texture.Width(), h = texture.Height();
    kernels::SampleAffineRow(out.data(), texture, TexelFixed(uv.x, w), TexelFixed(uv.y, h),
                             static_cast<int64_t>(std::llround(d.dudx * w * 4294967296.0)),
                             static_cast<int64_t>(std::llround(d.dvdx * h * 4294967296.0)), n,
                             texture.Filter() == FilterMode::Point);
  };
  for (const SpanRow& row : d.rows) {
    Color32* dst = Row(*d.target, row.x0, row.y);
    const int n = row.x1 - row.x0;
    if (tex == nullptr) {
      kernels::OverColour(dst, t, n);
      continue;
    }
    if (mask == nullptr && tex->IsOneColour()) {  // as PictureOver
      kernels::OverSample(dst, kernels::OneSample::Of(tex->Data()[0]).value, t, n);
      continue;
    }
    sample(*tex, row, samples);
    if (mask != nullptr) {
      // The blend reads the mask's red alone.
      sample(*mask, row, maskSamples);
      for (int i = 0; i < n; ++i)
        maskSamples[i] = maskSamples[static_cast<size_t>(i) * 4];
    }
    kernels::OverSamples(dst, samples.data(), mask != nullptr ? maskSamples.data() : nullptr, t, n);
  }
  return true;
}

// Sprites/Default: texture × vertex colour × "_Color", source-over.
enum SpriteSlot { kSpriteMain, kSpriteColor };

Color SpriteFragment(const Material& m, const DrawState&, const Varyings& in) {
  return Sample(m.TextureAt(kSpriteMain), in.uv) * in.color * m.ColorAt(kSpriteColor);
}

bool SpriteQuad(const Material& m, const DrawState&, const QuadDraw& q) {
  return PictureOver(Bound(m.TextureAt(kSpriteMain)), nullptr, q.color * m.ColorAt(kSpriteColor),
                     q);
}

bool SpriteSpans(const Material& m, const DrawState&, const SpanDraw& d) {
  return PictureSpans(Bound(m.TextureAt(kSpriteMain)), nullptr, d.color * m.ColorAt(kSpriteColor),
                      d);
}

// Hidden/Blit: copies "_MainTex".
Color BlitFragment(const Material& m, const DrawState&, const Varyings& in) {
  return Sample(m.TextureAt(0), in.uv);
}

bool BlitQuad(const Material& m, const DrawState&, const QuadDraw& q) {
  const Texture* tex = m.TextureAt(0);
  if (tex == nullptr || tex == q.target) return false;
  const TexelMapping map = MapTexels(*tex, q);
  if (!map.aligned) return false;
  const int n = q.x1 - q.x0;
  for (int y = q.y0; y < q.y1; ++y) {
    const Color32* src = Row(*tex, map.x, map.y + (y - q.y0));
    std::copy(src, src + n, Row(*q.target, q.x0, y));
  }
  return true;
}

// Scratch/Mask: the surface picture, hidden by the mask's red channel.
enum MaskSlot { kMaskMain, kMaskMask, kMaskColor };

Color MaskFragment(const Material& m, const DrawState&, const Varyings& in) {
  Color c = Sample(m.TextureAt(kMaskMain), in.uv) * in.color * m.ColorAt(kMaskColor);
  const Texture* mask = m.TextureAt(kMaskMask);
  if (mask != nullptr && mask->Width() > 0) c.a *= 1.0f - Sample(mask, in.uv).r;
  return c;
}

bool MaskQuad(const Material& m, const DrawState&, const QuadDraw& q) {
  return PictureOver(Bound(m.TextureAt(kMaskMain)), Bound(m.TextureAt(kMaskMask)),
                     q.color * m.ColorAt(kMaskColor), q);
}

bool MaskSpans(const Material& m, const DrawState&, const SpanDraw& d) {
  return PictureSpans(Bound(m.TextureAt(kMaskMain)), Bound(m.TextureAt(kMaskMask)),
                      d.color * m.ColorAt(kMaskColor), d);
}

// Scratch/Brush: stamps the brush's strength, op from "_BlendOpValue". Strength is red × alpha
// of the brush texel, so white-on-transparent and grey-on-black brushes both work. The sub-texel
// position is taken in steps of 1/8 texel, in the fragment function and the quad routine alike,
// so both stamp the same values.
enum BrushSlot { kBrushMain, kBrushOp };

Color BrushFragment(const Material& m, const DrawState&, const Varyings& in) {
  const Texture* tex = m.TextureAt(kBrushMain);
  float s = 1.0f;
  if (tex != nullptr && tex->Width() > 0 && tex->Height() > 0) {
    auto strength = [&](int x, int y) {
      const Color32 c = Fetch(*tex, x, y);
      return static_cast<float>(kernels::Div255(c.r * c.a));
    };
    const float tx = in.uv.x * tex->Width() - 0.5f, ty = in.uv.y * tex->Height() - 0.5f;
    if (tex->Filter() == FilterMode::Point) {
      s = strength(static_cast<int>(std::floor(tx + 0.5f)),
                   static_cast<int>(std::floor(ty + 0.5f)));
    } else {
      int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
      int wx = Eighths(tx - x0), wy = Eighths(ty - y0);
      const int w00 = (8 - wx) * (8 - wy), w01 = wx * (8 - wy), w10 = (8 - wx) * wy, w11 = wx * wy;
      const float v = strength(x0, y0) * w00 + strength(x0 + 1, y0) * w01 +
                      strength(x0, y0 + 1) * w10 + strength(x0 + 1, y0 + 1) * w11;
      s = std::floor((v + 32) / 64);
    }
    s /= 255.0f;
  }
  return Color{s, s, s, s} * in.color;
}

// Left/lower tap and the weight (0..8) of the right/upper one, in padded texel coordinates.
void BrushTap(float t, int size, bool point, int& index, int& weight) {
  constexpr int kPad = kernels::BrushPlane::kPad;
  t += kPad;
  if (point) {
    index = static_cast<int>(std::floor(t + 0.5f));
    weight = 0;
  } else {
    index = static_cast<int>(std::floor(t));
    weight = Eighths(t - index);
    if (weight == 8) {
      ++index;
      weight = 0;
    }
  }
  // Beyond the padding every tap reads the edge texel anyway.
  if (index < 0) {
    index = 0;
    weight = 0;
  } else if (index > size + 2 * kPad - 2) {
    index = size + 2 * kPad - 2;
    weight = 8;
  }
}

// A dab drawn one brush texel per pixel: every pixel has the same sub-texel offset, so one set
// of weights serves the whole dab. False for any other scale.
struct UnitDab {
  int cx, cy;
  int wx, wy;
};
bool MakeUnitDab(const QuadDraw& q, const kernels::BrushPlane& plane, bool point, UnitDab& dab) {
  constexpr int kPad = kernels::BrushPlane::kPad;
  const int bw = plane.width, bh = plane.height;
  const int n = q.x1 - q.x0, rows = q.y1 - q.y0;
  const float stepX = q.dudx * bw, stepY = q.dvdy * bh;
  if (std::fabs(stepX - 1.0f) * n >= 1.0f / 64 || std::fabs(stepY - 1.0f) * rows >= 1.0f / 64)
    return false;
  BrushTap(q.u0 * bw - 0.5f, bw, point, dab.cx, dab.wx);
  BrushTap(q.v0 * bh - 0.5f, bh, point, dab.cy, dab.wy);
  return dab.cx + n <= bw + 2 * kPad - 1 && dab.cy + rows <= bh + 2 * kPad - 1;
}

bool BrushQuad(const Material& m, const DrawState&, const QuadDraw& q) {
  const Texture* tex = m.TextureAt(kBrushMain);
  if (tex == nullptr || tex->Width() == 0 || tex->Height() == 0 || !IsWhite(q.color)) return false;
  const kernels::BrushPlane& plane = kernels::GetBrushPlane(*tex);
  const bool point = tex->Filter() == FilterMode::Point;
  const int bw = plane.width, bh = plane.height;
  const int n = q.x1 - q.x0;
  const BlendOp op = q.blend.op;
  auto tap = [&](float t, int size, int& index, int& weight) {
    BrushTap(t, size, point, index, weight);
  };
  const float tx0 = q.u0 * bw - 0.5f, ty0 = q.v0 * bh - 0.5f;
  const float stepX = q.dudx * bw, stepY = q.dvdy * bh;
  UnitDab dab;
  if (MakeUnitDab(q, plane, point, dab)) {
    // A lone dab is added straight from its filtered copy, row by row only where the brush
    // has strength.
    const int rows = q.y1 - q.y0;
    kernels::ApplyAccumulated(Row(*q.target, q.x0, q.y0), q.target->Width(),
                              plane.Filtered(dab.wx, dab.wy, dab.cx, dab.cy),
                              plane.FilteredStride(), n, rows, op,
                              plane.FilteredSpans(dab.wx, dab.wy, dab.cx, dab.cy, n, rows));
    return true;
  }
  // Any other scale: per-column and per-row taps, reused between dabs.
  thread_local std::vector<int> colIndex, colWeight;
  colIndex.resize(n);
  colWeight.resize(n);
  for (int i = 0; i < n; ++i)
    tap(tx0 + stepX * i, bw, colIndex[i], colWeight[i]);
  for (int y = q.y0; y < q.y1; ++y) {
    int cy, wy;
    tap(ty0 + stepY * (y - q.y0), bh, cy, wy);
    Color32* dst = Row(*q.target, q.x0, y);
    for (int i = 0; i < n; ++i) {
      const int cx = colIndex[i], wx = colWeight[i];
      const uint32_t v = plane.At(cx, cy) * (8 - wx) * (8 - wy) +
                         plane.At(cx + 1, cy) * wx * (8 - wy) +
                         plane.At(cx, cy + 1) * (8 - wx) * wy + plane.At(cx + 1, cy + 1) * wx * wy;
      const uint8_t s = static_cast<uint8_t>((v + 32) >> 6);
      Color32& d = dst[i];
      d = {kernels::ApplyOp(d.r, s, op), kernels::ApplyOp(d.g, s, op), kernels::ApplyOp(d.b, s, op),
           kernels::ApplyOp(d.a, s, op)};
    }
  }
  return true;
}

// A stroke's dabs overlap heavily. Their strengths are summed into one byte per pixel (which
// stays in cache) and applied to the mask once: for Add and ReverseSubtract this is exactly the
// dab-by-dab result, and it touches each mask texel once instead of once per dab.
bool BrushQuadBatch(const Material& m, const DrawState&, std::span<const QuadDraw> quads) {
  const BlendOp op = quads[0].blend.op;
  if (op != BlendOp::Add && op != BlendOp::ReverseSubtract) return false;
  const Texture* tex = m.TextureAt(kBrushMain);
  if (tex == nullptr || tex->Width() == 0 || tex->Height() == 0) return false;
  const kernels::BrushPlane& plane = kernels::GetBrushPlane(*tex);
  const bool point = tex->Filter() == FilterMode::Point;
  thread_local std::vector<UnitDab> dabs;
  thread_local std::vector<uint8_t> acc;
  dabs.resize(quads.size());
  int x0 = quads[0].x0, y0 = quads[0].y0, x1 = quads[0].x1, y1 = quads[0].y1;
  int64_t area = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    const QuadDraw& q = quads[i];
    if (!IsWhite(q.color) || !MakeUnitDab(q, plane, point, dabs[i])) return false;
    x0 = std::min(x0, q.x0);
    y0 = std::min(y0, q.y0);
    x1 = std::max(x1, q.x1);
    y1 = std::max(y1, q.y1);
    area += static_cast<int64_t>(q.x1 - q.x0) * (q.y1 - q.y0);
  }
  const int width = x1 - x0, height = y1 - y0;
  // Scattered dabs would sum into a mostly empty area: stamp those one by one.
  if (static_cast<int64_t>(width) * height > area) return false;
  acc.assign(static_cast<size_t>(width) * height, 0);
  auto at = [&](const QuadDraw& q) {
    return &acc[static_cast<size_t>(q.y0 - y0) * width + (q.x0 - x0)];
  };
  auto copy = [&](size_t i) {
    return plane.Filtered(dabs[i].wx, dabs[i].wy, dabs[i].cx, dabs[i].cy);
  };
  const int stride = plane.FilteredStride();
  for (size_t i = 0; i < quads.size(); ++i) {
    const QuadDraw& q = quads[i];
    const int n = q.x1 - q.x0;
    // Neighbours along a stroke lie within a texel of each other: their shared rows are read
    // and written once for both.
    if (i + 1 < quads.size() && n % 32 == 0 && quads[i + 1].x1 - quads[i + 1].x0 == n) {
      size_t a = i, b = i + 1;
      if (quads[b].x0 < quads[a].x0) std::swap(a, b);
      const int bx = quads[b].x0 - quads[a].x0;
      // With bx = 1 the pair kernel reads the byte before b's copy: its padding.
      if (bx == 0 || (bx == 1 && dabs[b].cx > 0)) {
        kernels::AddBytesRectPair(at(quads[a]), width, copy(a), copy(b), stride, n,
                                  quads[a].y1 - quads[a].y0, bx, quads[b].y0 - quads[a].y0,
                                  quads[b].y1 - quads[b].y0);
        ++i;
        continue;
      }
    }
    kernels::AddBytesRect(at(q), width, copy(i), stride, n, q.y1 - q.y0);
  }
  RenderTarget& target = *quads[0].target;
  kernels::ApplyAccumulated(Row(target, x0, y0), target.Width(), acc.data(), width, width, height,
                            op);
  return true;
}

// Scratch/MaskProgress and Scratch/MaskProgressCutOff. Each fragment gets the whole reduction,
// so drawn over a 1 × 1 target the one pixel holds it. The reduction runs once per draw
// (prepare) and the fragment only returns it.
enum ProgressSlot { kProgressMain, kProgressSource, kProgressCutOff };

Color ProgressFragment(const Material&, const DrawState& state, const Varyings&) {
  const float v = state.values[0];
  return {v, v, v, 1};
}

void PlainPrepare(const Texture* mask, DrawState& state) {
  uint64_t sum = 0, count = 0;
  if (mask != nullptr) {
    count = static_cast<uint64_t>(mask->Width()) * mask->Height();
    sum = kernels::SumRed(mask->Data(), count);
  }
  state.values[0] = ProgressByte(sum, count) / 255.0f;
}

void ProgressPrepare(const Material& m, DrawState& state) {
  PlainPrepare(m.TextureAt(kProgressMain), state);
}

void CutOffPrepare(const Material& m, DrawState& state) {
  const Texture* mask = m.TextureAt(kProgressMain);
  const Texture* source = m.TextureAt(kProgressSource);
  const float cutOff = m.FloatAt(kProgressCutOff);
  if (mask == nullptr || source == nullptr || source->Width() == 0 || source->Height() == 0 ||
      cutOff < 0) {
    return PlainPrepare(mask, state);
  }
  // alpha / 255 > cutOff  ⇔  alpha > floor(255 · cutOff) for integer alpha.
  const float scaled = std::floor(cutOff * 255.0f);
  if (scaled >= 255.0f) return PlainPrepare(mask, state);
  const uint8_t threshold = static_cast<uint8_t>(scaled);
  const int mw = mask->Width(), mh = mask->Height();
  uint64_t sum = 0, count = 0;
  if (source->Width() == mw && source->Height() == mh) {
    kernels::SumRedCutOff(mask->Data(), source->Data(), static_cast<size_t>(mw) * mh, threshold,
                          sum, count);
  } else {
    // A mask of lower quality than the picture: each mask texel looks at the picture texel
    // under its centre.
    thread_local std::vector<int> columns;
    columns.resize(mw);
    for (int x = 0; x < mw; ++x)
      columns[x] =
          std::min(source->Width() - 1, static_cast<int>((x + 0.5) * source->Width() / mw));
    for (int y = 0; y < mh; ++y) {
      const int sy =
          std::min(source->Height() - 1, static_cast<int>((y + 0.5) * source->Height() / mh));
      const Color32* mrow = Row(*mask, 0, y);
      const Color32* srow = Row(*source, 0, sy);
      for (int x = 0; x < mw; ++x) {
        if (srow[columns[x]].a > threshold) {
          sum += mrow[x].r;
          ++count;
        }
      }
    }
  }
  // A picture with nothing above the cut-off has nothing to leave out: measure the whole mask,
  // so scratching it still completes (a 0 here would never complete).
  if (count == 0) return PlainPrepare(mask, state);
  state.values[0] = ProgressByte(sum, count) / 255.0f;
}

ShaderProperty TextureProperty(const char* name) {
  return {name, PropertyType::Texture, 0, 0, {}};
}
ShaderProperty ColorProperty(const char* name) {
  return {name, PropertyType::Color, 0, 0, Color::White()};
}

}  // namespace

void RegisterBuiltinShaders(void (*add)(std::shared_ptr<const Shader>)) {
  auto sprite = std::make_shared<Shader>(
      ShaderNames::Sprite, std::vector{TextureProperty("_MainTex"), ColorProperty("_Color")},
      SpriteFragment, BlendState::AlphaBlend(), nullptr, SpriteQuad);
  sprite->Span(SpriteSpans);
  add(sprite);
  add(std::make_shared<Shader>(ShaderNames::Blit, std::vector{TextureProperty("_MainTex")},
                               BlitFragment, BlendState::Opaque(), nullptr, BlitQuad));
  auto surface =
      std::make_shared<Shader>(ShaderNames::ScratchMask,
                               std::vector{TextureProperty("_MainTex"), TextureProperty("_MaskTex"),
                                           ColorProperty("_Color")},
                               MaskFragment, BlendState::AlphaBlend(), nullptr, MaskQuad);
  surface->Span(MaskSpans);
  add(surface);
  auto brush = std::make_shared<Shader>(
      ShaderNames::ScratchBrush,
      std::vector{TextureProperty("_MainTex"),
                  ShaderProperty{"_BlendOpValue", PropertyType::Int, 0, 0, {}}},
      BrushFragment, BlendState{BlendOp::Add, BlendFactor::One, BlendFactor::One, "_BlendOpValue"},
      nullptr, BrushQuad);
  brush->QuadBatch(BrushQuadBatch);
  add(brush);
  add(std::make_shared<Shader>(ShaderNames::ScratchProgress,
                               std::vector{TextureProperty("_MainTex")}, ProgressFragment,
                               BlendState::Opaque(), ProgressPrepare));
  add(std::make_shared<Shader>(
      ShaderNames::ScratchProgressCutOff,
      std::vector{TextureProperty("_MainTex"), TextureProperty("_SourceTex"),
                  ShaderProperty{"_CutOff", PropertyType::Float, 0.33f, 0, {}}},
      ProgressFragment, BlendState::Opaque(), CutOffPrepare));
}

}  // namespace platform
