#pragma once
// Build switches.

/// Switches that differ between a release and a development build.
struct SCR_GameConfig {
  /// True in a release: the cheat button and panel are hidden at start. True as shipped.
  static inline bool IS_RELEASE_VERSION = true;
};
