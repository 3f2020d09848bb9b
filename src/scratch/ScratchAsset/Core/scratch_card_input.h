#pragma once
// Follows the fingers, or the mouse, over one scratch card and turns their movement into
// scratch events: per scratching slot one dab (hole) or one line each frame.
//
// Slots: 0 is the mouse, n + 1 the touch with finger id n (so finger ids 0 to 8). Touches
// with a finger id of 9 or more have no slot and are ignored.

#include <array>

#include "platform/engine/events.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class SCR_ScratchCard;

namespace ScratchAsset::Core {

class SCR_ScratchCardInput {
 public:
  static constexpr int MaxTouchCount = 10;

  /// Maps a screen position (pixels, y up) to a picture position.
  platform::MulticastEvent<platform::Vector2, platform::Vector2> OnScratch;
  /// Raised for a scratching slot just before its dab or line.
  platform::Event<> OnScratchStart;
  /// A line of dabs from start towards end.
  platform::Event<platform::Vector2, platform::Vector2> OnScratchLine;
  /// One dab.
  platform::Event<platform::Vector2> OnScratchHole;

  explicit SCR_ScratchCardInput(SCR_ScratchCard& card);

  /// True when at least one slot is scratching.
  bool IsScratching() const;
  /// Reads this frame's input; called by the card's frame step.
  void Update();
  /// Raises this frame's scratch events; called by the card's frame step.
  void Scratch();

 private:
  void TryScratch(int fingerId, platform::Vector2 position);
  /// Whether input reaches the slots this frame.
  bool InputBlocked() const;
  /// Ends the strokes whose release happens in this frame.
  void ApplyReleases();

  platform::Ref<SCR_ScratchCard> scratchCard;
  std::array<platform::Vector2, MaxTouchCount> eraseStartPositions{};
  std::array<platform::Vector2, MaxTouchCount> eraseEndPositions{};
  platform::Vector2 erasePosition;
  std::array<bool, MaxTouchCount> isScratching{};
  std::array<bool, MaxTouchCount> isStartPosition{};
  bool isWebgl = false;
};

}  // namespace ScratchAsset::Core
