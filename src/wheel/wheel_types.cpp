/*
 * Ties each of the wheel's three components to a text equal to its class name, for creation by
 * name.
 */
#include "wheel/wheel_types.h"

#include "wheel/spinner_reward.h"
#include "wheel/spinner_watch_ads.h"
#include "wheel/spinner_wheel.h"

void RegisterWheelTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_SpinnerWheel>("SCR_SpinnerWheel");
  registry.Register<SCR_SpinnerReward>("SCR_SpinnerReward");
  registry.Register<SCR_SpinnerWatchAds>("SCR_SpinnerWatchAds");
}
