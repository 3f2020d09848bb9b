#pragma once
// Kinds and states of a level that level play, the game screen and the menus share.

/// Where the level in play stands.
enum class LevelState {
  LEVEL_RUNNING = 0,
  LEVEL_FAIL = 1,
  LEVEL_COMPLETE = 2,
};

/// The kind of a level object.
enum class TypeObject {
  /// Must stay: touching it fails the stroke.
  NORMAL = 0,
  HIDDEN = 1,
  /// To erase.
  ERASER = 2,
};
