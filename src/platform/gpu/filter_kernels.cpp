#include "platform/gpu/filter_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpu/kernels.h"
#include "platform/gpu/simd.h"

// Fixed point. A sample is value × 256. Rows are blended exactly (texel × (256 − w) + texel × w
// fits 16 bits); columns with pmulhuw by weights in 1/65535, which floors by less than 1/256 of
// a level each. Source-over multiplies by A = alpha × 257 / 256 (so 255 becomes 65535) and
// rounds once at the end.

namespace platform::kernels {

void AxisTaps::Make(float t0, float step, int count, int size, bool point) {
  first.resize(count);
  weight.resize(count);
  for (int i = 0; i < count; ++i) {
    const float tc = (t0 + step * static_cast<float>(i)) * static_cast<float>(size) - 0.5f;
    int k;
    int w = 0;
    if (point) {
      k = static_cast<int>(std::floor(tc + 0.5f));
    } else {
      const float f = std::floor(tc);
      k = static_cast<int>(f);
      w = static_cast<int>(std::floor((tc - f) * 256.0f + 0.5f));
      if (w == 256) {
        ++k;
        w = 0;
      }
    }
    // Outside the texture both taps are the edge texel: the pair starts there, weight 0.
    if (k < 0 || k >= size - 1) w = 0;
    first[i] = std::clamp(k, 0, size - 1);
    weight[i] = static_cast<uint16_t>(w);
  }
}

void ColumnWeights::Make(const AxisTaps& columns, int size) {
  const size_t n = columns.first.size();
  pairs.resize(n * 8);
  single.resize(n);
  lo = n ? columns.first[0] : 0;
  hi = lo;
  for (size_t i = 0; i < n; ++i) {
    // 65536 − upper; weight 0 wraps to 0 and the fold keeps the lower texel exactly.
    const uint16_t upper = static_cast<uint16_t>(columns.weight[i] * 256);
    const uint16_t lower = static_cast<uint16_t>(65536 - upper);
    for (int c = 0; c < 4; ++c) {
      pairs[i * 8 + c] = lower;
      pairs[i * 8 + 4 + c] = upper;
    }
    single[i] = lower | (uint32_t{upper} << 16);
    lo = std::min(lo, columns.first[i]);
    hi = std::max(hi, columns.first[i]);
  }
  // The upper texel of the last pair, where the texture has one.
  hi = std::min(hi + 1, size - 1);
}

Tint Tint::Of(float r, float g, float b, float a) {
  Tint t;
  const float v[4] = {r, g, b, a};
  for (int c = 0; c < 4; ++c) {
    const long scale = std::lround(std::clamp(v[c], 0.0f, 1.0f) * 65536.0f);
    const bool one = scale >= 65536;
    t.scale[c] = one ? 0 : static_cast<uint16_t>(scale);
    t.keep[c] = one ? 0xFFFF : 0;
    t.white = t.white && one;
  }
  return t;
}

namespace {

// ---- rows blended vertically: texel × (256 − wy) + texel × wy, per channel ----

void BlendRowsScalar(uint16_t* out, const Color32* r0, const Color32* r1, int wy, int from,
                     int count) {
  const uint32_t w1 = static_cast<uint32_t>(wy), w0 = 256 - w1;
  for (int x = from; x < count; ++x) {
    const uint8_t* a = &r0[x].r;
    const uint8_t* b = &r1[x].r;
    for (int c = 0; c < 4; ++c)
      out[x * 4 + c] = static_cast<uint16_t>(a[c] * w0 + b[c] * w1);
  }
}

void BlendRowsSse2(uint16_t* out, const Color32* r0, const Color32* r1, int wy, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i w0 = _mm_set1_epi16(static_cast<int16_t>(256 - wy));
  const __m128i w1 = _mm_set1_epi16(static_cast<int16_t>(wy));
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x));
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4 + 8), hi);
  }
  BlendRowsScalar(out, r0, r1, wy, x, count);
}

#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void BlendRowsAvx2(uint16_t* out, const Color32* r0,
                                                   const Color32* r1, int wy, int count) {
  const __m256i w0 = _mm256_set1_epi16(static_cast<int16_t>(256 - wy));
  const __m256i w1 = _mm256_set1_epi16(static_cast<int16_t>(wy));
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m256i a =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x)));
    const __m256i b =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4),
                        _mm256_add_epi16(_mm256_mullo_epi16(a, w0), _mm256_mullo_epi16(b, w1)));
  }
  BlendRowsScalar(out, r0, r1, wy, x, count);
}
#endif

// ---- columns: the pair at each pixel's first texel, weighted and folded ----

// One pixel's pair (lower texel in lanes 0–3, upper in 4–7) times its weights; weight 0 (both
// halves 0) keeps the lower texel whole.
inline __m128i WeighPair(__m128i pair, __m128i w) {
  const __m128i lowerHalf = _mm_set_epi32(0, 0, -1, -1);
  const __m128i keep = _mm_and_si128(_mm_cmpeq_epi16(w, _mm_setzero_si128()), lowerHalf);
  return _mm_add_epi16(_mm_mulhi_epu16(pair, w), _mm_and_si128(pair, keep));
}

// Two pixels' samples from their texel pairs (8 × 16 bits each) and weights.
inline __m128i FoldPairs(__m128i a, __m128i b, __m128i wa, __m128i wb) {
  a = WeighPair(a, wa);
  b = WeighPair(b, wb);
  return _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
}

void FoldColumnsSse2(uint16_t* samples, const uint16_t* vertical, const int32_t* first, int lo,
                     const uint16_t* pairs, int from, int n) {
  int i = from;
  for (; i + 2 <= n; i += 2) {
    const __m128i a =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + (first[i] - lo) * 4));
    const __m128i b =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + (first[i + 1] - lo) * 4));
    const __m128i s =
        FoldPairs(a, b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + i * 8)),
                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + i * 8 + 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i * 4), s);
  }
  if (i < n) {
    const __m128i a =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + (first[i] - lo) * 4));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + i * 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + i * 4), FoldPairs(a, a, w, w));
  }
}

#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void FoldColumnsAvx2(uint16_t* samples, const uint16_t* vertical,
                                                     const int32_t* first, int lo,
                                                     const uint16_t* pairs, int n) {
  auto pair = [&](int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + (first[i] - lo) * 4));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Lanes: pixels i and i + 2 in a, i + 1 and i + 3 in b, so the fold comes out in order.
    const __m256i a = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i)), pair(i + 2), 1);
    const __m256i b = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i + 1)), pair(i + 3), 1);
    const __m256i w01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + i * 8));
    const __m256i w23 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + i * 8 + 16));
    const __m256i wa = _mm256_permute2x128_si256(w01, w23, 0x20);  // pixels i, i + 2
    const __m256i wb = _mm256_permute2x128_si256(w01, w23, 0x31);  // pixels i + 1, i + 3
    const __m256i lowerHalf = _mm256_set_epi32(0, 0, -1, -1, 0, 0, -1, -1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ka = _mm256_and_si256(_mm256_cmpeq_epi16(wa, zero), lowerHalf);
    const __m256i kb = _mm256_and_si256(_mm256_cmpeq_epi16(wb, zero), lowerHalf);
    const __m256i ma = _mm256_add_epi16(_mm256_mulhi_epu16(a, wa), _mm256_and_si256(a, ka));
    const __m256i mb = _mm256_add_epi16(_mm256_mulhi_epu16(b, wb), _mm256_and_si256(b, kb));
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(samples + i * 4),
        _mm256_add_epi16(_mm256_unpacklo_epi64(ma, mb), _mm256_unpackhi_epi64(ma, mb)));
  }
  FoldColumnsSse2(samples, vertical, first, lo, pairs, i, n);
}
#endif

// ---- source-over of samples ----

// The red samples of one or two pixels, each in lane 0 of its four.
inline __m128i MaskPair(const uint16_t* red, int count) {
  int32_t both = red[0];
  if (count > 1) std::memcpy(&both, red, 4);
  const __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi32(_mm_unpacklo_epi16(_mm_cvtsi32_si128(both), zero), zero);
}

// Two pixels: colour c (value × 256 per channel) onto the two at dst (given as d8 when the
// caller has them), tint and the mask's samples (or none). Transparent pairs leave the target
// as it is and opaque ones need no target read, as in the AVX2 version (Blend4).
template <bool Tinted, bool Masked>
inline __m128i OverTwo(__m128i c, __m128i d8, __m128i tint, __m128i keep, __m128i m,
                       bool& unchanged) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  if (Tinted) c = _mm_add_epi16(_mm_mulhi_epu16(c, tint), _mm_and_si128(c, keep));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
  if (Masked) {
    // alpha × (1 − red); where nothing is scratched the alpha stays exactly as it was.
    __m128i red = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0x00), 0x00);
    red = _mm_add_epi16(red, _mm_srli_epi16(red, 8));
    const __m128i untouched = _mm_cmpeq_epi16(red, zero);
    a = _mm_or_si128(
        _mm_and_si128(untouched, a),
        _mm_andnot_si128(untouched, _mm_mulhi_epu16(a, _mm_xor_si128(red, _mm_set1_epi16(-1)))));
    c = _mm_or_si128(_mm_andnot_si128(alphaLanes, c), _mm_and_si128(alphaLanes, a));
  }
  unchanged = _mm_movemask_epi8(_mm_cmpeq_epi16(a, zero)) == 0xFFFF;
  if (unchanged) return d8;
  __m128i o;
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_set1_epi16(static_cast<int16_t>(0xFF00)))) ==
      0xFFFF) {
    o = _mm_srli_epi16(_mm_add_epi16(c, _mm_set1_epi16(127)), 8);
  } else {
    const __m128i big = _mm_add_epi16(a, _mm_srli_epi16(a, 8));
    const __m128i d = _mm_unpacklo_epi8(zero, d8);
    o = _mm_add_epi16(_mm_mulhi_epu16(c, big),
                      _mm_mulhi_epu16(d, _mm_xor_si128(big, _mm_set1_epi16(-1))));
    o = _mm_srli_epi16(_mm_add_epi16(o, _mm_set1_epi16(128)), 8);
  }
  return _mm_packus_epi16(o, o);
}

template <bool Tinted, bool Masked>
void OverSamplesSse2(Color32* dst, const uint16_t* samples, const uint16_t* mask, __m128i tint,
                     __m128i keep, int from, int n) {
  int i = from;
  bool unchanged = false;
  for (; i + 2 <= n; i += 2) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i * 4));
    const __m128i m = Masked ? MaskPair(mask + i, 2) : c;
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i o = OverTwo<Tinted, Masked>(c, _mm_loadl_epi64(d), tint, keep, m, unchanged);
    if (!unchanged) _mm_storel_epi64(d, o);
  }
  if (i < n) {
    const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i * 4));
    const __m128i m = Masked ? MaskPair(mask + i, 1) : c;
    uint32_t d;
    std::memcpy(&d, dst + i, 4);
    d = static_cast<uint32_t>(_mm_cvtsi128_si32(OverTwo<Tinted, Masked>(
        c, _mm_cvtsi32_si128(static_cast<int>(d)), tint, keep, m, unchanged)));
    std::memcpy(static_cast<void*>(dst + i), &d, 4);
  }
}

#if RUBOUT_AVX2_KERNELS
// Source-over of four pixels of samples c whose alpha lanes (broadcast per pixel) are a.
// Transparent blocks leave the target as it is; opaque ones need no target read: with A = 65535
// the blend is (c − (c > 0) + 128) >> 8 = (c + 127) >> 8.
__attribute__((target("avx2"))) inline void Blend4(Color32* dst, __m256i c, __m256i a) {
  const __m256i ones = _mm256_set1_epi16(-1);
  if (_mm256_testz_si256(a, a)) return;
  __m128i* dp = reinterpret_cast<__m128i*>(dst);
  __m256i o;
  if (_mm256_movemask_epi8(
          _mm256_cmpeq_epi16(a, _mm256_set1_epi16(static_cast<int16_t>(0xFF00)))) == -1) {
    o = _mm256_srli_epi16(_mm256_add_epi16(c, _mm256_set1_epi16(127)), 8);
  } else {
    const __m256i big = _mm256_add_epi16(a, _mm256_srli_epi16(a, 8));
    const __m256i d = _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(dp)), 8);
    o = _mm256_add_epi16(_mm256_mulhi_epu16(c, big),
                         _mm256_mulhi_epu16(d, _mm256_xor_si256(big, ones)));
    o = _mm256_srli_epi16(_mm256_add_epi16(o, _mm256_set1_epi16(128)), 8);
  }
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(o, o), 0x08);
  _mm_storeu_si128(dp, _mm256_castsi256_si128(packed));
}

template <bool Tinted>
__attribute__((target("avx2"))) inline __m256i Tinted4(__m256i c, __m256i tint, __m256i keep) {
  return Tinted ? _mm256_add_epi16(_mm256_mulhi_epu16(c, tint), _mm256_and_si256(c, keep)) : c;
}

__attribute__((target("avx2"))) inline __m256i Alpha4(__m256i c) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
}

// Four pixels of samples (and mask red) onto dst.
template <bool Tinted, bool Masked>
__attribute__((target("avx2"))) inline void OverSamples4(Color32* dst, const uint16_t* samples,
                                                         const uint16_t* mask, __m256i tint,
                                                         __m256i keep) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i ones = _mm256_set1_epi16(-1);
  __m256i c =
      Tinted4<Tinted>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples)), tint, keep);
  __m256i a = Alpha4(c);
  if (Masked) {
    const __m256i m =
        _mm256_cvtepu16_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask)));
    __m256i red = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(m, 0x00), 0x00);
    red = _mm256_add_epi16(red, _mm256_srli_epi16(red, 8));
    const __m256i untouched = _mm256_cmpeq_epi16(red, _mm256_setzero_si256());
    a = _mm256_or_si256(
        _mm256_and_si256(untouched, a),
        _mm256_andnot_si256(untouched, _mm256_mulhi_epu16(a, _mm256_xor_si256(red, ones))));
    c = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, c), _mm256_and_si256(alphaLanes, a));
  }
  Blend4(dst, c, a);
}

template <bool Tinted, bool Masked>
__attribute__((target("avx2"))) void OverSamplesAvx2(Color32* dst, const uint16_t* samples,
                                                     const uint16_t* mask, __m128i tint128,
                                                     __m128i keep128, int n) {
  const __m256i tint = _mm256_broadcastsi128_si256(tint128);
  const __m256i keep = _mm256_broadcastsi128_si256(keep128);
  int i = 0;
  for (; i + 4 <= n; i += 4)
    OverSamples4<Tinted, Masked>(dst + i, samples + i * 4, Masked ? mask + i : nullptr, tint, keep);
  if (i == n) return;
  // The last one to three pixels: the same step on copies (the spare lanes are transparent).
  const int rest = n - i;
  uint16_t s[16] = {}, m[4] = {};
  Color32 d[4] = {};
  std::memcpy(s, samples + i * 4, sizeof(uint16_t) * 4 * static_cast<size_t>(rest));
  if (Masked) std::memcpy(m, mask + i, sizeof(uint16_t) * static_cast<size_t>(rest));
  std::copy(dst + i, dst + n, d);
  OverSamples4<Tinted, Masked>(d, s, m, tint, keep);
  std::copy(d, d + rest, dst + i);
}

// Sampling and source-over in one pass (no mask): the samples of four pixels go straight to
// the blend.
template <bool Tinted>
__attribute__((target("avx2"))) void OverAxisAvx2(Color32* dst, const uint16_t* vertical,
                                                  const int32_t* first, int lo,
                                                  const uint16_t* pairs, __m128i tint128,
                                                  __m128i keep128, int n) {
  const __m256i tint = _mm256_broadcastsi128_si256(tint128);
  const __m256i keep = _mm256_broadcastsi128_si256(keep128);
  const __m256i lowerHalf = _mm256_set_epi32(0, 0, -1, -1, 0, 0, -1, -1);
  const __m256i zero = _mm256_setzero_si256();
  auto pair = [&](int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + (first[i] - lo) * 4));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256i a = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i)), pair(i + 2), 1);
    const __m256i b = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i + 1)), pair(i + 3), 1);
    const __m256i w01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + i * 8));
    const __m256i w23 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + i * 8 + 16));
    const __m256i wa = _mm256_permute2x128_si256(w01, w23, 0x20);
    const __m256i wb = _mm256_permute2x128_si256(w01, w23, 0x31);
    const __m256i ka = _mm256_and_si256(_mm256_cmpeq_epi16(wa, zero), lowerHalf);
    const __m256i kb = _mm256_and_si256(_mm256_cmpeq_epi16(wb, zero), lowerHalf);
    const __m256i ma = _mm256_add_epi16(_mm256_mulhi_epu16(a, wa), _mm256_and_si256(a, ka));
    const __m256i mb = _mm256_add_epi16(_mm256_mulhi_epu16(b, wb), _mm256_and_si256(b, kb));
    const __m256i c = Tinted4<Tinted>(
        _mm256_add_epi16(_mm256_unpacklo_epi64(ma, mb), _mm256_unpackhi_epi64(ma, mb)), tint, keep);
    Blend4(dst + i, c, Alpha4(c));
  }
  if (i < n) {
    uint16_t samples[16];
    FoldColumnsSse2(samples, vertical, first + i, lo, pairs + i * 8, 0, n - i);
    OverSamplesAvx2<Tinted, false>(dst + i, samples, nullptr, tint128, keep128, n - i);
  }
}
#endif

template <bool Tinted, bool Masked>
void OverSamplesChosen(Color32* dst, const uint16_t* samples, const uint16_t* mask, __m128i tint,
                       __m128i keep, int n) {
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) return OverSamplesAvx2<Tinted, Masked>(dst, samples, mask, tint, keep, n);
#endif
  OverSamplesSse2<Tinted, Masked>(dst, samples, mask, tint, keep, 0, n);
}

// Four 16-bit values, twice (two pixels).
inline __m128i Lanes(const uint16_t* v) {
  return _mm_set_epi16(static_cast<int16_t>(v[3]), static_cast<int16_t>(v[2]),
                       static_cast<int16_t>(v[1]), static_cast<int16_t>(v[0]),
                       static_cast<int16_t>(v[3]), static_cast<int16_t>(v[2]),
                       static_cast<int16_t>(v[1]), static_cast<int16_t>(v[0]));
}

// ---- sampling along a line ----

struct AffineTap {
  int x0, x1, y0, y1;
  uint16_t wx, wy;
};

inline AffineTap TapAt(int64_t u, int64_t v, int w, int h, bool point) {
  AffineTap t;
  if (point) {
    u += int64_t{1} << 31;
    v += int64_t{1} << 31;
  }
  const int64_t x = u >> 32, y = v >> 32;
  t.wx = point ? 0 : static_cast<uint16_t>((u >> 24) & 255);
  t.wy = point ? 0 : static_cast<uint16_t>((v >> 24) & 255);
  t.x0 = static_cast<int>(std::clamp<int64_t>(x, 0, w - 1));
  t.x1 = static_cast<int>(std::clamp<int64_t>(x + 1, 0, w - 1));
  t.y0 = static_cast<int>(std::clamp<int64_t>(y, 0, h - 1));
  t.y1 = static_cast<int>(std::clamp<int64_t>(y + 1, 0, h - 1));
  return t;
}

// One pixel's texel pair after the vertical blend: 8 × 16 bits, lower texel first.
inline __m128i AffinePair(const Color32* texels, int w, const AffineTap& t) {
  const __m128i zero = _mm_setzero_si128();
  const Color32* r0 = texels + static_cast<size_t>(t.y0) * w;
  const Color32* r1 = texels + static_cast<size_t>(t.y1) * w;
  auto two = [](const Color32* row, int a, int b) {
    uint32_t p, q;
    std::memcpy(&p, row + a, 4);
    std::memcpy(&q, row + b, 4);
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p)),
                              _mm_cvtsi32_si128(static_cast<int>(q)));
  };
  const __m128i top = _mm_unpacklo_epi8(two(r0, t.x0, t.x1), zero);
  const __m128i bottom = _mm_unpacklo_epi8(two(r1, t.x0, t.x1), zero);
  return _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<int16_t>(256 - t.wy))),
                       _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<int16_t>(t.wy))));
}

inline __m128i AffineWeights(const AffineTap& t) {
  const int16_t upper = static_cast<int16_t>(t.wx * 256);
  const int16_t lower = static_cast<int16_t>(static_cast<uint16_t>(65536 - t.wx * 256));
  return _mm_set_epi16(upper, upper, upper, upper, lower, lower, lower, lower);
}

}  // namespace

void SampleAxisRow(uint16_t* samples, const Color32* row0, const Color32* row1, int wy,
                   const AxisTaps& columns, const ColumnWeights& weights, int n,
                   std::vector<uint16_t>& vertical) {
  if (n <= 0) return;
  // The texels the pairs read, blended once each, plus one texel of padding: a pair starting
  // at the last texel has weight 0 on the one after it.
  const int count = weights.hi - weights.lo + 1;
  vertical.resize(static_cast<size_t>(count + 1) * 4 + 8);
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) {
    BlendRowsAvx2(vertical.data(), row0 + weights.lo, row1 + weights.lo, wy, count);
  } else {
    BlendRowsSse2(vertical.data(), row0 + weights.lo, row1 + weights.lo, wy, count);
  }
#else
  BlendRowsSse2(vertical.data(), row0 + weights.lo, row1 + weights.lo, wy, count);
#endif
  std::memcpy(&vertical[static_cast<size_t>(count) * 4],
              &vertical[static_cast<size_t>(count - 1) * 4], 4 * sizeof(uint16_t));
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) {
    FoldColumnsAvx2(samples, vertical.data(), columns.first.data(), weights.lo,
                    weights.pairs.data(), n);
    return;
  }
#endif
  FoldColumnsSse2(samples, vertical.data(), columns.first.data(), weights.lo, weights.pairs.data(),
                  0, n);
}

namespace {

void BlendChannelScalar(uint16_t* out, const Color32* r0, const Color32* r1, int wy, int from,
                        int count, int channel) {
  for (int x = from; x < count; ++x)
    out[x] = static_cast<uint16_t>((&r0[x].r)[channel] * (256 - wy) + (&r1[x].r)[channel] * wy);
}

uint16_t FoldRedScalar(const uint16_t* v, uint32_t weights) {
  const uint32_t lower = weights & 0xFFFF, upper = weights >> 16;
  const uint32_t kept = lower == 0 && upper == 0 ? v[0] : 0;
  return static_cast<uint16_t>(((v[0] * lower) >> 16) + ((v[1] * upper) >> 16) + kept);
}

#if RUBOUT_AVX2_KERNELS
// Eight texels' channel (shifted down by shift bits), rows blended.
__attribute__((target("avx2"))) inline __m256i BlendChannel8(const Color32* r0, const Color32* r1,
                                                             __m256i w0, __m256i w1,
                                                             __m128i shift) {
  const __m256i low = _mm256_set1_epi32(0xFF);
  const __m256i a = _mm256_and_si256(
      _mm256_srl_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0)), shift), low);
  const __m256i b = _mm256_and_si256(
      _mm256_srl_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1)), shift), low);
  return _mm256_add_epi32(_mm256_mullo_epi16(a, w0), _mm256_mullo_epi16(b, w1));
}

// The pairs (v[k], v[k + 1]) as 32 bits for each pixel's k = index (eight pixels). When the
// eight read within sixteen values of each other (any scale down to about half), the pairs come
// from two loads and permutes; a gather, slow on many processors, only for sparser reads.
__attribute__((target("avx2"))) inline __m256i Pairs8(const uint16_t* v, const int32_t* first,
                                                      int lo) {
  const __m256i index = _mm256_sub_epi32(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)), _mm256_set1_epi32(lo));
  const int32_t a = first[0] - lo, b = first[7] - lo;
  const int32_t base = std::min(a, b);
  if (std::max(a, b) - base > 15)
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(v), index, 2);
  // Pairs 0–15 of v from base: unpacking interleaves within 128-bit lanes, so lo holds pairs
  // 0–3 and 8–11, hi 4–7 and 12–15.
  const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + base));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + base + 1));
  const __m256i lower = _mm256_unpacklo_epi16(at, next), upper = _mm256_unpackhi_epi16(at, next);
  const __m256i first8 = _mm256_permute2x128_si256(lower, upper, 0x20);  // pairs 0–7
  const __m256i last8 = _mm256_permute2x128_si256(lower, upper, 0x31);   // pairs 8–15
  const __m256i rel = _mm256_sub_epi32(index, _mm256_set1_epi32(base));
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(first8, rel),
                            _mm256_permutevar8x32_epi32(last8, rel),
                            _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
}

// Eight pixels' red samples from the blended row v (one 16-bit pair per pixel).
__attribute__((target("avx2"))) inline __m256i FoldRed8(const uint16_t* v, const int32_t* first,
                                                        int lo, const uint32_t* weights) {
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  const __m256i pair = Pairs8(v, first, lo);
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
  const __m256i keep = _mm256_and_si256(_mm256_cmpeq_epi32(w, _mm256_setzero_si256()), low16);
  const __m256i p = _mm256_add_epi16(_mm256_mulhi_epu16(pair, w), _mm256_and_si256(pair, keep));
  return _mm256_add_epi32(_mm256_and_si256(p, low16), _mm256_srli_epi32(p, 16));
}

__attribute__((target("avx2"))) void SampleChannelAvx2(uint16_t* samples, uint16_t* v,
                                                       const Color32* r0, const Color32* r1, int wy,
                                                       const int32_t* first, int lo,
                                                       const uint32_t* weights, int count, int n,
                                                       int channel) {
  const __m256i w0 = _mm256_set1_epi32(256 - wy), w1 = _mm256_set1_epi32(wy);
  const __m128i shift = _mm_cvtsi32_si128(8 * channel);
  int x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m256i packed =
        _mm256_packus_epi32(BlendChannel8(r0 + x, r1 + x, w0, w1, shift),
                            BlendChannel8(r0 + x + 8, r1 + x + 8, w0, w1, shift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(v + x), _mm256_permute4x64_epi64(packed, 0xD8));
  }
  BlendChannelScalar(v, r0, r1, wy, x, count, channel);
  v[count] = v[count - 1];
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i packed = _mm256_packus_epi32(FoldRed8(v, first + i, lo, weights + i),
                                               FoldRed8(v, first + i + 8, lo, weights + i + 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + i),
                        _mm256_permute4x64_epi64(packed, 0xD8));
  }
  for (; i < n; ++i)
    samples[i] = FoldRedScalar(v + (first[i] - lo), weights[i]);
}
#endif

}  // namespace

void SampleAxisChannel(uint16_t* samples, const Color32* row0, const Color32* row1, int wy,
                       const AxisTaps& columns, const ColumnWeights& weights, int n,
                       std::vector<uint16_t>& vertical, int channel) {
  if (n <= 0) return;
  const int count = weights.hi - weights.lo + 1;
  vertical.resize(static_cast<size_t>(count) + 16);
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2())
    return SampleChannelAvx2(samples, vertical.data(), row0 + weights.lo, row1 + weights.lo, wy,
                             columns.first.data(), weights.lo, weights.single.data(), count, n,
                             channel);
#endif
  uint16_t* v = vertical.data();
  BlendChannelScalar(v, row0 + weights.lo, row1 + weights.lo, wy, 0, count, channel);
  v[count] = v[count - 1];
  for (int i = 0; i < n; ++i)
    samples[i] = FoldRedScalar(v + (columns.first[i] - weights.lo), weights.single[i]);
}

void OverAxisRow(Color32* dst, const Color32* row0, const Color32* row1, int wy,
                 const AxisTaps& columns, const ColumnWeights& weights, const Tint& tint, int n,
                 std::vector<uint16_t>& vertical, std::vector<uint16_t>& samples) {
  if (n <= 0) return;
  if (!UsingAvx2()) {
    samples.resize(static_cast<size_t>(n) * 4 + 8);
    SampleAxisRow(samples.data(), row0, row1, wy, columns, weights, n, vertical);
    return OverSamples(dst, samples.data(), nullptr, tint, n);
  }
#if RUBOUT_AVX2_KERNELS
  const int count = weights.hi - weights.lo + 1;
  vertical.resize(static_cast<size_t>(count + 1) * 4 + 8);
  BlendRowsAvx2(vertical.data(), row0 + weights.lo, row1 + weights.lo, wy, count);
  std::memcpy(&vertical[static_cast<size_t>(count) * 4],
              &vertical[static_cast<size_t>(count - 1) * 4], 4 * sizeof(uint16_t));
  const __m128i t = Lanes(tint.scale), k = Lanes(tint.keep);
  if (tint.white)
    return OverAxisAvx2<false>(dst, vertical.data(), columns.first.data(), weights.lo,
                               weights.pairs.data(), t, k, n);
  OverAxisAvx2<true>(dst, vertical.data(), columns.first.data(), weights.lo, weights.pairs.data(),
                     t, k, n);
#endif
}

namespace {

// Two pixels inside the texture at (u, v) and (u + du, v + dv): both texels of both rows are
// there, unclamped. The pixels are laid side by side lane for lane (first texels of both in
// one register, second texels in another), so that one multiply weighs both pixels' rows and
// one their columns. The same arithmetic as AffinePair and FoldPairs: a row blend of
// top × (256 − wy) + bottom × wy, written top × 256 + (bottom − top) × wy (equal modulo 2^16,
// and the true value fits 16 bits), then the columns by pmulhuw, weight 0 keeping the first.
//
// low holds the low 32 bits of u, u + du, v and v + dv: their top bytes are the weights.
inline __m128i InsidePair(const Color32* texels, size_t w, int64_t u, int64_t v, int64_t du,
                          int64_t dv, __m128i low) {
  const __m128i zero = _mm_setzero_si128();
  const Color32* a = texels + static_cast<size_t>(v >> 32) * w + static_cast<size_t>(u >> 32);
  const Color32* b =
      texels + static_cast<size_t>((v + dv) >> 32) * w + static_cast<size_t>((u + du) >> 32);
  auto load = [](const Color32* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  // Texels as [a0 a1 b0 b1], reordered to [a0 b0 a1 b1].
  const __m128i top = _mm_shuffle_epi32(_mm_unpacklo_epi64(load(a), load(b)), 0xD8);
  const __m128i bottom = _mm_shuffle_epi32(_mm_unpacklo_epi64(load(a + w), load(b + w)), 0xD8);
  // The weights: [wx(a), wx(b), wy(a), wy(b)], one 32-bit lane each.
  const __m128i fractions = _mm_srli_epi32(low, 24);
  // Each pixel's weight in its four lanes: [a a a a b b b b].
  auto spread = [](__m128i x) { return _mm_or_si128(x, _mm_slli_epi32(x, 16)); };
  const __m128i wy = spread(_mm_shuffle_epi32(fractions, 0xFA));  // lanes 2, 2, 3, 3
  const __m128i upper = _mm_slli_epi16(spread(_mm_shuffle_epi32(fractions, 0x50)), 8);
  const __m128i lower = _mm_sub_epi16(zero, upper);  // 65536 − upper; 0 stands for 65536
  auto rows = [&](__m128i t, __m128i b) {
    return _mm_add_epi16(_mm_slli_epi16(t, 8), _mm_mullo_epi16(_mm_sub_epi16(b, t), wy));
  };
  const __m128i first = rows(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
  const __m128i second = rows(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
  const __m128i keep = _mm_and_si128(first, _mm_cmpeq_epi16(lower, zero));
  return _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(first, lower), keep),
                       _mm_mulhi_epu16(second, upper));
}

}  // namespace

void SampleAffineRow(uint16_t* samples, const Texture& texture, int64_t u, int64_t v, int64_t du,
                     int64_t dv, int n, bool point) {
  const int w = texture.Width(), h = texture.Height();
  const Color32* texels = texture.Data();
  // One pixel at a time, clamped at the edges (and every pixel of point sampling).
  auto one = [&](int i) {
    const int64_t pu = u + du * i, pv = v + dv * i;
    const AffineTap t = TapAt(pu, pv, w, h, point);
    const __m128i p = AffinePair(texels, w, t);
    const __m128i wa = AffineWeights(t);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + static_cast<size_t>(i) * 4),
                     FoldPairs(p, p, wa, wa));
  };
  // Inside the texture both taps of both axes are on texels. u and v are linear in the pixel,
  // so the pixels inside form one run: the edges' few pixels are clamped one by one.
  const uint64_t limitU = static_cast<uint64_t>(w - 1) << 32;
  const uint64_t limitV = static_cast<uint64_t>(h - 1) << 32;
  auto inside = [&](int i) {
    return static_cast<uint64_t>(u + du * i) < limitU && static_cast<uint64_t>(v + dv * i) < limitV;
  };
  if (point) {
    for (int i = 0; i < n; ++i)
      one(i);
    return;
  }
  int begin = 0, end = n;
  while (begin < end && !inside(begin))
    one(begin++);
  while (end > begin && !inside(end - 1))
    one(--end);
  int i = begin;
  int64_t pu = u + du * begin, pv = v + dv * begin;
  // The low halves step modulo 2^32, as the low halves of pu and pv do.
  auto low32 = [](int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); };
  __m128i low = _mm_set_epi32(low32(pv + dv), low32(pv), low32(pu + du), low32(pu));
  const __m128i step = _mm_set_epi32(low32(2 * dv), low32(2 * dv), low32(2 * du), low32(2 * du));
  for (; i + 2 <= end; i += 2) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + static_cast<size_t>(i) * 4),
                     InsidePair(texels, static_cast<size_t>(w), pu, pv, du, dv, low));
    pu += 2 * du;
    pv += 2 * dv;
    low = _mm_add_epi32(low, step);
  }
  if (i < end) one(i);
}

void OverSamples(Color32* dst, const uint16_t* samples, const uint16_t* mask, const Tint& tint,
                 int n) {
  const __m128i t = Lanes(tint.scale), k = Lanes(tint.keep);
  if (tint.white) {
    if (mask) return OverSamplesChosen<false, true>(dst, samples, mask, t, k, n);
    return OverSamplesChosen<false, false>(dst, samples, mask, t, k, n);
  }
  if (mask) return OverSamplesChosen<true, true>(dst, samples, mask, t, k, n);
  OverSamplesChosen<true, false>(dst, samples, mask, t, k, n);
}

namespace {

// Samples of white (255 × 256 in each colour lane) with the given alphas.
constexpr uint16_t kWhiteSample = 255 * 256;

template <bool Tinted>
void OverCoverageSse2(Color32* dst, const uint16_t* coverage, __m128i tint, __m128i keep, int n) {
  const __m128i white =
      _mm_set_epi16(0, static_cast<int16_t>(kWhiteSample), static_cast<int16_t>(kWhiteSample),
                    static_cast<int16_t>(kWhiteSample), 0, static_cast<int16_t>(kWhiteSample),
                    static_cast<int16_t>(kWhiteSample), static_cast<int16_t>(kWhiteSample));
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    if ((coverage[i] | coverage[i + 1]) == 0) continue;
    const __m128i c = _mm_insert_epi16(_mm_insert_epi16(white, coverage[i], 3), coverage[i + 1], 7);
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    bool unchanged = false;
    const __m128i o = OverTwo<Tinted, false>(c, _mm_loadl_epi64(d), tint, keep, c, unchanged);
    if (!unchanged) _mm_storel_epi64(d, o);
  }
  if (i < n && coverage[i] != 0) {
    const __m128i c = _mm_insert_epi16(white, coverage[i], 3);
    bool same = false;
    uint32_t d;
    std::memcpy(&d, dst + i, 4);
    d = static_cast<uint32_t>(_mm_cvtsi128_si32(
        OverTwo<Tinted, false>(c, _mm_cvtsi32_si128(static_cast<int>(d)), tint, keep, c, same)));
    std::memcpy(static_cast<void*>(dst + i), &d, 4);
  }
}

#if RUBOUT_AVX2_KERNELS
// Four pixels' samples of white with the four alphas at coverage.
__attribute__((target("avx2"))) inline __m256i White4(const uint16_t* coverage) {
  const __m256i white = _mm256_set1_epi64x(static_cast<int64_t>(0x0000FF00FF00FF00ULL));
  const __m256i alpha =
      _mm256_cvtepu16_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage)));
  return _mm256_or_si256(_mm256_slli_epi64(alpha, 48), white);
}

template <bool Tinted>
__attribute__((target("avx2"))) inline void OverCoverage4(Color32* dst, const uint16_t* coverage,
                                                          __m256i tint, __m256i keep) {
  const __m256i c = Tinted4<Tinted>(White4(coverage), tint, keep);
  Blend4(dst, c, Alpha4(c));
}

template <bool Tinted>
__attribute__((target("avx2"))) void OverCoverageAvx2(Color32* dst, const uint16_t* coverage,
                                                      __m128i tint128, __m128i keep128, int n) {
  const __m256i tint = _mm256_broadcastsi128_si256(tint128);
  const __m256i keep = _mm256_broadcastsi128_si256(keep128);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    // A text's rows are mostly empty: sixteen pixels of nothing are passed over at once.
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(coverage + i));
    if (_mm256_testz_si256(block, block)) continue;
    for (int k = 0; k < 16; k += 4)
      OverCoverage4<Tinted>(dst + i + k, coverage + i + k, tint, keep);
  }
  for (; i + 4 <= n; i += 4)
    OverCoverage4<Tinted>(dst + i, coverage + i, tint, keep);
  if (i == n) return;
  // The last one to three pixels: the same step on copies (the spare lanes are transparent).
  const int rest = n - i;
  uint16_t a[4] = {};
  Color32 d[4] = {};
  std::memcpy(a, coverage + i, sizeof(uint16_t) * static_cast<size_t>(rest));
  std::copy(dst + i, dst + n, d);
  OverCoverage4<Tinted>(d, a, tint, keep);
  std::copy(d, d + rest, dst + i);
}
#endif

}  // namespace

void OverCoverage(Color32* dst, const uint16_t* coverage, const Tint& tint, int n) {
  if (n <= 0) return;
  const __m128i t = Lanes(tint.scale), k = Lanes(tint.keep);
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) {
    if (tint.white) return OverCoverageAvx2<false>(dst, coverage, t, k, n);
    return OverCoverageAvx2<true>(dst, coverage, t, k, n);
  }
#endif
  if (tint.white) return OverCoverageSse2<false>(dst, coverage, t, k, n);
  OverCoverageSse2<true>(dst, coverage, t, k, n);
}

namespace {

// Source-over of one colour: per pixel (K + D · (65535 − A) / 65536 + 128) / 256, where
// K = colour × A / 65536 is the same for every pixel (the arithmetic of OverSamples).
void OverColourSse2(Color32* dst, __m128i k, __m128i inverse, int from, int n) {
  const __m128i zero = _mm_setzero_si128();
  auto blend = [&](__m128i d8) {
    __m128i o = _mm_add_epi16(k, _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, d8), inverse));
    o = _mm_srli_epi16(_mm_add_epi16(o, _mm_set1_epi16(128)), 8);
    return _mm_packus_epi16(o, o);
  };
  int i = from;
  for (; i + 2 <= n; i += 2) {
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storel_epi64(d, blend(_mm_loadl_epi64(d)));
  }
  if (i < n) {
    uint32_t d;
    std::memcpy(&d, dst + i, 4);
    d = static_cast<uint32_t>(_mm_cvtsi128_si32(blend(_mm_cvtsi32_si128(static_cast<int>(d)))));
    std::memcpy(static_cast<void*>(dst + i), &d, 4);
  }
}

#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void OverColourAvx2(Color32* dst, __m128i k128, __m128i inverse128,
                                                    int n) {
  const __m256i k = _mm256_broadcastsi128_si256(k128);
  const __m256i inverse = _mm256_broadcastsi128_si256(inverse128);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rounded = _mm256_add_epi16(k, _mm256_set1_epi16(128));
  int i = 0;
  // Eight pixels a step: unpacking within lanes and packing back keeps them in order.
  for (; i + 8 <= n; i += 8) {
    __m256i* dp = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d8 = _mm256_loadu_si256(dp);
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(rounded, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d8), inverse)), 8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(rounded, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d8), inverse)), 8);
    _mm256_storeu_si256(dp, _mm256_packus_epi16(lo, hi));
  }
  for (; i + 4 <= n; i += 4) {
    __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
    const __m256i d = _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(dp)), 8);
    __m256i o = _mm256_add_epi16(k, _mm256_mulhi_epu16(d, inverse));
    o = _mm256_srli_epi16(_mm256_add_epi16(o, _mm256_set1_epi16(128)), 8);
    _mm_storeu_si128(
        dp, _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(o, o), 0x08)));
  }
  OverColourSse2(dst, k128, inverse128, i, n);
}
#endif

}  // namespace

void PrepareOver(uint16_t* k, uint16_t* weight, const uint16_t* samples, const uint16_t* maskRed,
                 const Tint& tint, int n) {
  // OverSamples' steps, one pixel at a time: the tint, the mask's share of the alpha, the
  // blend's two factors.
  for (int i = 0; i < n; ++i) {
    uint32_t c[4];
    for (int ch = 0; ch < 4; ++ch) {
      const uint32_t s = samples[static_cast<size_t>(i) * 4 + ch];
      c[ch] = tint.keep[ch] ? s : (s * tint.scale[ch]) >> 16;
    }
    if (maskRed != nullptr) {
      const uint32_t red = (maskRed[i] + (maskRed[i] >> 8)) & 0xFFFF;  // 16-bit lanes
      if (red != 0) c[3] = (c[3] * (red ^ 0xFFFF)) >> 16;
    }
    const uint32_t big = c[3] + (c[3] >> 8);
    for (int ch = 0; ch < 4; ++ch)
      k[static_cast<size_t>(i) * 4 + ch] = static_cast<uint16_t>((c[ch] * big) >> 16);
    weight[i] = static_cast<uint16_t>(big ^ 0xFFFF);
  }
}

namespace {

void OverPreparedSse2(Color32* dst, const uint16_t* k, const uint16_t* weight, int from, int n) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  auto blend = [&](__m128i d8, __m128i kk, __m128i w) {
    const __m128i o = _mm_add_epi16(kk, _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, d8), w));
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(o, half), 8);
    return _mm_packus_epi16(r, r);
  };
  // Each pixel's weight in its four lanes.
  auto spread = [](int32_t weights) {
    const __m128i x = _mm_cvtsi32_si128(weights);
    const __m128i pairs = _mm_unpacklo_epi16(x, x);
    return _mm_unpacklo_epi32(pairs, pairs);
  };
  int i = from;
  for (; i + 2 <= n; i += 2) {
    int32_t two;
    std::memcpy(&two, weight + i, 4);
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storel_epi64(
        d, blend(_mm_loadl_epi64(d),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + static_cast<size_t>(i) * 4)),
                 spread(two)));
  }
  if (i < n) {
    uint32_t d;
    std::memcpy(&d, dst + i, 4);
    d = static_cast<uint32_t>(_mm_cvtsi128_si32(
        blend(_mm_cvtsi32_si128(static_cast<int>(d)),
              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k + static_cast<size_t>(i) * 4)),
              spread(weight[i]))));
    std::memcpy(static_cast<void*>(dst + i), &d, 4);
  }
}

#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void OverPreparedAvx2(Color32* dst, const uint16_t* k,
                                                      const uint16_t* weight, int n) {
  const __m256i half = _mm256_set1_epi16(128);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
    const __m256i d = _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(dp)), 8);
    const __m256i w =
        _mm256_cvtepu16_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight + i)));
    const __m256i spread = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(w, 0x00), 0x00);
    const __m256i kk =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k + static_cast<size_t>(i) * 4));
    const __m256i o = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(kk, _mm256_mulhi_epu16(d, spread)), half), 8);
    _mm_storeu_si128(
        dp, _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(o, o), 0x08)));
  }
  OverPreparedSse2(dst, k, weight, i, n);
}
#endif

}  // namespace

void OverPrepared(Color32* dst, const uint16_t* k, const uint16_t* weight, int n) {
  if (n <= 0) return;
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) return OverPreparedAvx2(dst, k, weight, n);
#endif
  OverPreparedSse2(dst, k, weight, 0, n);
}

void OverColour(Color32* dst, const Tint& colour, int n) {
  // A white texel, tinted: the same arithmetic as a sampled picture.
  constexpr uint16_t kWhite = 255 * 256;
  OverSample(dst, {kWhite, kWhite, kWhite, kWhite}, colour, n);
}

void OverSample(Color32* dst, const uint16_t (&texel)[4], const Tint& tint, int n) {
  // The tint as OverSamples applies it: scaled in 1/65536, or kept whole.
  uint16_t sample[4];
  for (int c = 0; c < 4; ++c)
    sample[c] =
        tint.keep[c] ? texel[c] : static_cast<uint16_t>((uint32_t{texel[c]} * tint.scale[c]) >> 16);
  if (sample[3] == 0 || n <= 0) return;
  if (sample[3] == 255 * 256) {
    // Opaque: every pixel becomes the same colour.
    Color32 first = dst[0];
    OverSamples(&first, sample, nullptr, Tint{}, 1);
    std::fill(dst, dst + n, first);
    return;
  }
  const uint32_t big = sample[3] + (sample[3] >> 8);
  uint16_t k[4], inverse[4];
  for (int c = 0; c < 4; ++c) {
    k[c] = static_cast<uint16_t>((uint32_t{sample[c]} * big) >> 16);
    inverse[c] = static_cast<uint16_t>(65535 - big);
  }
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) return OverColourAvx2(dst, Lanes(k), Lanes(inverse), n);
#endif
  OverColourSse2(dst, Lanes(k), Lanes(inverse), 0, n);
}

}  // namespace platform::kernels
