#pragma once
// The names the game's scenes are registered under.

#include <string>

/// Scene names.
struct SceneNames {
  /// The first scene of a run: keeps the screen awake, then opens the game screen.
  static inline const std::string Loading = "SCN_Loading";
  /// The main menu: level list, eraser shop, settings, reward wheel.
  static inline const std::string MainMenu = "SCN_MainMenu";
  /// The game screen: one level at a time.
  static inline const std::string MainGame = "SCN_MainGame";
};
