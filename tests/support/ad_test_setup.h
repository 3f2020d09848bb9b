#pragma once
// The advertising configuration and simulation the tests of the ads manager and of the screens
// that call it share: named units, two test devices, a probe address nobody answers unless the
// test completes it, and a simulation that loads in half a second and keeps a full-screen
// advertisement up until the test closes it.

#include <memory>
#include <string>

#include "platform/services/advertising_service.h"
#include "platform/services/configuration.h"

namespace rubout_test {

inline const std::string kHintUnit = "unit/hint";
inline const std::string kInterstitialUnit = "unit/inter";
inline const std::string kBannerUnit = "unit/banner";

inline std::shared_ptr<const platform::GameConfiguration> TestAdUnits() {
  auto configuration = std::make_shared<platform::GameConfiguration>();
  configuration->bannerUnitId = kBannerUnit;
  configuration->interstitialUnitId = kInterstitialUnit;
  configuration->hintRewardedUnitId = kHintUnit;
  configuration->dailySpinRewardedUnitId = "unit/daily";
  configuration->shopRewardedUnitId = "unit/shop";
  configuration->testDeviceIds = {"device-a", "device-b"};
  configuration->connectivityProbeUrl = "https://probe.example/";
  return configuration;
}

inline platform::AdSimulationSettings TestAdSimulation() {
  platform::AdSimulationSettings settings;
  settings.loadLatencySeconds = 0.5;
  settings.durationSeconds = 30;  // long enough to stay on screen until a test closes it
  settings.noFillMessage = "No fill.";
  settings.seed = 1;
  return settings;
}

}  // namespace rubout_test
