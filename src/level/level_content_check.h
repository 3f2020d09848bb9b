#pragma once
// The rules the game's shipped levels must meet beyond a sound template (level_check.h):
// that each part to erase can really be rubbed clean and hides its reward until then, that
// the question fits its box and asks for what the answer shows, that the parts sit on the
// board with their hints on them, and that a run of levels varies and rises in difficulty.
// `rubout levels check` and the content test run these over content/; each problem or
// warning is one line naming the level (its file and name) and the field.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/level.h"
#include "platform/engine/game_object.h"
#include "platform/locale/catalogue.h"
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
  float pixelsPerUnit = platform::kReferencePixelsPerUnit;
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
  /// The languages the question is measured in beside English (code, catalogue): each
  /// translation must fit the same box.
  std::vector<std::pair<std::string, platform::Catalogue>> questionLanguages;
  /// The board, the picture area every part must lie within (world units): 1000 x 1160 px
  /// centred 0.2 below the screen's middle.
  platform::Vector2 boardCentre{0.0f, -0.2f};
  platform::Vector2 boardSize{10.0f, 11.6f};
  /// How far a hint ring's centre may sit from the middle of its cover, as a share of the
  /// cover's width and height: further off, the ring points at something else.
  float hintReach = 0.25f;
  /// Warnings: two objects that are not a cover and what it covers overlapping on more than
  /// this share of the smaller one; a part that must stay more than this many times the area
  /// of the biggest part to erase.
  float overlapShare = 0.1f;
  float decoyAreaRatio = 4.0f;
  /// Difficulty (the "design" notes' score, 0 to 10): the first `easyLevels` at most
  /// `easyDifficulty`, and no level more than `difficultyStep` above both its neighbours.
  int easyLevels = 10;
  float easyDifficulty = 4.5f;
  float difficultyStep = 2.5f;
  /// The rise over the whole set, window by window of `trendWindow` levels: no window's mean
  /// more than `trendSlack` below the window just before it, and the last window's mean at
  /// least `trendRise` above the first's (a set with fewer than two windows is not measured).
  int trendWindow = 10;
  float trendSlack = 0.3f;
  float trendRise = 1.5f;
};

/// The designer's notes a level file carries beside its objects (its top-level "design"
/// object), which the game itself ignores: the kind of trick, what the right part reveals in
/// a word or two, and the difficulty score tools/levels/difficulty.py gives the level.
struct LevelDesign {
  std::string trick;
  std::string answer;
  std::optional<float> difficulty;
};

/// Reads the "design" object of a level file's JSON text. A file without one gives no design
/// and no error; a malformed one gives an error naming the file and the field.
std::optional<LevelDesign> ReadLevelDesign(const std::string& jsonText, const std::string& file,
                                           std::string& error);

/// What the check keeps of a level to compare it with the levels beside it.
struct LevelSummary {
  std::string file;
  std::optional<LevelDesign> design;
  /// Each part to erase's cover and a picture it hides, as picture names (the file's stem
  /// without a size suffix: "mud_320x220" and "mud_380x290" are the same mud).
  std::set<std::pair<std::string, std::string>> coverRewards;
};

/// What checking found: problems fail the check, warnings are for the designer to weigh.
struct LevelFindings {
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  LevelSummary summary;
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

/// The share (0..1) of a picture's visible texels that show at the start of a level: those not
/// hidden by any cover or other picture of the playing view drawn above it, each as opaque
/// as it is drawn (its texels' alpha times its renderer's colour alpha).
float ShowingShare(const platform::GameObject& root, const platform::SpriteRenderer& picture);

/// The findings on one level template loaded from `file` (none when it is sound). Problems:
/// those of `CheckLevelTemplate`, plus
/// - the level's name is `expectedName` ("Level 7" for the seventh in the list; an empty
///   name skips this, for a level checked on its own);
/// - the question is set and fits its box (at most `questionLines` lines, within its height);
/// - every part has its cover picture and brush (`ScratchSurfaceSprite`, `EraseTexture`) and
///   every sprite renderer of the parts and hints shows a picture;
/// - every part to erase shows at least `minTargetPixels` square of cover (`VisibleCoverSize`);
/// - every cover hides something: a picture drawn beneath it, not the backdrop;
/// - no cover is drawn see-through (its renderer's colour alpha too low to hide);
/// - no picture a cover hides (drawn below it, a quarter of it or more within the cover's
///   box) shows more than `maxShowingShare` of itself at the start (`ShowingShare`);
/// - every part lies wholly on the board;
/// - every part to erase's hint ring is centred on its cover;
/// - each part to erase can be rubbed past its threshold (`SCR_Erase::LimitFor`) without the
///   marker touching a part that must stay (`ReachableShare`);
/// - with design notes, the difficulty is there and between 0 and 10.
/// Warnings:
/// - a question that asks for something ("Find the key", "Where is the sun?") whose word is
///   not in the design's answer;
/// - two objects of the playing view overlapping where neither is a cover over the other
///   (nor both what one cover hides);
/// - a part that must stay much bigger than the parts to erase (`decoyAreaRatio`).
[[nodiscard]] LevelFindings CheckLevelContent(
    const platform::GameObject& root, const std::string& file, const std::string& expectedName,
    const LevelCheckRules& rules, const std::optional<LevelDesign>& design = std::nullopt);

/// The rules between levels, in play order: no two levels in a row play the same kind of
/// trick or show the same cover over the same reward (problems); the first `easyLevels` are
/// easy, no level is far harder than its neighbours, and the set rises window by window
/// (warnings).
[[nodiscard]] LevelFindings CheckLevelOrder(const std::vector<LevelSummary>& levels,
                                            const LevelCheckRules& rules);
