#pragma once
// Filtered copies of pictures that are drawn the same way frame after frame (a background, a
// level part, an interface picture that doesn't move), so a steady layer isn't filtered again
// every frame.
//
// A draw is known by its texture (id and version: any change to the texels is a new version),
// its filter and the quad's placement in target pixels and texture coordinates, compared
// exactly. The first time a draw is seen only its key is noted; seen again, its filtered copy is
// made while drawing; from then on the copy is used. Opaque untinted pictures keep the finished
// bytes (they don't depend on what is below); others keep the samples the blend reads, so
// tints, masks and what is below still apply each frame. Copies age out least recently used,
// within a memory budget.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

class FilterCache {
 public:
  /// What a run of a kept mask's row does to the picture under it.
  enum MaskRun : int {
    kMixed = 0,      ///< partly scratched: blended through the mask
    kUntouched = 1,  ///< red 0: the picture shows as it is
    kScratched = 2,  ///< red 255: nothing shows
  };
  /// How one draw is placed.
  struct Key {
    uint64_t texture = 0, version = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, dudx = 0, dvdy = 0;
    bool point = false;
    bool bytes = false;     ///< finished bytes (opaque, untinted, unmasked) rather than samples
    bool coverage = false;  ///< samples of the alpha alone (a white picture), one per pixel
    bool red = false;       ///< samples of the red alone (a scratch mask), one per pixel
    bool operator==(const Key&) const = default;
  };
  /// A filtered copy: rows × (x1 − x0) texels (bytes) or 4 samples per pixel, or 1 for coverage
  /// (and the bytes of its opaque runs), or 1 for a mask's red (samples alone).
  struct Entry {
    Key key;
    bool filled = false;  ///< false: the caller fills it during this draw
    std::vector<Color32> pixels;
    std::vector<uint16_t> samples;
    /// Per row of samples: the pixels with alpha [begin, end) and, inside, the longest run of
    /// opaque ones [opaqueBegin, opaqueEnd), four ints.
    std::vector<int> shown;
    /// For a mask's red: each row as runs that cover it, (end, MaskRun) pairs, row r's from
    /// rowRuns[r] to rowRuns[r + 1].
    std::vector<int> runs, rowRuns;
    /// For a mask's red: the blend of the runs not scratched through, worked out for the
    /// picture drawn under it (kernels::PrepareOver: 4 + 1 values a pixel, row r's from
    /// preparedBefore[r]), and the picture (id, version) and tint it was worked out for; empty
    /// until a draw has both copies.
    std::vector<uint16_t> preparedK, preparedWeight;
    std::vector<int> preparedBefore;
    uint64_t preparedFor[3] = {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}};
    /// Whether pixels holds the finished bytes of each row's opaque run (made by an untinted
    /// draw: then the run doesn't depend on what is below, and under a mask it shows where the
    /// mask is untouched).
    bool opaqueRuns = false;
    uint64_t lastUse = 0;
  };

  /// The copy for a draw: null the first time it is seen, an unfilled entry (sized for the
  /// copy) the second time, a filled one after that. An entry stays where it is until it ages
  /// out, and one returned by the call before is never aged out by this one (a draw may hold
  /// two: its picture's and its mask's).
  Entry* Find(const Key& key);
  /// Forgets every copy (tests).
  void Clear();
  /// The cache of the calling thread.
  static FilterCache& Current();

  static constexpr size_t kBudgetBytes = size_t{48} << 20;
  static constexpr int kCandidates = 64;

 private:
  size_t Bytes() const;
  // Entries stay where they are (the caller holds two); their keys are searched side by side.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Key> keys_;
  Key candidates_[kCandidates];
  int nextCandidate_ = 0;
  uint64_t clock_ = 0;
};

}  // namespace platform
