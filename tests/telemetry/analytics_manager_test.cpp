// Analytics start-up: one manager across scenes, the dependency check whatever its result, the
// raw event logger, the advertising-identifier handler.
#include "telemetry/analytics_manager.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "telemetry/telemetry_types.h"
#include "telemetry_fixture.h"

using platform::AnalyticsParameter;
using rubout_test::TestWorld;

namespace {

// Fixture order matters here. Members are built in declaration order, so services can call
// fakes.Set(), and the constructor body then runs with all of them in place. The destructor body
// resets the manager's static state before world, services and fakes go away, in that order.
// Resetting at both ends keeps a manager or user id from one test out of the next.
class Startup : public ::testing::Test {
 protected:
  Startup() {
    AnalyticsManager::ResetForTests();
    RegisterTelemetryTypes(platform::ComponentRegistry::Global());
  }
  ~Startup() override { AnalyticsManager::ResetForTests(); }

  FakeServices fakes;
  ScopedGameServices services{fakes.Set()};
  TestWorld world;
};

// A sink whose back end is missing: the dependency check reports it.
struct MissingSink : platform::AnalyticsSink {
  void Write(const platform::AnalyticsRecord&) override {}
  bool Available() const override { return false; }
};

TEST_F(Startup, ASecondManagerInALaterSceneIsDestroyedAndTheFirstStays) {
  world.engine.RegisterScene("Boot", [](platform::Engine& e, std::string&) {
    e.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    return true;
  });
  world.engine.RegisterScene("Other", [](platform::Engine&, std::string&) { return true; });
  ASSERT_TRUE(world.engine.LoadSceneNow("Boot"));
  AnalyticsManager* first = AnalyticsManager::Instance();
  // Guards the comparisons below: with no first manager, a null Instance() later would equal it
  // and pass.
  ASSERT_NE(first, nullptr);
  world.engine.LoadScene("Other");
  world.Step();
  EXPECT_EQ(AnalyticsManager::Instance(), first) << "kept across the scene change";
  world.engine.LoadScene("Boot");
  world.Step();
  world.Step();
  EXPECT_EQ(AnalyticsManager::Instance(), first);
  EXPECT_EQ(world.engine.FindObjectsOfType<AnalyticsManager>().size(), 1u);
  // Two awake lines with one manager left show that the second Boot load really made another
  // manager, which woke and was then removed.
  EXPECT_EQ(world.log->Count(" AnalyticsManager awake"), 2);
}

TEST_F(Startup, TheServiceIsSetUpEvenWhenDependenciesAreMissing) {
  fakes.analytics->AddSink(std::make_shared<MissingSink>());
  world.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  EXPECT_FALSE(AnalyticsManager::ServiceReady());
  world.Step();  // Start: the check runs on the service's worker
  // Dropping every handle destroys the service, which waits for its check to finish.
  GameServices::Install({});
  fakes.analytics.reset();
  EXPECT_TRUE(AnalyticsManager::ServiceReady());
  // The single entry is the manager's own awake line, so the failed dependency check added none.
  EXPECT_TRUE(world.log->Entries().size() == 1u) << "nothing reported to the player";
}

TEST_F(Startup, AdvertisingIdentifierSwitchesCollectionOn) {
  // Switched off by hand first, so that finding it on afterwards can only come from the handler.
  fakes.analytics->SetCollectionEnabled(false);
  AnalyticsManager* manager =
      world.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  world.log->Clear();
  // The second argument is false here and collection is still switched on; the identifier becomes
  // the user id unchanged.
  manager->OnAdvertisingIdentifierRecieved("ad-id-1", false, "ignored");
  EXPECT_TRUE(fakes.analytics->CollectionEnabled());
  EXPECT_EQ(AnalyticsManager::UniqueUserId(), "ad-id-1");
  EXPECT_EQ(world.log->Lines(),
            (std::vector<std::string>{" AnalyticsManager init  ", "Call reporter initialize"}));
}

TEST_F(Startup, CollectionStaysOnAtStartUp) {
  // Nothing sets the switch beforehand, so this covers the service's initial state together with
  // whatever Awake and Start do to it.
  world.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  world.Step();
  EXPECT_TRUE(fakes.analytics->CollectionEnabled());
}

// One call and its two outcomes: name and parameters go in, sentName and sent are what the sink
// must hold, and lines is the log text. Blanks are removed only on the way to the sink, so "stage
// no" with "1 0" is sent as "stageno" with "10" but logged as "stage no:1 0,".
struct RawEventCase {
  const char* label;
  bool purchase;
  std::string name;
  // A sorted map, so the order written in a case is lost: b then a comes out as a then b, both
  // sent and logged.
  std::map<std::string, std::string> parameters;
  const char* sentName;
  std::vector<AnalyticsParameter> sent;
  // The heading and the joined entries are separate lines. An empty map still gives the second
  // one, as "". Purchases put a space after the colon and plain events do not.
  std::vector<std::string> lines;
};

TEST_F(Startup, RawEventsAreSentWithoutBlanksAndLoggedWithThem) {
  AnalyticsManager* manager =
      world.engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  const std::vector<RawEventCase> cases = {
      {"blanks everywhere",
       false,
       "level up",
       {{"stage no", "1 0"}},
       "levelup",
       {{"stageno", std::string("10")}},
       {"LogEvent: level up", "stage no:1 0,\n"}},
      {"no entries", false, "session", {}, "session", {}, {"LogEvent: session", ""}},
      {"entries in key order",
       false,
       "e",
       {{"b", "2"}, {"a", "1"}},
       "e",
       {{"a", std::string("1")}, {"b", std::string("2")}},
       {"LogEvent: e", "a:1,\nb:2,\n"}},
      {"purchase texts",
       true,
       "buy pack",
       {{"pack id", "big one"}},
       "buypack",
       {{"packid", std::string("bigone")}},
       {"LogPurchaseEvent: buy pack", "pack id: big one,\n"}},
  };
  for (const RawEventCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Both are emptied for each case, since the checks expect exactly one record and compare the
    // whole log.
    fakes.sink->Clear();
    world.log->Clear();
    if (c.purchase)
      manager->LogPurchaseEvent(c.name, c.parameters, 4.99f, "EUR");
    else
      manager->LogEvent(c.name, c.parameters);
    const auto records = fakes.sink->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, c.sentName);
    EXPECT_EQ(records[0].parameters, c.sent) << "price and currency are not sent";
    EXPECT_EQ(world.log->Lines(), c.lines);
  }
  fakes.sink->Clear();
  world.log->Clear();
  // The overload without a map also strips blanks from the name but logs nothing, unlike a call
  // with an empty map, which logs two lines.
  manager->LogEvent("app open");
  ASSERT_EQ(fakes.sink->Records().size(), 1u);
  EXPECT_EQ(fakes.sink->Records()[0].name, "appopen");
  EXPECT_TRUE(fakes.sink->Records()[0].parameters.empty());
  EXPECT_TRUE(world.log->Lines().empty());
}

}  // namespace
