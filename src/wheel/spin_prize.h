#pragma once
// What one spin of the wheel gives, decided at the spin's tap: the reward the profile pays,
// and what the reward popup shows and reports when the wheel stops.

#include <string>

#include "platform/engine/asset.h"
#include "platform/gpu/gpu_assets.h"
#include "profile/player_profile.h"

/// One spin's prize.
struct SpinPrize {
  /// What the profile pays: coins, or an eraser.
  SCR_PlayerProfile::Reward reward;
  /// The picture the popup shows.
  platform::AssetHandle<platform::Sprite> image;
  /// The popup's text.
  std::string text;
  /// The reward name and amount of the daily-spin telemetry event.
  std::string eventName;
  /// See eventName.
  int eventAmount = 0;
};
