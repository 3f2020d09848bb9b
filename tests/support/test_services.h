#pragma once
// The game's services as the screen and advertising tests install them for their length: a
// store in memory, analytics on a fake clock recorded by a sink, the advertising simulation and
// a web client the test answers. Built in one place, so that every fixture's fakes mean the
// same and a new service is added once.

#include <memory>
#include <optional>

#include "floor/game_services.h"
#include "platform/services/advertising_service.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/clock.h"
#include "platform/services/configuration.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/web_request.h"
#include "support/ad_test_setup.h"

namespace rubout_test {

/// Which fakes TestServices installs. What is left out gets the in-memory stand-ins of
/// GameServices::Install.
struct ServiceFakes {
  /// The store to install (null: a new empty one).
  std::shared_ptr<platform::MemorySettingsStore> store;
  /// The time is `clock`'s, which the test moves (false: the stand-in's).
  bool clock = true;
  /// Analytics on `clock`, every record kept by `sink`.
  bool analytics = true;
  /// Web requests the test answers through `web`.
  bool web = true;
  /// The configuration (null: the stand-in's).
  std::shared_ptr<const platform::GameConfiguration> configuration = TestAdUnits();
  /// The settings of the advertising simulation `ads` (none: the stand-in is made from the
  /// configuration on first use).
  std::optional<platform::AdSimulationSettings> advertising = TestAdSimulation();

  /// Only a store: for screens that read the profile and need no other fake.
  static ServiceFakes StoreOnly() {
    ServiceFakes fakes;
    fakes.clock = false;
    fakes.analytics = false;
    fakes.web = false;
    fakes.configuration = nullptr;
    fakes.advertising.reset();
    return fakes;
  }
};

/// Installs the fakes for as long as it lives and puts the services before it back after.
/// The handles left empty are the fakes not asked for.
class TestServices {
 public:
  explicit TestServices(const ServiceFakes& fakes = {})
      : store(fakes.store ? fakes.store : std::make_shared<platform::MemorySettingsStore>()),
        analytics(fakes.analytics ? MakeAnalyticsService(clock) : nullptr),
        ads(fakes.advertising ? std::make_shared<platform::AdvertisingService>(*fakes.advertising)
                              : nullptr),
        web(fakes.web ? std::make_shared<platform::FakeWebClient>() : nullptr) {
    if (analytics) analytics->AddSink(sink);
    GameServiceSet set;
    set.settings = store;
    if (fakes.clock) set.clock = clock;
    set.analytics = analytics;
    set.configuration = fakes.configuration;
    set.advertising = ads;
    set.web = web;
    installed_.emplace(std::move(set));
  }

  std::shared_ptr<platform::MemorySettingsStore> store;
  std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
  std::shared_ptr<platform::CaptureAnalyticsSink> sink =
      std::make_shared<platform::CaptureAnalyticsSink>();
  std::shared_ptr<platform::AnalyticsService> analytics;
  std::shared_ptr<platform::AdvertisingService> ads;
  std::shared_ptr<platform::FakeWebClient> web;

 private:
  std::optional<ScopedGameServices> installed_;
};

}  // namespace rubout_test
