#pragma once
// The rules the game's shipped levels must meet beyond a sound template (level_check.h):
// that each part to erase can really be rubbed clean, that the question fits its box, and
// that the level list and the eraser catalogue hold together. `rubout levels check` and the
// content test run these over content/; each problem is one line naming the level (its file
// and name) and the field.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/font.h"

/// What a level is checked against: the stroke the player makes and the question's box.
struct LevelCheckRules {
  /// Radius of the eraser marker's collider (world units): the marker fails a stroke as soon
  /// as this circle touches the collider of a part that must stay.
  float markerRadius = 0.1f;
  /// Where the marker is from the finger while dragging (world units): the dab is stamped
  /// under the finger, the marker follows it at this offset.
  platform::Vector2 markerOffset = SCR_Level::kDragOffset;
  /// Radius of the part of a dab that surely clears the mask (world units): the brush's full
  /// strength core and most of its soft rim.
  float dabRadius = 0.36f;
  /// The least width and height of a part's cover as the player sees it (pixels at the
  /// reference screen, `pixelsPerUnit` a world unit): a smaller target is hard to find and
  /// to hit with a finger.
  int minTargetPixels = 120;
  float pixelsPerUnit = 100.0f;
  /// The most of a picture beneath a cover that may show before the cover is rubbed: a
  /// peeking ear or a sign's post is a fair clue, a reward half in view is no find at all.
  float maxShowingShare = 0.5f;
  /// The question's box at the reference size (pixels), its text size and most lines.
  int questionWidth = 1000;
  int questionHeight = 200;
  int questionSize = 64;
  int questionLines = 2;
  /// The face the question is shown in (no face: the question is not measured).
  std::shared_ptr<platform::Font> questionFont;
};

/// The share (0..1) of a part's cover that a stroke can clear without the marker touching a
/// part that must stay: the cover's visible texels within `dabRadius` of a place the finger
/// may be (one whose marker, `markerOffset` away, keeps clear). `part` carries an SCR_Erase; `root`
/// is the level's root (its SCR_Normal parts are the ones to avoid).
float ReachableShare(const platform::GameObject& root, const platform::GameObject& part,
                     const LevelCheckRules& rules);

/// The width and height (world units) of the visible part of a part's cover: the box round
/// its texels at least as opaque as the meter counts, as placed on the board. Zero when the
/// part has no readable cover.
platform::Vector2 VisibleCoverSize(const platform::GameObject& part);
/// The same box in world space (an empty box at the origin without a readable cover).
platform::Bounds VisibleCoverBox(const platform::GameObject& part);

/// The share (0..1) of a picture's visible texels that show past a part's cover before it is
/// rubbed: where the cover is missing or too faint to hide them.
float ShowingShare(const platform::GameObject& part, const platform::SpriteRenderer& beneath);

/// The problems of one level template loaded from `file` (empty when it is sound): those of
/// `CheckLevelTemplate`, plus
/// - the level's name is `expectedName` ("Level 7" for the seventh in the list);
/// - the question is set and fits its box (at most `questionLines` lines, within its height);
/// - every part has its cover picture and brush (`ScratchSurfaceSprite`, `EraseTexture`) and
///   every sprite renderer of the parts and hints shows a picture;
/// - every part to erase shows at least `minTargetPixels` square of cover (`VisibleCoverSize`);
/// - no picture beneath a cover (below it, mostly within its box) shows more than
///   `maxShowingShare` of itself past it (`ShowingShare`);
/// - each part to erase can be rubbed past its threshold (`SCR_Erase::LimitFor`) without the
///   marker touching a part that must stay (`ReachableShare`).
std::vector<std::string> CheckLevelContent(const platform::GameObject& root,
                                           const std::string& file, const std::string& expectedName,
                                           const LevelCheckRules& rules);
