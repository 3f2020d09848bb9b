#pragma once
// Fake services for the telemetry tests: an in-memory store, a fixed clock, a fixed device and
// an analytics service whose records the test reads.

#include <memory>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/memory_settings_store.h"

struct FakeServices {
  std::shared_ptr<platform::MemorySettingsStore> store =
      std::make_shared<platform::MemorySettingsStore>();
  std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
  std::shared_ptr<platform::FakeDeviceInfo> device = [] {
    auto d = std::make_shared<platform::FakeDeviceInfo>();
    d->name = "kitchen-laptop";
    d->model = "ThinkBox 7";
    d->operatingSystem = "Linux 6.1";
    d->language = "French";
    d->uniqueIdentifier = "device-42";  // Base64: "ZGV2aWNlLTQy"
    return d;
  }();
  std::shared_ptr<platform::AnalyticsService> analytics = MakeAnalyticsService(clock);
  std::shared_ptr<platform::CaptureAnalyticsSink> sink = [this] {
    auto s = std::make_shared<platform::CaptureAnalyticsSink>();
    analytics->AddSink(s);
    return s;
  }();
  std::shared_ptr<platform::FakePushMessaging> push =
      std::make_shared<platform::FakePushMessaging>();

  GameServiceSet Set() const {
    GameServiceSet set;
    set.settings = store;
    set.clock = clock;
    set.device = device;
    set.analytics = analytics;
    set.push = push;
    return set;
  }
};

/// The user id made from FakeServices' device.
inline const char* const kDeviceUserId = "ZGV2aWNlLTQy";
