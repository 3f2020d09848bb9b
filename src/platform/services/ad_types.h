#pragma once
// Plain values shared by the advertising simulation's calls: requests, sizes, positions,
// rewards, configuration of the simulation itself.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// An advertisement request. The game sends default requests with no targeting.
struct AdRequest {
  /// Keywords for targeting; unused by the simulation, kept so callers write real requests.
  std::vector<std::string> keywords;
};

/// Screen orientation, for adaptive banner sizes.
enum class AdOrientation { Portrait, Landscape };

/// Density-independent pixels across the width of any screen.
inline constexpr int kScreenWidthDp = 360;

/// A banner size in density-independent pixels.
struct AdSize {
  /// Width.
  int width = 320;
  /// Height.
  int height = 50;
  /// Whether the height was chosen from the width (adaptive) rather than fixed.
  bool adaptive = false;
  /// The fixed 320 x 50 banner.
  static AdSize Banner() { return {320, 50, false}; }
  /// An anchored adaptive banner `width` wide: a height of 15% of the width in portrait and 10%
  /// in landscape, held between 50 and 90.
  static AdSize AnchoredAdaptive(int width, AdOrientation orientation);
  /// The anchored adaptive banner as wide as a screen of these pixels, in the orientation
  /// they give (wider than high: landscape). A density-independent pixel is a 360th of the
  /// screen width (PixelsPerDp). A screen without width gets the fixed Banner().
  static AdSize FullWidthAdaptive(int screenWidth, int screenHeight);
  /// Screen pixels per density-independent pixel: screenWidth / 360 (0 without width).
  static float PixelsPerDp(int screenWidth);
  /// Sizes compare by value.
  bool operator==(const AdSize&) const = default;
};

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

/// What a rewarded advertisement grants when watched to the end.
struct Reward {
  /// The reward's type text (as configured for the unit).
  std::string type;
  /// How much of it.
  double amount = 0;
};

/// Test devices: requests from these get test advertisements.
struct RequestConfiguration {
  /// Device identifiers; "SIMULATOR" stands for every emulator, which this simulation is.
  std::vector<std::string> testDeviceIds;
};

/// The marker that stands for emulators in a test-device list.
inline constexpr const char* kSimulatorDeviceId = "SIMULATOR";

/// Handed to the initialisation callback.
struct InitializationStatus {
  /// Whether the service is ready to load advertisements.
  bool ready = false;
  /// A readable description of the state, for the log.
  std::string text;
};

/// What a viewer does with a shown full-screen advertisement when no test drives it.
enum class AdViewerMode {
  Manual,      ///< nothing: a test or script calls the viewer operations itself
  WatchToEnd,  ///< watches the whole countdown, then closes (rewarded ads pay out)
  CloseEarly,  ///< closes at once, before the countdown ends (no reward)
  Tap,         ///< taps the advertisement, then closes it
};

/// How one ad unit behaves; an unset field takes the simulation's general value.
struct AdUnitBehaviour {
  /// Share of load requests that fill, 0..1.
  std::optional<double> fillRate;
  /// Seconds from Load to the loaded or failed-to-load event.
  std::optional<double> loadLatencySeconds;
  /// Message of the failed-to-load event when a request does not fill.
  std::optional<std::string> noFillMessage;
  /// Share of rewarded shows that fail, 0..1.
  std::optional<double> showFailureRate;
  /// Message of the failed-to-show event.
  std::optional<std::string> showFailureMessage;
};

/// The simulation's settings, normally read from the configuration file.
struct AdSimulationSettings {
  /// Share of load requests that fill, 0..1 (1: always, 0: never).
  double fillRate = 1.0;
  /// Seconds from Load (and from Initialize) to its outcome.
  double loadLatencySeconds = 0.5;
  /// Message of the failed-to-load event when a request does not fill.
  std::string noFillMessage = "No fill.";
  /// Share of rewarded shows that fail, 0..1.
  double showFailureRate = 0.0;
  /// Message of the failed-to-show event.
  std::string showFailureMessage = "The advertisement could not be shown.";
  /// Length of a full-screen advertisement's countdown, in seconds.
  double durationSeconds = 5.0;
  /// Type text of a rewarded advertisement's reward.
  std::string rewardType = "Reward";
  /// Amount of a rewarded advertisement's reward.
  double rewardAmount = 1.0;
  /// What happens to a shown full-screen advertisement with nobody driving the viewer.
  AdViewerMode viewer = AdViewerMode::Manual;
  /// Seed of the fill and show-failure draws; none for a different run each time.
  std::optional<std::uint64_t> seed;
  /// Per-unit overrides, by ad-unit identifier.
  std::map<std::string, AdUnitBehaviour> units;
};

}  // namespace platform
