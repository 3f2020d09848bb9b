#pragma once
// CPU textures: RGBA8 texels in memory, read and written by the software device.
//
// Rows are stored bottom-up: texel (0, 0) is the lower-left corner, like texture
// coordinate (0, 0). PNG files are top-down; loading and saving flip them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

/// How a texture is sampled between texel centres.
enum class FilterMode { Point, Bilinear };

/// What a texture coordinate outside [0, 1] reads.
enum class WrapMode { Clamp, Repeat };

/// Allocates texel storage on 64-byte boundaries: rows whose width is a multiple of 16 texels
/// then start on cache lines, and vector loads over them never split one.
template <typename T>
struct AlignedAllocator {
  using value_type = T;                              ///< what is allocated
  static constexpr std::align_val_t kAlignment{64};  ///< a cache line
  /// A stateless allocator.
  AlignedAllocator() = default;
  /// Rebinding from another element type.
  template <typename U>
  AlignedAllocator(const AlignedAllocator<U>&) {}  // NOLINT: implicit, as allocators are
  /// Storage for n values.
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  /// Frees storage from allocate().
  void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }
  /// All instances share one heap.
  template <typename U>
  bool operator==(const AlignedAllocator<U>&) const {
    return true;
  }
};

/// An RGBA8 image in CPU memory. Shared between materials as std::shared_ptr<Texture>.
class Texture {
 public:
  /// An empty 0 × 0 texture.
  Texture() = default;
  /// A width × height texture, every texel transparent black; linear marks values that are
  /// not colour-corrected (kept for callers; the device does no colour conversion).
  Texture(int width, int height, bool linear = true);
  virtual ~Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  /// Width in texels.
  int Width() const { return width_; }
  /// Height in texels.
  int Height() const { return height_; }
  /// Whether the values are linear (not colour-corrected).
  bool Linear() const { return linear_; }
  /// Texels per reference pixel (the 1080 × 1920 frame the art is drawn for): 1 unless the
  /// picture was rendered denser, as its PNG states. A sprite of it is placed at its reference
  /// size whatever its texels.
  float Density() const { return density_; }
  /// Sets the density (kept above 0: anything else is ignored).
  void Density(float value) {
    if (value > 0) density_ = value;
  }
  /// The sampling filter (bilinear unless set).
  FilterMode Filter() const { return filter_; }
  /// Sets the sampling filter.
  void Filter(FilterMode mode) { filter_ = mode; }
  /// The addressing outside [0, 1] (clamp unless set).
  WrapMode Wrap() const { return wrap_; }
  /// Sets the addressing outside [0, 1].
  void Wrap(WrapMode mode) { wrap_ = mode; }

  /// Changes the size; every texel becomes transparent black.
  void Reinitialize(int width, int height);
  /// The texel at (x, y), (0, 0) lower-left; coordinates are clamped to the texture.
  Color32 GetPixel32(int x, int y) const;
  /// The texel at (x, y) as a float colour.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  /// Writes one texel; writes outside the texture are ignored.
  void SetPixel32(int x, int y, Color32 c);
  /// Writes one texel from a float colour (rounded to the nearest 8-bit value).
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
  /// All texels, row by row from the bottom.
  std::span<const Color32> Pixels32() const { return {pixels_.data(), Count()}; }
  /// Replaces all texels; the size must be Width() × Height(), otherwise nothing changes.
  bool SetPixels32(std::span<const Color32> texels);
  /// Sets every texel to one colour.
  void Fill(Color32 c);
  /// Copies the rectangle source of the active render target to (destX, destY) of this texture.
  /// Parts outside either image are skipped. Logs an error when no target is active.
  void ReadPixels(const Rect& source, int destX, int destY);
  /// Marks CPU-side changes as final. The device reads CPU memory directly, so this only
  /// bumps Version() for caches.
  void Apply() { Touch(); }

  /// Direct texel memory, row by row from the bottom, Width() texels per row.
  Color32* Data() { return pixels_.data(); }
  /// Direct texel memory, read only.
  const Color32* Data() const { return pixels_.data(); }
  /// Changes whenever the texels may have changed; kernels key their caches on it.
  uint64_t Version() const { return version_; }
  /// A number no other texture of this process has; kernels key their caches on it.
  uint64_t Id() const { return id_; }
  /// Records that the texels changed (called by everyone who writes through Data()).
  void Touch() { version_ = NextVersion(); }
  /// Whether there are texels to read: false for an empty texture and a released target.
  bool Readable() const { return !pixels_.empty(); }
  /// Whether every texel has alpha 255 (cached per version).
  bool IsOpaque() const;
  /// Whether every texel's colour is white, whatever its alpha (cached per version): a picture
  /// whose alpha is all there is to it, as a text's coverage.
  bool IsWhite() const;
  /// Whether every texel is the same (cached per version): a picture of one colour, as a
  /// popup's dimming layer, which samples to that colour at any scale, turn or filter.
  bool IsOneColour() const;

  /// Gives every fully transparent texel that touches a visible one (of its eight neighbours)
  /// the alpha-weighted mean colour of its visible neighbours, alpha staying 0. Texels are kept
  /// with straight alpha and filtered as they are, so without this a transparent texel's colour
  /// (black, as drawing programs write it) would be blended into a picture's edge when it is
  /// drawn scaled or between pixels, as a dark fringe. One pass covers every 2 × 2 filter
  /// footprint. Visible texels are left exactly as they are.
  void BleedIntoTransparent();

  /// The density a PNG states (its tEXt chunk "Density"): absent, a valid value, or a bad one
  /// (not a plain decimal number in (0, kMaxDensity]) kept as written for the error.
  struct StatedDensity {
    enum class State { Absent, Valid, Bad } state = State::Absent;
    float value = 1.0f;
    std::string text;
  };
  /// The most texels per reference pixel a picture may state.
  static constexpr float kMaxDensity = 8.0f;
  /// Reads the density a PNG states, without decoding it. Bytes that are not a PNG state none.
  static StatedDensity ReadStatedDensity(const unsigned char* bytes, std::size_t size);

  /// The largest picture read, per side: the content's pictures are far smaller, and a header
  /// may claim any size (the decoder would allocate it before noticing the data is short).
  static constexpr int kMaxPictureSide = 4096;

  /// Loads a PNG as RGBA8, its transparent edge texels bled (`BleedIntoTransparent`), with the
  /// density it states (1 when it states none). Only PNG is read (what the content uses), and
  /// its header's size is checked against kMaxPictureSide before anything is decoded. On
  /// failure (a bad density too) logs an error naming the file and returns null.
  static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
  /// The same for a picture already in memory; `name` names it in the error.
  static std::shared_ptr<Texture> LoadFromMemory(const unsigned char* bytes, std::size_t size,
                                                 const std::string& name);
  /// Writes the texture as an RGBA PNG stating its density; on failure logs an error naming the
  /// file, returns false.
  [[nodiscard]] bool SaveToPng(const std::string& path) const;

 protected:
  static uint64_t NextVersion();
  /// Number of texels.
  size_t Count() const { return static_cast<size_t>(width_) * height_; }
  /// Makes storage for Count() texels, transparent black.
  void Allocate() { pixels_.assign(Count(), Color32{}); }

  int width_ = 0;
  int height_ = 0;
  bool linear_ = true;
  float density_ = 1.0f;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  std::vector<Color32, AlignedAllocator<Color32>> pixels_;
  uint64_t id_ = NextVersion();
  uint64_t version_ = NextVersion();
  mutable uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
  mutable uint64_t whiteVersion_ = 0;
  mutable bool white_ = false;
  mutable uint64_t oneColourVersion_ = 0;
  mutable bool oneColour_ = false;
};

}  // namespace platform
