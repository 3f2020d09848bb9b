#pragma once
// The device's inner loops. Each has a plain C++ version (the reference), an SSE2 version (every
// x86-64 CPU, and WebAssembly's 128-bit SIMD in the browser) and an AVX2 version picked at run
// time; all give the same bytes.
//
// Fixed-point conventions shared by both versions:
// - div255(x) = ((x + 128) + ((x + 128) >> 8)) >> 8, x / 255 rounded to nearest, exact for
//   x in [0, 255 · 255];
// - brush taps use 2D weights summing to 64 (1/8-texel steps on each axis) and round with
//   (v + 32) >> 6, so a weight of 64 on one tap gives that texel exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gpu/blend_state.h"
#include "platform/gpu/texture.h"

namespace platform::kernels {

/// The instruction sets the kernels are written for, in order.
enum class InstructionSet { Scalar, Sse2, Avx2 };
/// The versions in use: the best the CPU has unless held lower.
InstructionSet UsingInstructions();
/// Holds the kernels to set (or the best the CPU has below it); Avx2 restores the best (tests,
/// benchmarks). Scalar selects the plain loops here; the filter kernels have no plain loops and
/// run SSE2 then.
void UseInstructions(InstructionSet set);
/// Whether the AVX2 versions are in use (the CPU has AVX2 and they are not switched off).
bool UsingAvx2();
/// UseInstructions(Avx2) (true) or UseInstructions(Sse2) (false).
void UseAvx2(bool enabled);

/// A brush texture reduced to one strength byte per texel (red × alpha, rounded), padded by
/// two texels on every side with copies of the edge (clamp addressing), and stored as pairs
/// (s[x], s[x + 1]) so one multiply-add gives a horizontal two-tap filter. Each row of pairs has
/// slack before and after, so vector loops may start up to 8 pixels early and end 16 late.
struct BrushPlane {
  static constexpr int kPad = 2;    ///< texels of edge copies on every side
  static constexpr int kLead = 16;  ///< bytes of slack before each row of pairs
  int width = 0, height = 0;        ///< the brush's own size
  int pairStride = 0;               ///< bytes per row of pairs
  std::vector<uint8_t> strength;    ///< (width + 4) × (height + 4)
  std::vector<uint8_t> pairs;       ///< (height + 4) rows of pairStride bytes
  uint64_t id = 0, version = 0;     ///< the texture this was made from, and when
  /// The pair of padded column px in padded row py.
  const uint8_t* PairsAt(int px, int py) const {
    return &pairs[static_cast<size_t>(py) * pairStride + kLead + 2 * px];
  }
  /// Strength at padded coordinates.
  uint8_t At(int px, int py) const { return strength[static_cast<size_t>(py) * (width + 4) + px]; }
  /// The brush filtered for one sub-texel offset: strength of the dab pixel whose left/lower tap
  /// is padded texel (px, py) when the right/upper taps weigh wx and wy eighths. Each of the 64
  /// offsets is filtered once, on first use, so a dab costs additions only. Rows are
  /// FilteredStride() bytes apart.
  const uint8_t* Filtered(int wx, int wy, int px, int py) const;
  /// Bytes between rows of Filtered().
  int FilteredStride() const { return width + 2 * kPad + 32; }

  /// Per row of a dab (rows rows of n pixels from padded texel (px, py) of offset (wx, wy)):
  /// the pixels [from, to) whose strength is not 0, two per row, in storage of the calling
  /// thread kept until the next call. The edges of a round brush are left alone with them.
  const int16_t* FilteredSpans(int wx, int wy, int px, int py, int n, int rows) const;

  mutable std::vector<uint8_t> filtered[64];       ///< per offset; empty until first used
  mutable std::vector<int16_t> filteredSpans[64];  ///< per offset and padded row: [from, to)
};
/// The plane of a brush texture, rebuilt only when the texture changes.
const BrushPlane& GetBrushPlane(const Texture& brush);

/// Applies op(dst, s) per channel with saturation (One/One factors): Add dst + s, Subtract
/// s − dst, ReverseSubtract dst − s, Min, Max.
uint8_t ApplyOp(uint8_t dst, uint8_t s, BlendOp op);

/// Adds, saturating, the strengths of rows × n brush pixels into an 8-bit accumulator whose rows
/// are accStride bytes apart. w are the tap weights (w00, w01, w10, w11 for (x, y), (x + 1, y),
/// (x, y + 1), (x + 1, y + 1), summing to 64); pairs points at the pair of the first pixel's left
/// tap in the first brush row, rows pairStride bytes apart. This is how Filtered() planes are
/// made.
void AccumulateRect(uint8_t* acc, int accStride, const uint8_t* pairs, int pairStride, int n,
                    int rows, const uint8_t w[4]);
/// Adds, saturating, rows × n bytes of src into acc. Saturating adds of non-negative values are
/// associative, so many dabs summed here and applied once with Add or ReverseSubtract give
/// exactly what stamping them one by one gives.
void AddBytesRect(uint8_t* acc, int accStride, const uint8_t* src, int srcStride, int n, int rows);
/// AddBytesRect of two rects of the same width n (a multiple of 32) in one pass over the rows
/// they share: a's rowsA rows at acc, b's rowsB rows at acc + by rows + bx bytes, bx 0 or 1.
/// With bx = 1, b[-1] must be readable (its value is not used).
void AddBytesRectPair(uint8_t* acc, int accStride, const uint8_t* a, const uint8_t* b,
                      int srcStride, int n, int rowsA, int bx, int by, int rowsB);
/// Applies op(dst, acc) to every channel of rows × n pixels. With spans (two per row: the
/// pixels [from, to) outside which acc is 0), ops that a zero leaves alone (Add,
/// ReverseSubtract, Max) touch only those.
void ApplyAccumulated(Color32* dst, int dstStride, const uint8_t* acc, int accStride, int n,
                      int rows, BlendOp op, const int16_t* spans = nullptr);

/// Sum of the red channel of n texels.
uint64_t SumRed(const Color32* texels, size_t n);
/// The plain C++ version of SumRed.
uint64_t SumRedScalar(const Color32* texels, size_t n);
/// Sum of mask red and count over the texels whose source alpha > threshold.
void SumRedCutOff(const Color32* mask, const Color32* source, size_t n, uint8_t threshold,
                  uint64_t& sum, uint64_t& count);
/// The plain C++ version of SumRedCutOff.
void SumRedCutOffScalar(const Color32* mask, const Color32* source, size_t n, uint8_t threshold,
                        uint64_t& sum, uint64_t& count);

/// Straight-alpha source-over of n texels (every channel weighted by the source alpha).
void OverRow(Color32* dst, const Color32* src, int n);
/// The plain C++ version of OverRow.
void OverRowScalar(Color32* dst, const Color32* src, int n);
/// Source-over with the source alpha first scaled by 255 − mask red (the scratch surface).
void OverMaskedRow(Color32* dst, const Color32* src, const Color32* mask, int n);
/// The plain C++ version of OverMaskedRow.
void OverMaskedRowScalar(Color32* dst, const Color32* src, const Color32* mask, int n);

/// x / 255 rounded to nearest for x in [0, 65025].
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

}  // namespace platform::kernels
