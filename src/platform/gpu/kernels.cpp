/*
 * Does the pixel arithmetic for stamping soft brushes into textures and compositing texel rows on
 * the CPU, with scalar, SSE2 and AVX2 forms of the heavy loops behind dispatching functions. A
 * brush texture becomes a plane of strengths and neighbour pairs, which is filtered on demand for
 * an offset in eighths of a texel. The adding functions sum such byte planes, saturating, into an
 * accumulator that must start at zero for a fresh sum, and ApplyAccumulated then blends the sum
 * into the texels. The SumRed and Over functions stand apart: they total red channels and do
 * source-over on rows. The instruction set is one process-wide setting read at every dispatch,
 * while brush planes and span buffers belong to the calling thread.
 */
#include "platform/gpu/kernels.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/simd.h"

namespace platform::kernels {

namespace {
// Scalar is never picked here, so the scalar paths run whole only after UseInstructions asks for
// them.
InstructionSet Best() {
  return CpuHasAvx2() ? InstructionSet::Avx2 : InstructionSet::Sse2;
}
// Holds the setting in a function-local static, set from Best() on first use, and hands out a
// reference so that UseInstructions can overwrite it. Reads and writes after that first use are
// plain and unsynchronised, so change the setting while no other thread is running kernels.
InstructionSet& Chosen() {
  static InstructionSet chosen = Best();
  return chosen;
}
}  // namespace

InstructionSet UsingInstructions() {
  return Chosen();
}
// Caps the request at what the CPU can run. The std::min depends on InstructionSet being ordered
// from least to most capable: asking for Avx2 on a CPU without it yields Sse2, while Scalar is
// always granted.
void UseInstructions(InstructionSet set) {
  Chosen() = std::min(set, Best());
}
bool UsingAvx2() {
  return Chosen() == InstructionSet::Avx2;
}
// Passing false selects Sse2 and not Scalar; the plain loops have to be requested through
// UseInstructions.
void UseAvx2(bool enabled) {
  UseInstructions(enabled ? InstructionSet::Avx2 : InstructionSet::Sse2);
}

// Returns a plane from a four-slot cache of the calling thread, building it on a miss. The
// reference stays good until the slot is reused, which happens on the fourth later miss on the
// same thread, so don't hold it across calls with many other brushes.
const BrushPlane& GetBrushPlane(const Texture& brush) {
  // A few brushes are in use at a time (one per card); keep the recent ones.
  thread_local BrushPlane cache[4];
  thread_local int next = 0;
  // Both id and version must match, so an edited brush misses and is built anew in another slot,
  // and its outdated plane merely waits to be overwritten.
  for (BrushPlane& p : cache)
    if (p.id == brush.Id() && p.version == brush.Version()) return p;
  BrushPlane& p = cache[next];
  // Slots are reused in the order they were filled; a hit does not move its slot to the back of
  // the queue.
  next = (next + 1) % 4;
  p.id = brush.Id();
  p.version = brush.Version();
  p.width = brush.Width();
  p.height = brush.Height();
  // The plane carries kPad extra texels on every side, so windows that start slightly outside the
  // brush still read valid memory.
  const int pw = p.width + 2 * BrushPlane::kPad, ph = p.height + 2 * BrushPlane::kPad;
  p.strength.assign(static_cast<size_t>(pw) * ph, 0);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      const Color32 c =
          brush.GetPixel32(x - BrushPlane::kPad, y - BrushPlane::kPad);  // clamps to the edge
      // Strength is red scaled by alpha: red 128 with alpha 128 gives 16384 / 255, about 64. Rows
      // and columns here count the padding, so brush texel (0, 0) lands at (kPad, kPad).
      p.strength[static_cast<size_t>(y) * pw + x] = static_cast<uint8_t>(Div255(c.r * c.a));
    }
  }
  // A row of pairs is kLead bytes, two bytes per texel and 64 bytes of slack. The assign below
  // zeroes lead and slack along with the rest, and the loop fills just the middle.
  p.pairStride = BrushPlane::kLead + 2 * pw + 64;
  // An empty vector is how Filtered knows that an offset is not built yet. Without clearing, a
  // reused slot would go on serving the previous brush's filtered bytes.
  for (auto& f : p.filtered)
    f.clear();
  for (auto& f : p.filteredSpans)
    f.clear();
  p.pairs.assign(static_cast<size_t>(p.pairStride) * ph, 0);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      // Pair x holds texel x and its right neighbour side by side, so a horizontal blend reads two
      // adjacent bytes. The last column pairs with itself: strengths 10, 20, 30 become (10,20),
      // (20,30), (30,30).
      uint8_t* pair = &p.pairs[static_cast<size_t>(y) * p.pairStride + BrushPlane::kLead + 2 * x];
      pair[0] = p.strength[static_cast<size_t>(y) * pw + x];
      pair[1] = p.strength[static_cast<size_t>(y) * pw + std::min(x + 1, pw - 1)];
    }
  }
  return p;
}

// Returns the address of texel (px, py) in the plane filtered for the offset (wx, wy), given in
// eighths from 0 to 7; padding counts in px and py. The whole plane for an offset is built on its
// first request and kept, so this const method still writes to the object and one plane must not
// be used from two threads at once.
const uint8_t* BrushPlane::Filtered(int wx, int wy, int px, int py) const {
  std::vector<uint8_t>& f = filtered[wy * 8 + wx];
  const int pw = width + 2 * kPad, ph = height + 2 * kPad;
  if (f.empty()) {
    f.assign(static_cast<size_t>(ph) * FilteredStride(), 0);
    // Bilinear weights in 64ths for the texel, its right neighbour, the one below and the one
    // below right. They always sum to 64: wx = 3, wy = 2 gives 30, 18, 10 and 6. At offset (0, 0)
    // the first is 64 and the strengths pass through unchanged.
    const uint8_t w[4] = {static_cast<uint8_t>((8 - wx) * (8 - wy)),
                          static_cast<uint8_t>(wx * (8 - wy)), static_cast<uint8_t>((8 - wx) * wy),
                          static_cast<uint8_t>(wx * wy)};
    // The last column and row are left out because they have no further neighbour to blend with;
    // they keep the zeros from the assign. That assign also matters for the rest, since
    // AccumulateRect adds to what is there.
    AccumulateRect(f.data(), FilteredStride(), PairsAt(0, 0), pairStride, pw - 1, ph - 1, w);
    // Spans are made together with the bytes, so a non-empty f means that its spans exist too.
    std::vector<int16_t>& spans = filteredSpans[wy * 8 + wx];
    spans.assign(static_cast<size_t>(ph) * 2, 0);
    for (int y = 0; y < ph; ++y) {
      const uint8_t* row = &f[static_cast<size_t>(y) * FilteredStride()];
      // Trims zeros from both ends to the half-open range [from, to): a row 0, 0, 5, 0, 7, 0 gives
      // [2, 5), inner zeros included. In an all-zero row from runs up to pw and the second loop
      // stops at once, leaving the empty span [pw, pw).
      int from = 0, to = pw;
      while (from < to && row[from] == 0)
        ++from;
      while (to > from && row[to - 1] == 0)
        --to;
      spans[2 * y] = static_cast<int16_t>(from);
      spans[2 * y + 1] = static_cast<int16_t>(to);
    }
  }
  return &f[static_cast<size_t>(py) * FilteredStride() + px];
}

// Gives the non-zero span of each of rows rows, relative to a window n texels wide that starts at
// (px, py), in the from, to layout that ApplyAccumulated takes. The window must lie within the
// plane's rows, as py + r is not checked.
const int16_t* BrushPlane::FilteredSpans(int wx, int wy, int px, int py, int n, int rows) const {
  (void)Filtered(wx, wy, px, py);
  const std::vector<int16_t>& spans = filteredSpans[wy * 8 + wx];
  // One buffer per thread serves every plane, so the returned pointer is overwritten by the next
  // call on that thread; copy the spans if two sets are needed together.
  thread_local std::vector<int16_t> out;
  out.resize(static_cast<size_t>(rows) * 2);
  for (int r = 0; r < rows; ++r) {
    // Shifts into window coordinates and clips. A span [10, 20) seen from px = 12 with n = 16
    // becomes [0, 8), and a span wholly outside collapses to from == to.
    out[2 * r] = static_cast<int16_t>(std::clamp(spans[2 * (py + r)] - px, 0, n));
    out[2 * r + 1] = static_cast<int16_t>(std::clamp(spans[2 * (py + r) + 1] - px, 0, n));
  }
  return out.data();
}

// Blends one channel, with the arithmetic done in int so that it clamps and does not wrap. For dst
// = 200 and s = 100, Add gives 255, Subtract 0, ReverseSubtract 100, Min 100 and Max 200. The
// vector forms must match this case by case.
uint8_t ApplyOp(uint8_t dst, uint8_t s, BlendOp op) {
  switch (op) {
    case BlendOp::Add:
      return static_cast<uint8_t>(std::min(255, dst + s));
    case BlendOp::Subtract:
      return static_cast<uint8_t>(std::max(0, s - dst));
    case BlendOp::ReverseSubtract:
      return static_cast<uint8_t>(std::max(0, dst - s));
    case BlendOp::Min:
      return std::min(dst, s);
    case BlendOp::Max:
      return std::max(dst, s);
  }
  return dst;
}

namespace {

#if RUBOUT_AVX2_KERNELS
// ApplyOp on 32 channels at once; the saturating instructions supply the clamps to 0 and 255. Mind
// the operand order: Subtract is s − d and ReverseSubtract is d − s.
__attribute__((target("avx2"))) inline __m256i ApplyOpAvx2(__m256i d, __m256i s, BlendOp op) {
  switch (op) {
    case BlendOp::Add:
      return _mm256_adds_epu8(d, s);
    case BlendOp::Subtract:
      return _mm256_subs_epu8(s, d);
    case BlendOp::ReverseSubtract:
      return _mm256_subs_epu8(d, s);
    case BlendOp::Min:
      return _mm256_min_epu8(d, s);
    case BlendOp::Max:
      return _mm256_max_epu8(d, s);
  }
  return d;
}

// 16 strengths from 16 pairs of each row, in order, as bytes.
__attribute__((target("avx2"))) inline __m128i Strength16(const uint8_t* p0, const uint8_t* p1,
                                                          __m256i w0, __m256i w1) {
  // maddubs takes the strengths as unsigned and the weights as signed bytes, which works because
  // no weight exceeds 64. As the four weights sum to 64, a + b is at most 255 · 64 = 16320 and
  // stays clear of the signed 16-bit limit.
  const __m256i a = _mm256_maddubs_epi16(_mm256_loadu_si256((const __m256i*)p0), w0);
  const __m256i b = _mm256_maddubs_epi16(_mm256_loadu_si256((const __m256i*)p1), w1);
  // (v + 32) >> 6 in one step: mulhrs(v, 512) = round(v · 512 / 32768).
  const __m256i v = _mm256_mulhrs_epi16(_mm256_add_epi16(a, b), _mm256_set1_epi16(512));
  // The pack works within each 128-bit half, which leaves the first eight results in quarter 0 and
  // the last eight in quarter 2. The permute with 0x08 brings those two quarters together in the
  // low half.
  const __m256i packed = _mm256_packus_epi16(v, v);
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}
#endif

}  // namespace

namespace {

// Blends the four taps for column i, with 32 added to round to nearest. Taps 100, 200 above and 0,
// 40 below with weights 30, 18, 10, 6 give 6840, and (6840 + 32) >> 6 = 107.
inline uint8_t TapStrength(const uint8_t* p0, const uint8_t* p1, int i, const uint8_t w[4]) {
  const uint32_t v =
      p0[2 * i] * w[0] + p0[2 * i + 1] * w[1] + p1[2 * i] * w[2] + p1[2 * i + 1] * w[3];
  return static_cast<uint8_t>((v + 32) >> 6);
}

// The plain form, which also finishes the columns the vector forms leave over; from is the first
// column to do. Output row r blends pair rows r and r + 1, so rows + 1 rows of pairs must be
// readable.
void AccumulateRectScalar(uint8_t* acc, int accStride, const uint8_t* pairs, int pairStride, int n,
                          int rows, const uint8_t w[4], int from = 0) {
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* p0 = pairs + static_cast<ptrdiff_t>(r) * pairStride;
    for (int i = from; i < n; ++i)
      a[i] = static_cast<uint8_t>(std::min(255, a[i] + TapStrength(p0, p0 + pairStride, i, w)));
  }
}

#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void AccumulateRectAvx2(uint8_t* acc, int accStride,
                                                        const uint8_t* pairs, int pairStride, int n,
                                                        int rows, const uint8_t w[4]) {
  // Puts the left weight in the low byte and the right one in the high byte of every 16-bit lane,
  // matching the order within a pair. Swapping them would mirror the horizontal offset.
  const __m256i w0 = _mm256_set1_epi16(static_cast<int16_t>(w[0] | (w[1] << 8)));
  const __m256i w1 = _mm256_set1_epi16(static_cast<int16_t>(w[2] | (w[3] << 8)));
  // Columns covered by whole 16-byte steps: n = 37 gives 32. The remaining five are done for all
  // rows by one scalar call after the loop, so nothing past column n is written.
  const int vectorEnd = n & ~15;
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* p0 = pairs + static_cast<ptrdiff_t>(r) * pairStride;
    for (int i = 0; i < vectorEnd; i += 16) {
      __m128i* d = reinterpret_cast<__m128i*>(a + i);
      _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d),
                                        Strength16(p0 + 2 * i, p0 + pairStride + 2 * i, w0, w1)));
    }
  }
  if (vectorEnd < n) AccumulateRectScalar(acc, accStride, pairs, pairStride, n, rows, w, vectorEnd);
}

__attribute__((target("avx2"))) void AddBytesRectAvx2(uint8_t* acc, int accStride,
                                                      const uint8_t* src, int srcStride, int n,
                                                      int rows) {
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* b = src + static_cast<ptrdiff_t>(r) * srcStride;
    int i = 0;
    // Full steps of 32, at most one of 16, then single bytes: n = 53 goes as 32 + 16 + 5. Neither
    // buffer is touched past n, unlike in AddBytesRowPairAvx2.
    for (; i + 32 <= n; i += 32) {
      __m256i* d = reinterpret_cast<__m256i*>(a + i);
      _mm256_storeu_si256(
          d, _mm256_adds_epu8(_mm256_loadu_si256(d), _mm256_loadu_si256((const __m256i*)(b + i))));
    }
    if (i + 16 <= n) {
      __m128i* d = reinterpret_cast<__m128i*>(a + i);
      _mm_storeu_si128(d,
                       _mm_adds_epu8(_mm_loadu_si128(d), _mm_loadu_si128((const __m128i*)(b + i))));
      i += 16;
    }
    for (; i < n; ++i)
      a[i] = static_cast<uint8_t>(std::min(255, a[i] + b[i]));
  }
}

// Adds v, saturating, to the 32 bytes at d.
__attribute__((target("avx2"))) inline void AddTo32(uint8_t* d, const __m256i& v) {
  __m256i* p = reinterpret_cast<__m256i*>(d);
  _mm256_storeu_si256(p, _mm256_adds_epu8(_mm256_loadu_si256(p), v));
}
__attribute__((target("avx2"))) inline __m256i Load32(const uint8_t* src) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
}

// Both dabs of a pair on one accumulator row: the row is read and written once. b starts bx
// (0 or 1) bytes right of a; with bx = 1 its first vector starts one byte early, on a byte that
// is masked off, and its last byte is added on its own.
__attribute__((target("avx2"))) void AddBytesRowPairAvx2(uint8_t* acc, const uint8_t* a,
                                                         const uint8_t* b, int n, int bx) {
  // Both branches work in whole 32-byte steps and expect n to be a multiple of 32; any other n
  // would read and write up to the next multiple. Adding a and b together before the accumulator
  // gives the same result as two saturating adds, since no term is negative.
  if (bx == 0) {
    for (int i = 0; i < n; i += 32)
      AddTo32(acc + i, _mm256_adds_epu8(Load32(a + i), Load32(b + i)));
    return;
  }
  // With bx = 1, b[0] belongs on acc[1], so loading from b - 1 lines the bytes up. The byte at
  // b[-1] must therefore be readable, and this mask keeps its value out of acc[0].
  const __m256i notFirst = _mm256_insert_epi8(_mm256_set1_epi8(-1), 0, 0);
  AddTo32(acc, _mm256_adds_epu8(Load32(a), _mm256_and_si256(Load32(b - 1), notFirst)));
  for (int i = 32; i < n; i += 32)
    AddTo32(acc + i, _mm256_adds_epu8(Load32(a + i), Load32(b + i - 1)));
  // The shifted vectors stop one byte short of b's end. With n = 32 the last one puts b[30] on
  // acc[31], which leaves b[31] for acc[32], one past the width of a.
  acc[n] = static_cast<uint8_t>(std::min(255, acc[n] + b[n - 1]));
}

__attribute__((target("avx2"))) void AddBytesRectPairAvx2(uint8_t* acc, int accStride,
                                                          const uint8_t* a, const uint8_t* b,
                                                          int srcStride, int n, int rowsA, int bx,
                                                          int by, int rowsB) {
  // Row 0 is the top of a, and by may be negative, so acc must have rows above it. With 10 rows
  // each and by = -3, rows -3 to -1 take b alone, 0 to 6 both, and 7 to 9 a alone.
  const int top = std::min(0, by), bottom = std::max(rowsA, by + rowsB);
  for (int r = top; r < bottom; ++r) {
    uint8_t* row = acc + static_cast<ptrdiff_t>(r) * accStride;
    const bool inA = r >= 0 && r < rowsA, inB = r >= by && r < by + rowsB;
    const uint8_t* ra = inA ? a + static_cast<ptrdiff_t>(r) * srcStride : nullptr;
    const uint8_t* rb = inB ? b + static_cast<ptrdiff_t>(r - by) * srcStride : nullptr;
    if (inA && inB)
      AddBytesRowPairAvx2(row, ra, rb, n, bx);
    else if (inA)
      AddBytesRectAvx2(row, accStride, ra, srcStride, n, 1);
    else if (inB)  // (rows between two dabs far apart get neither)
      AddBytesRectAvx2(row + bx, accStride, rb, srcStride, n, 1);
  }
}
#endif

// ---- SSE2 (every x86-64 CPU; WebAssembly's 128-bit SIMD in the browser) ----

// 8 strengths (as 16-bit lanes) from 8 pairs of each of two rows: pmaddwd of the widened pairs
// by (w0, w1) and (w2, w3), then (v + 32) >> 6.
inline __m128i Strength8Sse2(const uint8_t* p0, const uint8_t* p1, __m128i w01, __m128i w23) {
  // SSE2 has no multiply of unsigned by signed bytes, so the strengths are widened to 16 bits by
  // interleaving with zero before the multiply-add.
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1));
  // Each 32-bit lane of the sum is one finished strength in 64ths: the upper pair times (w0, w1)
  // plus the lower pair times (w2, w3). lo holds the first four columns and hi the next four.
  const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(a, zero), w01),
                                   _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), w23));
  const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(a, zero), w01),
                                   _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), w23));
  const __m128i v = _mm_packs_epi32(lo, hi);  // at most 255 · 64: fits
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_set1_epi16(32)), 6);
}

void AccumulateRectSse2(uint8_t* acc, int accStride, const uint8_t* pairs, int pairStride, int n,
                        int rows, const uint8_t w[4]) {
  // Here the two weights sit in 16-bit halves of a 32-bit lane, to match the widened pairs, and
  // not in bytes as in the AVX2 form.
  const __m128i w01 = _mm_set1_epi32(w[0] | (w[1] << 16));
  const __m128i w23 = _mm_set1_epi32(w[2] | (w[3] << 16));
  const int vectorEnd = n & ~15;
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* p0 = pairs + static_cast<ptrdiff_t>(r) * pairStride;
    const uint8_t* p1 = p0 + pairStride;
    for (int i = 0; i < vectorEnd; i += 16) {
      // Sixteen pairs take 32 bytes, so the second half starts 16 bytes further on. The pack keeps
      // column order in a 128-bit register, so no permute is needed.
      const __m128i s = _mm_packus_epi16(Strength8Sse2(p0 + 2 * i, p1 + 2 * i, w01, w23),
                                         Strength8Sse2(p0 + 2 * i + 16, p1 + 2 * i + 16, w01, w23));
      __m128i* d = reinterpret_cast<__m128i*>(a + i);
      _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), s));
    }
  }
  if (vectorEnd < n) AccumulateRectScalar(acc, accStride, pairs, pairStride, n, rows, w, vectorEnd);
}

void AddBytesRectSse2(uint8_t* acc, int accStride, const uint8_t* src, int srcStride, int n,
                      int rows) {
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* b = src + static_cast<ptrdiff_t>(r) * srcStride;
    int i = 0;
    // Steps of 16 and then single bytes, so exactly n bytes per row are written.
    for (; i + 16 <= n; i += 16) {
      __m128i* d = reinterpret_cast<__m128i*>(a + i);
      _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
    }
    for (; i < n; ++i)
      a[i] = static_cast<uint8_t>(std::min(255, a[i] + b[i]));
  }
}

// Add, ReverseSubtract and Max leave a texel as it was where nothing was summed, so those pixels
// may be skipped; Subtract and Min change it even then (s − dst, min(dst, s) with s = 0).
constexpr bool ZeroLeavesTexel(BlendOp op) {
  return op == BlendOp::Add || op == BlendOp::ReverseSubtract || op == BlendOp::Max;
}

// The pixels [from, to) of row r that ApplyAccumulated works on: the row's span where given,
// widened over zeros (which leave those pixels as they are) to whole 16-pixel steps where the
// rectangle has room, so most rows have no tail.
inline void RowSpan(const int16_t* spans, int r, int n, int& from, int& to) {
  from = 0, to = n;
  if (spans == nullptr) return;
  // Clamping from first and then to against it keeps the length from going negative, even where
  // the given span reaches past the rectangle.
  from = std::clamp<int>(spans[2 * r], 0, n);
  to = std::clamp<int>(spans[2 * r + 1], from, n);
  // Rounds the width up to a multiple of 16. Span [20, 37) in n = 64 needs 32 pixels and grows
  // leftwards to [5, 37); span [2, 10) can't grow that far left and becomes [0, 16). An empty span
  // stays empty.
  const int whole = (to - from + 15) & ~15;
  // If the rounded width does not fit in the row, the exact span is kept and the caller handles
  // the leftover pixels as a tail.
  if (whole > n) return;
  from = std::max(0, to - whole);
  to = from + whole;
}

void ApplyAccumulatedScalar(Color32* dst, int dstStride, const uint8_t* acc, int accStride, int n,
                            int rows, BlendOp op, const int16_t* spans) {
  const bool skipZero = ZeroLeavesTexel(op);
  for (int r = 0; r < rows; ++r) {
    Color32* d = dst + static_cast<ptrdiff_t>(r) * dstStride;
    const uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    int from, to;
    RowSpan(spans, r, n, from, to);
    for (int i = from; i < to; ++i) {
      // Skipping is just a shortcut: for these ops a zero would write the texel back unchanged.
      if (skipZero && a[i] == 0) continue;
      d[i] = {ApplyOp(d[i].r, a[i], op), ApplyOp(d[i].g, a[i], op), ApplyOp(d[i].b, a[i], op),
              ApplyOp(d[i].a, a[i], op)};
    }
  }
}

// Bytes 16 − k … 15 of a 16-byte load kept, the first 16 − k zeroed: loaded from here at k.
alignas(16) constexpr uint8_t kLastBytes[32] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
// k runs from 0 to 16. For k = 5 the load covers table bytes 5 to 20, which is eleven zeros
// followed by five 255s.
inline __m128i LastBytesMask(int k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastBytes + k));
}

// Must stay in step with ApplyOp and ApplyOpAvx2, or the picture would depend on the instruction
// set in use.
inline __m128i ApplyOpSse2(__m128i d, __m128i s, BlendOp op) {
  switch (op) {
    case BlendOp::Add:
      return _mm_adds_epu8(d, s);
    case BlendOp::Subtract:
      return _mm_subs_epu8(s, d);
    case BlendOp::ReverseSubtract:
      return _mm_subs_epu8(d, s);
    case BlendOp::Min:
      return _mm_min_epu8(d, s);
    case BlendOp::Max:
      return _mm_max_epu8(d, s);
  }
  return d;
}

// 16 pixels: op(dst, s) on every channel, s spread from 16 bytes by unpacking with itself.
template <BlendOp Op>
inline void Apply16Sse2(Color32* row, __m128i s) {
  // Two rounds of unpacking repeat each byte four times, once per channel: bytes 1, 2 become 1, 1,
  // 2, 2 and then 1, 1, 1, 1, 2, 2, 2, 2. The four results cover pixels 0–3, 4–7, 8–11 and 12–15.
  const __m128i lo = _mm_unpacklo_epi8(s, s), hi = _mm_unpackhi_epi8(s, s);
  const __m128i spread[4] = {_mm_unpacklo_epi16(lo, lo), _mm_unpackhi_epi16(lo, lo),
                             _mm_unpacklo_epi16(hi, hi), _mm_unpackhi_epi16(hi, hi)};
  __m128i* d = reinterpret_cast<__m128i*>(row);
  for (int k = 0; k < 4; ++k)
    _mm_storeu_si128(d + k, ApplyOpSse2(_mm_loadu_si128(d + k), spread[k], Op));
}

// The last pixels of a row that is not a multiple of 16 wide. Where a zero leaves a texel alone
// and the row has 16 pixels, one more vector step over its last 16 with the strengths already
// applied zeroed (a dab is 16k + 1 wide at a sub-texel offset: no copy per row); otherwise the
// same step on a copy.
template <BlendOp Op>
inline void ApplyTailSse2(Color32* row, const uint8_t* a, int n, int vectorEnd) {
  const int tail = n - vectorEnd;
  // With n = 21 and vectorEnd = 16 the tail is 5, and the step covers pixels 5 to 20. The mask
  // zeroes the strengths of 5 to 15, which the main loop handles, so no pixel gets its strength
  // twice.
  if (ZeroLeavesTexel(Op) && n >= 16) {
    Apply16Sse2<Op>(row + n - 16,
                    _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n - 16)),
                                  LastBytesMask(tail)));
    return;
  }
  // Short rows and the ops that change a texel on zero take this way. The padding pixels are
  // blended as well, but just tail pixels are copied back, so nothing past the row is touched.
  alignas(16) uint8_t s[16] = {};
  Color32 pixels[16] = {};
  std::memcpy(s, a + vectorEnd, static_cast<size_t>(tail));
  std::memcpy(pixels, row + vectorEnd, sizeof(Color32) * static_cast<size_t>(tail));
  Apply16Sse2<Op>(pixels, _mm_load_si128(reinterpret_cast<const __m128i*>(s)));
  std::memcpy(row + vectorEnd, pixels, sizeof(Color32) * static_cast<size_t>(tail));
}

// Op is a template argument, so the switch in ApplyOpSse2 is decided at compile time and not per
// vector.
template <BlendOp Op>
void ApplyAccumulatedSse2(Color32* dst, int dstStride, const uint8_t* acc, int accStride, int width,
                          int rows, const int16_t* spans) {
  for (int r = 0; r < rows; ++r) {
    int from, to;
    RowSpan(spans, r, width, from, to);
    // Both pointers move to the start of the span, so n, vectorEnd and the tail below are relative
    // to from and not to the rectangle.
    Color32* row = dst + static_cast<ptrdiff_t>(r) * dstStride + from;
    const uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride + from;
    const int n = to - from, vectorEnd = n & ~15;
    // The tail first, as in the AVX2 version.
    if (vectorEnd < n) ApplyTailSse2<Op>(row, a, n, vectorEnd);
    for (int i = 0; i < vectorEnd; i += 16)
      Apply16Sse2<Op>(row + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
  }
}

#if RUBOUT_AVX2_KERNELS
// 16 pixels: op(dst, s) on every channel, s spread from 16 bytes.
template <BlendOp Op>
__attribute__((target("avx2"))) inline void Apply16(Color32* row, __m128i s) {
  // Shuffle indices that repeat bytes 0–3 four times in the low half and 4–7 in the high half.
  // Adding 8 to them selects bytes 8–15 for the second group of eight pixels.
  const __m256i spread0 = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,
                                           4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  const __m256i spread1 = _mm256_add_epi8(spread0, _mm256_set1_epi8(8));
  // The byte shuffle can't reach across the 128-bit halves, so each half needs its own copy of all
  // 16 strengths.
  const __m256i sb = _mm256_broadcastsi128_si256(s);
  __m256i* d = reinterpret_cast<__m256i*>(row);
  _mm256_storeu_si256(d, ApplyOpAvx2(_mm256_loadu_si256(d), _mm256_shuffle_epi8(sb, spread0), Op));
  _mm256_storeu_si256(d + 1,
                      ApplyOpAvx2(_mm256_loadu_si256(d + 1), _mm256_shuffle_epi8(sb, spread1), Op));
}

template <BlendOp Op>
__attribute__((target("avx2"))) void ApplyAccumulatedAvx2(Color32* dst, int dstStride,
                                                          const uint8_t* acc, int accStride,
                                                          int width, int rows,
                                                          const int16_t* spans) {
  for (int r = 0; r < rows; ++r) {
    int from, to;
    RowSpan(spans, r, width, from, to);
    Color32* row = dst + static_cast<ptrdiff_t>(r) * dstStride + from;
    const uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride + from;
    const int n = to - from, vectorEnd = n & ~15, tail = n - vectorEnd;
    // The overlapping last step (see ApplyTailSse2) goes first: run after the others it would
    // load bytes the step before has just stored at another offset, which stalls.
    const bool overlap = tail != 0 && ZeroLeavesTexel(Op) && n >= 16;
    if (overlap)
      Apply16<Op>(row + n - 16,
                  _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n - 16)),
                                LastBytesMask(tail)));
    for (int i = 0; i < vectorEnd; i += 16) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      // (no test for all-zero blocks: the branch costs more than adding zeros)
      Apply16<Op>(row + i, s);
    }
    // What remains is a tail for Subtract or Min, or a row of fewer than 16 pixels. It is blended
    // in a zero-padded copy, because the full-width step would write past the row.
    if (tail == 0 || overlap) continue;
    alignas(16) uint8_t s[16] = {};
    Color32 pixels[16] = {};
    std::memcpy(s, a + vectorEnd, static_cast<size_t>(tail));
    std::memcpy(pixels, row + vectorEnd, sizeof(Color32) * static_cast<size_t>(tail));
    Apply16<Op>(pixels, _mm_load_si128(reinterpret_cast<const __m128i*>(s)));
    std::memcpy(row + vectorEnd, pixels, sizeof(Color32) * static_cast<size_t>(tail));
  }
}
#endif

}  // namespace

namespace {
void AddBytesRectScalar(uint8_t* acc, int accStride, const uint8_t* src, int srcStride, int n,
                        int rows) {
  for (int r = 0; r < rows; ++r) {
    uint8_t* a = acc + static_cast<ptrdiff_t>(r) * accStride;
    const uint8_t* b = src + static_cast<ptrdiff_t>(r) * srcStride;
    for (int i = 0; i < n; ++i)
      a[i] = static_cast<uint8_t>(std::min(255, a[i] + b[i]));
  }
}

// Expects a vector setting; ApplyAccumulated sends Scalar elsewhere before coming here. Without
// the AVX2 kernels compiled in, the SSE2 form takes every call.
template <BlendOp Op>
void ApplyAccumulatedVector(Color32* dst, int dstStride, const uint8_t* acc, int accStride, int n,
                            int rows, const int16_t* spans) {
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2()) return ApplyAccumulatedAvx2<Op>(dst, dstStride, acc, accStride, n, rows, spans);
#endif
  ApplyAccumulatedSse2<Op>(dst, dstStride, acc, accStride, n, rows, spans);
}
}  // namespace

void AddBytesRect(uint8_t* acc, int accStride, const uint8_t* src, int srcStride, int n, int rows) {
  // Where the AVX2 kernels are compiled out, the Avx2 case has no statement of its own and falls
  // through to Sse2. Scalar breaks out to the call below the switch. The other dispatchers follow
  // the same pattern, so keep the case order.
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return AddBytesRectAvx2(acc, accStride, src, srcStride, n, rows);
#endif
    case InstructionSet::Sse2:
      return AddBytesRectSse2(acc, accStride, src, srcStride, n, rows);
    case InstructionSet::Scalar:
      break;
  }
  AddBytesRectScalar(acc, accStride, src, srcStride, n, rows);
}

void AddBytesRectPair(uint8_t* acc, int accStride, const uint8_t* a, const uint8_t* b,
                      int srcStride, int n, int rowsA, int bx, int by, int rowsB) {
#if RUBOUT_AVX2_KERNELS
  if (UsingAvx2())
    return AddBytesRectPairAvx2(acc, accStride, a, b, srcStride, n, rowsA, bx, by, rowsB);
#endif
  // Two separate passes give the same bytes as the combined row loop, since saturating sums of
  // non-negative values don't depend on order. by and bx move the second dab down and right of the
  // first, and by may be negative.
  AddBytesRect(acc, accStride, a, srcStride, n, rowsA);
  AddBytesRect(acc + static_cast<ptrdiff_t>(by) * accStride + bx, accStride, b, srcStride, n,
               rowsB);
}

// Adds the weighted blend of n pairs per row to acc. The weights must sum to at most 64 to keep
// the result within a byte, and the three forms round alike, so the choice of instructions does
// not alter the sums.
void AccumulateRect(uint8_t* acc, int accStride, const uint8_t* pairs, int pairStride, int n,
                    int rows, const uint8_t w[4]) {
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return AccumulateRectAvx2(acc, accStride, pairs, pairStride, n, rows, w);
#endif
    case InstructionSet::Sse2:
      return AccumulateRectSse2(acc, accStride, pairs, pairStride, n, rows, w);
    case InstructionSet::Scalar:
      break;
  }
  AccumulateRectScalar(acc, accStride, pairs, pairStride, n, rows, w);
}

void ApplyAccumulated(Color32* dst, int dstStride, const uint8_t* acc, int accStride, int n,
                      int rows, BlendOp op, const int16_t* spans) {
  // Without this, Subtract and Min would miss the pixels outside the spans, and RowSpan's widening
  // over zeros would no longer be harmless.
  if (!ZeroLeavesTexel(op)) spans = nullptr;  // a zero changes the texel: every pixel is applied
  if (UsingInstructions() == InstructionSet::Scalar)
    return ApplyAccumulatedScalar(dst, dstStride, acc, accStride, n, rows, op, spans);
  // Turns the run-time op into a template argument once per rectangle, so the pixel loops carry no
  // choice of op.
  switch (op) {
    case BlendOp::Add:
      return ApplyAccumulatedVector<BlendOp::Add>(dst, dstStride, acc, accStride, n, rows, spans);
    case BlendOp::ReverseSubtract:
      return ApplyAccumulatedVector<BlendOp::ReverseSubtract>(dst, dstStride, acc, accStride, n,
                                                              rows, spans);
    case BlendOp::Subtract:
      return ApplyAccumulatedVector<BlendOp::Subtract>(dst, dstStride, acc, accStride, n, rows,
                                                       spans);
    case BlendOp::Min:
      return ApplyAccumulatedVector<BlendOp::Min>(dst, dstStride, acc, accStride, n, rows, spans);
    case BlendOp::Max:
      return ApplyAccumulatedVector<BlendOp::Max>(dst, dstStride, acc, accStride, n, rows, spans);
  }
}

// Also finishes the tails of the vector forms; n = 0 gives 0.
uint64_t SumRedScalar(const Color32* texels, size_t n) {
  uint64_t sum = 0;
  for (size_t i = 0; i < n; ++i)
    sum += texels[i].r;
  return sum;
}

namespace {
#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) uint64_t SumRedAvx2(const Color32* texels, size_t n) {
  // Red is the lowest byte of a texel loaded as a 32-bit lane, so this mask drops green, blue and
  // alpha before summing.
  const __m256i red = _mm256_set1_epi32(0xFF);
  const __m256i zero = _mm256_setzero_si256();
  // Four running sums, so that an addition need not wait for the result of the one just before it.
  __m256i acc0 = zero, acc1 = zero, acc2 = zero, acc3 = zero;
  const auto* p = reinterpret_cast<const __m256i*>(texels);
  size_t i = 0;
  for (; i + 32 <= n; i += 32, p += 4) {
    // The sum of absolute differences against zero adds up the eight bytes of each 64-bit lane.
    // After masking these hold two reds, at most 510 per step, so the 64-bit totals have ample
    // room.
    acc0 =
        _mm256_add_epi64(acc0, _mm256_sad_epu8(_mm256_and_si256(_mm256_loadu_si256(p), red), zero));
    acc1 = _mm256_add_epi64(
        acc1, _mm256_sad_epu8(_mm256_and_si256(_mm256_loadu_si256(p + 1), red), zero));
    acc2 = _mm256_add_epi64(
        acc2, _mm256_sad_epu8(_mm256_and_si256(_mm256_loadu_si256(p + 2), red), zero));
    acc3 = _mm256_add_epi64(
        acc3, _mm256_sad_epu8(_mm256_and_si256(_mm256_loadu_si256(p + 3), red), zero));
  }
  const __m256i acc = _mm256_add_epi64(_mm256_add_epi64(acc0, acc1), _mm256_add_epi64(acc2, acc3));
  alignas(32) uint64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), acc);
  // Up to 31 texels are left after the steps of 32, and the scalar loop adds them.
  return lanes[0] + lanes[1] + lanes[2] + lanes[3] + SumRedScalar(texels + i, n - i);
}
#endif
}  // namespace

namespace {
// The same masked byte sum on two registers of four texels; up to seven texels go to the scalar
// loop.
uint64_t SumRedSse2(const Color32* texels, size_t n) {
  const __m128i red = _mm_set1_epi32(0xFF);
  const __m128i zero = _mm_setzero_si128();
  __m128i acc0 = zero, acc1 = zero;
  const auto* p = reinterpret_cast<const __m128i*>(texels);
  size_t i = 0;
  for (; i + 8 <= n; i += 8, p += 2) {
    acc0 = _mm_add_epi64(acc0, _mm_sad_epu8(_mm_and_si128(_mm_loadu_si128(p), red), zero));
    acc1 = _mm_add_epi64(acc1, _mm_sad_epu8(_mm_and_si128(_mm_loadu_si128(p + 1), red), zero));
  }
  alignas(16) uint64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), _mm_add_epi64(acc0, acc1));
  return lanes[0] + lanes[1] + SumRedScalar(texels + i, n - i);
}
}  // namespace

uint64_t SumRed(const Color32* texels, size_t n) {
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return SumRedAvx2(texels, n);
#endif
    case InstructionSet::Sse2:
      return SumRedSse2(texels, n);
    case InstructionSet::Scalar:
      break;
  }
  return SumRedScalar(texels, n);
}

// Totals mask red, and counts texels, where the source alpha is strictly above the threshold.
// Threshold 0 takes any texel that is not fully transparent and 255 takes none. sum and count are
// overwritten, not added to, so they need no initial value.
void SumRedCutOffScalar(const Color32* mask, const Color32* source, size_t n, uint8_t threshold,
                        uint64_t& sum, uint64_t& count) {
  uint64_t s = 0, c = 0;
  for (size_t i = 0; i < n; ++i) {
    if (source[i].a > threshold) {
      s += mask[i].r;
      ++c;
    }
  }
  sum = s;
  count = c;
}

namespace {
#if RUBOUT_AVX2_KERNELS
__attribute__((target("avx2"))) void SumRedCutOffAvx2(const Color32* mask, const Color32* source,
                                                      size_t n, uint8_t threshold, uint64_t& sum,
                                                      uint64_t& count) {
  const __m256i red = _mm256_set1_epi32(0xFF);
  const __m256i thr = _mm256_set1_epi32(threshold);
  const __m256i zero = _mm256_setzero_si256();
  __m256i accS0 = zero, accS1 = zero, accC0 = zero, accC1 = zero;
  const auto* m = reinterpret_cast<const __m256i*>(mask);
  const auto* s = reinterpret_cast<const __m256i*>(source);
  size_t i = 0;
  for (; i + 16 <= n; i += 16, m += 2, s += 2) {
    // Shifting right by 24 leaves alpha as a number from 0 to 255. It can't be negative, so the
    // signed comparison, the kind AVX2 offers, gives the right answer.
    const __m256i sel0 = _mm256_cmpgt_epi32(_mm256_srli_epi32(_mm256_loadu_si256(s), 24), thr);
    const __m256i sel1 = _mm256_cmpgt_epi32(_mm256_srli_epi32(_mm256_loadu_si256(s + 1), 24), thr);
    // A selected lane is all ones, so combining it with the red mask keeps the red byte where the
    // texel counts and gives zero elsewhere.
    const __m256i r0 = _mm256_and_si256(_mm256_loadu_si256(m), _mm256_and_si256(sel0, red));
    const __m256i r1 = _mm256_and_si256(_mm256_loadu_si256(m + 1), _mm256_and_si256(sel1, red));
    accS0 = _mm256_add_epi64(accS0, _mm256_sad_epu8(r0, zero));
    accS1 = _mm256_add_epi64(accS1, _mm256_sad_epu8(r1, zero));
    // A selected lane reads as −1, so subtracting it adds one to that lane's count.
    accC0 = _mm256_sub_epi32(accC0, sel0);
    accC1 = _mm256_sub_epi32(accC1, sel1);
  }
  alignas(32) uint64_t sums[4];
  // Counts stay in 32-bit lanes, each taking one texel in eight, and are widened when added to the
  // 64-bit count below.
  alignas(32) uint32_t counts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums), _mm256_add_epi64(accS0, accS1));
  _mm256_store_si256(reinterpret_cast<__m256i*>(counts), _mm256_add_epi32(accC0, accC1));
  uint64_t tailSum = 0, tailCount = 0;
  // The scalar form overwrites its outputs, so the tail goes to its own variables and is added
  // afterwards.
  SumRedCutOffScalar(mask + i, source + i, n - i, threshold, tailSum, tailCount);
  sum = sums[0] + sums[1] + sums[2] + sums[3] + tailSum;
  count = tailCount;
  for (uint32_t c : counts)
    count += c;
}
#endif
}  // namespace

namespace {
void SumRedCutOffSse2(const Color32* mask, const Color32* source, size_t n, uint8_t threshold,
                      uint64_t& sum, uint64_t& count) {
  const __m128i red = _mm_set1_epi32(0xFF);
  const __m128i thr = _mm_set1_epi32(threshold);
  const __m128i zero = _mm_setzero_si128();
  __m128i accS = zero, accC = zero;
  const auto* m = reinterpret_cast<const __m128i*>(mask);
  const auto* s = reinterpret_cast<const __m128i*>(source);
  size_t i = 0;
  for (; i + 8 <= n; i += 8, m += 2, s += 2) {
    const __m128i sel0 = _mm_cmpgt_epi32(_mm_srli_epi32(_mm_loadu_si128(s), 24), thr);
    const __m128i sel1 = _mm_cmpgt_epi32(_mm_srli_epi32(_mm_loadu_si128(s + 1), 24), thr);
    const __m128i r0 = _mm_and_si128(_mm_loadu_si128(m), _mm_and_si128(sel0, red));
    const __m128i r1 = _mm_and_si128(_mm_loadu_si128(m + 1), _mm_and_si128(sel1, red));
    // Reds of the first four texels sit in byte 0 of their lanes; shifting the second four up by 8
    // bits puts them in byte 1, where nothing overlaps. One byte sum then covers all eight texels,
    // at most 1020 per 64-bit lane.
    accS = _mm_add_epi64(accS, _mm_sad_epu8(_mm_or_si128(r0, _mm_slli_epi32(r1, 8)), zero));
    // Both comparisons go into the same lanes, so a lane gains up to two per step.
    accC = _mm_sub_epi32(_mm_sub_epi32(accC, sel0), sel1);
  }
  alignas(16) uint64_t sums[2];
  alignas(16) uint32_t counts[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(sums), accS);
  _mm_store_si128(reinterpret_cast<__m128i*>(counts), accC);
  uint64_t tailSum = 0, tailCount = 0;
  SumRedCutOffScalar(mask + i, source + i, n - i, threshold, tailSum, tailCount);
  sum = sums[0] + sums[1] + tailSum;
  count = tailCount;
  for (uint32_t c : counts)
    count += c;
}
}  // namespace

void SumRedCutOff(const Color32* mask, const Color32* source, size_t n, uint8_t threshold,
                  uint64_t& sum, uint64_t& count) {
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return SumRedCutOffAvx2(mask, source, n, threshold, sum, count);
#endif
    case InstructionSet::Sse2:
      return SumRedCutOffSse2(mask, source, n, threshold, sum, count);
    case InstructionSet::Scalar:
      break;
  }
  SumRedCutOffScalar(mask, source, n, threshold, sum, count);
}

namespace {
// Source-over with a as effective alpha, on colours not yet multiplied by it. Red 200 over 100 at
// a = 128 is (25600 + 12700) / 255, about 150. The alpha channel uses a as its source value as
// well: over alpha 255 it gives (16384 + 32385) / 255, about 191.
inline Color32 OverTexel(Color32 d, Color32 s, uint32_t a) {
  const uint32_t ia = 255 - a;
  return {static_cast<uint8_t>(Div255(s.r * a + d.r * ia)),
          static_cast<uint8_t>(Div255(s.g * a + d.g * ia)),
          static_cast<uint8_t>(Div255(s.b * a + d.b * ia)),
          static_cast<uint8_t>(Div255(a * a + d.a * ia))};
}
}  // namespace

void OverRowScalar(Color32* dst, const Color32* src, int n) {
  for (int i = 0; i < n; ++i) {
    const Color32 s = src[i];
    // Both shortcuts agree with the formula: at 255 the destination has weight zero and the source
    // is copied, and at 0 the destination keeps full weight.
    if (s.a == 255) {
      dst[i] = s;
    } else if (s.a != 0) {
      dst[i] = OverTexel(dst[i], s, s.a);
    }
  }
}

void OverMaskedRowScalar(Color32* dst, const Color32* src, const Color32* mask, int n) {
  for (int i = 0; i < n; ++i) {
    // Mask red hides the source: 0 leaves its alpha alone and 255 removes it. Alpha 200 under mask
    // red 51 gives 200 · 204 / 255 = 160. The result is 255 just for an opaque source under an
    // empty mask, where copying the texel is exact.
    const uint32_t a = Div255(src[i].a * (255u - mask[i].r));
    if (a == 255) {
      dst[i] = src[i];
    } else if (a != 0) {
      dst[i] = OverTexel(dst[i], src[i], a);
    }
  }
}

namespace {

// ---- SSE2 source-over: two texels per register after widening to 16 bits ----

// (s · a + d · (255 − a)) / 255 rounded on 16-bit lanes, the source's alpha lanes (3 and 7)
// replaced by the effective alpha first.
inline __m128i OverHalfSse2(__m128i s16, __m128i d16, __m128i a16) {
  // The arguments run from lane 7 down to lane 0, so the set lanes are 7 and 3. SSE2 has no blend
  // instruction, hence the and-not, and, or that swaps in the effective alpha.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  s16 = _mm_or_si128(_mm_andnot_si128(alphaLanes, s16), _mm_and_si128(alphaLanes, a16));
  // The two weights sum to 255, so the total is at most 65025. It still fits in an unsigned 16-bit
  // lane after 128 and the shifted copy are added, reaching 65407 at most, which is why the shifts
  // must be logical ones.
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, a16),
                            _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a16)));
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  // Divides by 255 without a division: for 38300 the lane holds 38428 after the 128, and (38428 +
  // 150) >> 8 = 150.
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// x · y / 255 rounded, on 16-bit lanes.
inline __m128i Scale255Sse2(__m128i x, __m128i y) {
  // The same rounding division for one product: 200 · 204 = 40800 becomes 40928, and (40928 + 159)
  // >> 8 = 160.
  const __m128i p = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_epi16(p, 8)), 8);
}

// Lane 3 (alpha) of each texel of two widened texels, spread over its four lanes.
inline __m128i SpreadAlpha(__m128i x16) {
  // The low shuffle handles the first texel and the high one the second; 0xFF names lane 3 four
  // times.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, 0xFF), 0xFF);
}
// Lane 0 (red) likewise.
inline __m128i SpreadRed(__m128i x16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, 0x00), 0x00);
}

// Takes the result of a comparison and is true when all 16 bytes are set, meaning that all four
// texels matched.
inline bool AllSet(__m128i eq) {
  return _mm_movemask_epi8(eq) == 0xFFFF;
}

void OverRowSse2(Color32* dst, const Color32* src, int n) {
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i as = _mm_and_si128(s, alphaBits);
    // Leaving the block early saves reading and writing dst. One texel with some alpha sends the
    // whole block on.
    if (AllSet(_mm_cmpeq_epi32(as, zero))) continue;  // all transparent
    if (AllSet(_mm_cmpeq_epi32(as, alphaBits))) {
      _mm_storeu_si128(d, s);  // all opaque
      continue;
    }
    // A mixed block goes through the formula whole. Texels with alpha 0 or 255 in it still come
    // out exact, as the rounding returns the untouched destination or source value.
    const __m128i dv = _mm_loadu_si128(d);
    const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    const __m128i lo = OverHalfSse2(slo, _mm_unpacklo_epi8(dv, zero), SpreadAlpha(slo));
    const __m128i hi = OverHalfSse2(shi, _mm_unpackhi_epi8(dv, zero), SpreadAlpha(shi));
    _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
  }
  if (i < n) OverRowScalar(dst + i, src + i, n - i);
}

void OverMaskedRowSse2(Color32* dst, const Color32* src, const Color32* mask, int n) {
  const __m128i redBits = _mm_set1_epi32(0xFF);
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    const __m128i mr = _mm_and_si128(m, redBits);
    // The mask is tested before the source is loaded, since a fully hidden block leaves dst as it
    // is whatever the source holds.
    if (AllSet(_mm_cmpeq_epi32(mr, redBits))) continue;  // all hidden
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i alo = SpreadAlpha(slo), ahi = SpreadAlpha(shi);
    // Where the mask is empty in all four texels the source alpha already is the effective one;
    // scaling by 255 / 255 would just reproduce it.
    if (!AllSet(_mm_cmpeq_epi32(mr, zero))) {  // something scratched here
      alo = Scale255Sse2(alo, _mm_sub_epi16(c255, SpreadRed(_mm_unpacklo_epi8(m, zero))));
      ahi = Scale255Sse2(ahi, _mm_sub_epi16(c255, SpreadRed(_mm_unpackhi_epi8(m, zero))));
    }
    const __m128i dv = _mm_loadu_si128(d);
    _mm_storeu_si128(d, _mm_packus_epi16(OverHalfSse2(slo, _mm_unpacklo_epi8(dv, zero), alo),
                                         OverHalfSse2(shi, _mm_unpackhi_epi8(dv, zero), ahi)));
  }
  if (i < n) OverMaskedRowScalar(dst + i, src + i, mask + i, n - i);
}

#if RUBOUT_AVX2_KERNELS
// Source-over of 16-bit channels: (s · a + d · (255 − a)) / 255 rounded, the source's alpha
// lanes (3 and 7 of each 128-bit half) replaced by the effective alpha.
__attribute__((target("avx2"))) inline __m256i OverHalf(__m256i s16, __m256i d16, __m256i a16) {
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i c128 = _mm256_set1_epi16(128);
  // 0x88 sets bits 3 and 7 and applies to both 128-bit halves, so the four alpha lanes take the
  // effective alpha and the colours stay.
  s16 = _mm256_blend_epi16(s16, a16, 0x88);
  __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(s16, a16),
                               _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a16)));
  x = _mm256_add_epi16(x, c128);
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// x · y / 255 rounded, on 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Scale255(__m256i x, __m256i y) {
  const __m256i p = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(p, _mm256_srli_epi16(p, 8)), 8);
}

// Blends 8 texels given their (per-channel broadcast) effective alpha; the alpha channel of the
// source is replaced by that alpha, as the fragment would output it.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i d, __m256i s, __m256i a) {
  // Unpacking and packing both work within the 128-bit halves, so the texels return to their
  // places without a permute. All three inputs must be unpacked alike to keep the channels
  // matched.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = OverHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                              _mm256_unpacklo_epi8(a, zero));
  const __m256i hi = OverHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                              _mm256_unpackhi_epi8(a, zero));
  return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) void OverRowAvx2(Color32* dst, const Color32* src, int n) {
  // Indices 3, 7, 11 and 15 are the alpha bytes of the four texels in a 128-bit half; the pattern
  // is given twice because the shuffle looks within its own half.
  const __m256i alphaSpread =
      _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                       7, 11, 11, 11, 11, 15, 15, 15, 15);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i as = _mm256_and_si256(s, alphaBits);
    if (_mm256_testz_si256(as, as)) continue;  // all transparent
    // A result of −1 means that all 32 byte flags are set, so all eight texels are opaque and can
    // be copied.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(as, alphaBits)) == -1) {
      _mm256_storeu_si256(d, s);  // all opaque
      continue;
    }
    _mm256_storeu_si256(d, Over8(_mm256_loadu_si256(d), s, _mm256_shuffle_epi8(s, alphaSpread)));
  }
  if (i < n) OverRowScalar(dst + i, src + i, n - i);
}

__attribute__((target("avx2"))) void OverMaskedRowAvx2(Color32* dst, const Color32* src,
                                                       const Color32* mask, int n) {
  const __m256i alphaSpread =
      _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                       7, 11, 11, 11, 11, 15, 15, 15, 15);
  const __m256i redSpread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0,
                                             0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  const __m256i redBits = _mm256_set1_epi32(0xFF);
  const __m256i ones = _mm256_set1_epi8(static_cast<char>(0xFF));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    const __m256i mr = _mm256_and_si256(m, redBits);
    // As in the SSE2 form, a wholly hidden block is passed over before the source is read.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(mr, redBits)) == -1) continue;  // all hidden
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i a = _mm256_shuffle_epi8(s, alphaSpread);
    __m256i eff;
    if (_mm256_testz_si256(mr, mr)) {
      eff = a;  // nothing scratched here
    } else {
      // Flipping all bits of a byte is 255 minus its value, so this is how much the mask lets
      // through, already spread over the four channels.
      const __m256i inv = _mm256_xor_si256(_mm256_shuffle_epi8(m, redSpread), ones);
      // The product needs 16 bits, so alpha and inv are widened in halves, scaled and packed back
      // to bytes, the form Over8 expects.
      eff = _mm256_packus_epi16(
          Scale255(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(inv, zero)),
          Scale255(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(inv, zero)));
    }
    _mm256_storeu_si256(d, Over8(_mm256_loadu_si256(d), s, eff));
  }
  // Up to seven texels remain, and the scalar form finishes them with the same effective-alpha
  // rule.
  if (i < n) OverMaskedRowScalar(dst + i, src + i, mask + i, n - i);
}
#endif

}  // namespace

// Blends n texels of src over dst in place, using each source texel's own alpha; n = 0 does
// nothing.
void OverRow(Color32* dst, const Color32* src, int n) {
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return OverRowAvx2(dst, src, n);
#endif
    case InstructionSet::Sse2:
      return OverRowSse2(dst, src, n);
    case InstructionSet::Scalar:
      break;
  }
  OverRowScalar(dst, src, n);
}

// Like OverRow, with the source alpha first reduced by the red of the mask texel at the same
// index, so all three rows must hold n texels.
void OverMaskedRow(Color32* dst, const Color32* src, const Color32* mask, int n) {
  switch (UsingInstructions()) {
    case InstructionSet::Avx2:
#if RUBOUT_AVX2_KERNELS
      return OverMaskedRowAvx2(dst, src, mask, n);
#endif
    case InstructionSet::Sse2:
      return OverMaskedRowSse2(dst, src, mask, n);
    case InstructionSet::Scalar:
      break;
  }
  OverMaskedRowScalar(dst, src, mask, n);
}

}  // namespace platform::kernels
