#pragma once
// The game's configuration: built-in defaults, overridden by one JSON file. Every setting is
// listed in docs/configuration.md.

#include <string>
#include <vector>

#include "platform/services/ad_types.h"

namespace platform {

/// Every configuration value with its built-in default.
struct GameConfiguration {
  /// Ad unit of the banner.
  std::string bannerUnitId = "rubout-sim/banner";
  /// Ad unit of the interstitial between levels.
  std::string interstitialUnitId = "rubout-sim/interstitial";
  /// Ad unit of the hint's rewarded advertisement.
  std::string hintRewardedUnitId = "rubout-sim/rewarded-hint";
  /// Ad unit of the reward wheel's rewarded advertisement.
  std::string dailySpinRewardedUnitId = "rubout-sim/rewarded-daily-spin";
  /// Ad unit of the shop's rewarded advertisement.
  std::string shopRewardedUnitId = "rubout-sim/rewarded-shop";
  /// The devices that get test advertisements (after the emulator marker).
  std::vector<std::string> testDeviceIds = {"rubout-test-device-1", "rubout-test-device-2"};
  /// The address the connectivity probe fetches; empty: none, the advertising simulation
  /// answers the probe (online).
  std::string connectivityProbeUrl;
  /// No connection, whatever the probe address: every connectivity probe fails, so the
  /// no-connection paths can be tried on purpose (the `offline` key or `--offline`).
  bool offline = false;
  /// The privacy-policy page opened from the settings panel.
  std::string privacyPolicyUrl = "https://www.example.com/rubout/privacy";
  /// Transport time-out of a web request, in seconds.
  double webRequestTimeoutSeconds = 10.0;
  /// Seconds between two looks into the push-message inbox.
  double pushInboxPollSeconds = 1.0;
  /// The advertising simulation.
  AdSimulationSettings adSimulation;
};

/// The outcome of reading a configuration.
struct ConfigurationResult {
  /// The values: the defaults, with every valid setting of the file applied.
  GameConfiguration configuration;
  /// "<file>:<line>:<column>: <what>" for each problem found, at the key concerned; the settings
  /// concerned keep their defaults. A file that is not valid JSON gives one problem and only
  /// defaults.
  std::vector<std::string> problems;
};

/// Reads configuration text; `source` names it in the problems.
ConfigurationResult ParseConfiguration(const std::string& text, const std::string& source);

/// Reads the file at `path`: a missing file is no problem (defaults), an unreadable or
/// malformed one is logged with its line. Each problem is written to the log as an error.
/// `named` says the player named the file (--config, RUBOUT_CONFIG): then a missing file is
/// worth a warning, since what they meant to change does not apply.
ConfigurationResult LoadConfiguration(const std::string& path, bool named = false);

}  // namespace platform
