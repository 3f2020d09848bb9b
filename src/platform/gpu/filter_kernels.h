#pragma once
// Filtered drawing of pictures that are not shown texel for texel: scaled, at sub-pixel
// offsets, rotated or sheared, tinted, and the scratch surface's mask of another size.
//
// A row is drawn in two steps. Sampling fills a row of "samples": per pixel and channel the
// filtered value × 256 (16 bits, 8 of them fraction), so nothing is rounded to a byte before
// the blend. The blend then does straight-alpha source-over of the samples, tinted, with the
// alpha optionally scaled by 1 − a sampled mask's red. Positions are taken to 1/256 texel, as
// a GPU's sampler does; everything after that stays within one level per channel of the exact
// result (tested against a float reference).
//
// Each loop has an SSE2 version (every x86-64 CPU) and an AVX2 version picked at run time
// (kernels::UsingAvx2); both give the same bytes.

#include <cstdint>
#include <vector>

#include "platform/gpu/texture.h"

namespace platform::kernels {

/// Where each pixel along one axis of an axis-aligned draw reads: the lower texel of the pair
/// (the pair is first, first + 1; the sample row has one texel of padding past the end) and the
/// weight of the upper one in 256ths (0..255). Clamp addressing: outside the texture both taps
/// are the edge texel.
struct AxisTaps {
  std::vector<int32_t> first;
  std::vector<uint16_t> weight;
  /// Taps for count pixels whose texture coordinate starts at t0 and grows by step per pixel,
  /// over size texels.
  void Make(float t0, float step, int count, int size, bool point);
};

/// A tint per channel: scale in 1/65536, except that a channel of 1 keeps its value exactly
/// (scale 0, keep all bits), so opaque stays opaque.
struct Tint {
  uint16_t scale[4] = {0, 0, 0, 0};
  uint16_t keep[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  bool white = true;
  static Tint Of(float r, float g, float b, float a);
};

/// Per-column weights laid out for the horizontal step (made once per draw from the taps).
struct ColumnWeights {
  std::vector<uint16_t> pairs;   ///< per pixel: 4 × weight of the lower texel, 4 × the upper
  std::vector<uint32_t> single;  ///< per pixel: weight of the lower texel | the upper's << 16
  int lo = 0, hi = 0;            ///< the texel columns read: [lo, hi] (within the texture)
  void Make(const AxisTaps& columns, int size);
};

/// Samples n pixels of one row of an axis-aligned draw into samples (4 × n): texel rows row0
/// and row1 blended by wy (256ths of row1), then columns by their taps. vertical is scratch
/// storage for the blended texel row (kept by the caller, so steady drawing doesn't allocate).
void SampleAxisRow(uint16_t* samples, const Color32* row0, const Color32* row1, int wy,
                   const AxisTaps& columns, const ColumnWeights& weights, int n,
                   std::vector<uint16_t>& vertical);

/// SampleAxisRow for one channel alone (0 red .. 3 alpha): one sample per pixel. The red of a
/// scratch mask, the alpha (coverage) of a white picture such as a text.
void SampleAxisChannel(uint16_t* samples, const Color32* row0, const Color32* row1, int wy,
                       const AxisTaps& columns, const ColumnWeights& weights, int n,
                       std::vector<uint16_t>& vertical, int channel);

/// SampleAxisRow and OverSamples (no mask) in one pass: n pixels of dst. samples is scratch
/// storage for the plain loops.
void OverAxisRow(Color32* dst, const Color32* row0, const Color32* row1, int wy,
                 const AxisTaps& columns, const ColumnWeights& weights, const Tint& tint, int n,
                 std::vector<uint16_t>& vertical, std::vector<uint16_t>& samples);

/// Samples n pixels along a line through the texture (rotation, shear): texel coordinates
/// (with the −0.5 of texel centres applied) at the first pixel, u and v, and their steps per
/// pixel, in 1/2^32 texel. Clamp addressing; point sampling takes the nearest texel.
void SampleAffineRow(uint16_t* samples, const Texture& texture, int64_t u, int64_t v, int64_t du,
                     int64_t dv, int n, bool point);

/// Straight-alpha source-over of n samples onto dst, tinted; with mask (samples of the mask's
/// red, one per pixel, or null) the alpha is scaled by 1 − mask red.
void OverSamples(Color32* dst, const uint16_t* samples, const uint16_t* maskRed, const Tint& tint,
                 int n);

/// A blend worked out ahead for pixels whose source stands still (a kept picture under a kept
/// mask): per pixel the source's part K = colour × A / 65536 (four lanes) and the target's
/// weight 65535 − A, from which OverPrepared gives OverSamples' bytes over any target as
/// (K + target × weight / 65536 + 128) / 256. k holds 4 values a pixel, weight 1.
void PrepareOver(uint16_t* k, uint16_t* weight, const uint16_t* samples, const uint16_t* maskRed,
                 const Tint& tint, int n);
void OverPrepared(Color32* dst, const uint16_t* k, const uint16_t* weight, int n);

/// OverSamples for a white picture (every texel's colour white, as a text's): given only the
/// alpha samples (coverage, one per pixel), the same as OverSamples of samples whose colour is
/// exactly white. A quarter of the samples to keep and read.
void OverCoverage(Color32* dst, const uint16_t* coverage, const Tint& tint, int n);

/// Straight-alpha source-over of one colour onto n pixels (a solid rectangle).
void OverColour(Color32* dst, const Tint& colour, int n);

/// The sample of a texel read where every texel is that one: its value × 256.
struct OneSample {
  uint16_t value[4];
  static OneSample Of(Color32 texel) {
    auto at = [](uint8_t v) { return static_cast<uint16_t>(v * 256); };
    return {{at(texel.r), at(texel.g), at(texel.b), at(texel.a)}};
  }
};

/// OverSamples of n pixels whose samples are all sample (a one-colour picture's), tinted:
/// the same bytes, with the source's part worked out once.
void OverSample(Color32* dst, const uint16_t (&sample)[4], const Tint& tint, int n);

}  // namespace platform::kernels
