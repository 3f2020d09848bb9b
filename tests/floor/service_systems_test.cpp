// The services' frame hooks: web requests advance with the frames, so a routine can wait on
// one across frames and give up after a time-out.
#include "floor/service_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "floor/game_services.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;

namespace {

// Ends each request on the given poll, counting polls.
class PolledClient : public WebClient {
 public:
  // Polls are counted from 1, so 3 ends the request on the third poll and 0 matches none.
  explicit PolledClient(int endOnPoll) : endOnPoll_(endOnPoll) {}
  // Shares the request with the caller and remembers just the latest one; a second Get() would
  // leave the earlier request without an end.
  std::shared_ptr<WebRequestOperation> Get(const std::string& url) override {
    request_ = std::make_shared<WebRequestOperation>(url);
    return request_;
  }
  // The count goes up before the comparison: with endOnPoll_ at 3, the third call completes the
  // request. The match is exact, so it completes once, and the request must exist by that poll.
  void Poll() override {
    ++polls;
    if (request_ && polls == endOnPoll_) request_->Complete("", 200, "ok");
  }
  int polls = 0;

 private:
  int endOnPoll_;
  std::shared_ptr<WebRequestOperation> request_;
};

// Fetches the configured probe address and waits for it, at most `timeoutSeconds`.
class Prober : public Behaviour {
 public:
  float timeoutSeconds = 1.0f;
  // Stays at -1 until the request has ended, and also after a time-out.
  int doneOnFrame = -1;
  bool timedOut = false;
  std::string error;

  void Start() override { StartRoutine(Probe()); }

 private:
  Routine Probe() {
    std::shared_ptr<WebRequestOperation> request =
        GameServices::Web()->Get(GameServices::Configuration()->connectivityProbeUrl);
    // The condition may use this plain pointer because `request`, a local of the routine, keeps
    // the operation alive across the wait.
    const WebRequestOperation* watched = request.get();
    // Fixed once, before waiting, so the limit covers the whole wait and doesn't start again each
    // frame.
    const float deadline = Time::time() + timeoutSeconds;
    // The condition captures plain pointers only: nothing with a destructor in the await.
    co_await WaitUntil(
        [watched, deadline] { return watched->IsDone() || Time::time() >= deadline; });
    // The wait ends for either reason, so the request is asked again. If it finished in the very
    // frame of the deadline, it counts as done and not as timed out.
    if (!request->IsDone()) {
      timedOut = true;
      co_return;
    }
    doneOnFrame = Time::FrameCount();
    error = request->Error();
  }
};

struct Case {
  const char* name;
  int endOnPoll;  // 0: never
  float timeoutSeconds;
  bool timedOut;
};

TEST(WebClientSystem, ARoutineAwaitsARequestAcrossFramesOrGivesUp) {
  const Case cases[] = {
      {"ends on the third frame", 3, 1.0f, false},
      {"never ends: the time-out wins", 0, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = std::make_shared<PolledClient>(c.endOnPoll);
    auto configuration = std::make_shared<GameConfiguration>();
    configuration->connectivityProbeUrl = "https://probe.test/";
    GameServiceSet set;
    set.configuration = configuration;
    set.web = client;
    // Declared before the world, so it is destroyed after it: the engine, its web system and the
    // prober never outlive the services they use.
    ScopedGameServices services(std::move(set));
    TestWorld world;
    world.engine.AddSystem(std::make_unique<WebClientSystem>());
    auto* prober = world.engine.CreateObject("probe")->AddComponent<Prober>();
    prober->timeoutSeconds = c.timeoutSeconds;

    world.Step(30);
    // Holds for both cases, so polling goes on after the request has ended or the routine has
    // given up.
    EXPECT_EQ(client->polls, 30) << "polled once a frame";
    EXPECT_EQ(prober->timedOut, c.timedOut);
    if (!c.timedOut) {
      EXPECT_EQ(prober->error, "");
      // The third poll ends the request. Allowing frame 3 or 4 leaves open whether the routine
      // looks before or after the poll within a frame.
      EXPECT_GE(prober->doneOnFrame, 3) << "seen only after the poll that ended it";
      EXPECT_LE(prober->doneOnFrame, 4);
    }
  }
}

TEST(GameServices, StandInsForTheWebAndTheBrowser) {
  ScopedGameServices services;
  auto web = std::dynamic_pointer_cast<FakeWebClient>(GameServices::Web());
  ASSERT_NE(web, nullptr) << "a test never reaches the network";
  web->Get("https://example.test/");
  EXPECT_EQ(web->Requests().size(), 1u);
  auto browser = std::dynamic_pointer_cast<RecordingBrowser>(GameServices::Browser());
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(GameServices::Browser()->OpenUrl("https://example.test/privacy"));
  EXPECT_EQ(browser->Opened(), std::vector<std::string>{"https://example.test/privacy"});
}

TEST(GameServices, EveryInstallStartsANewGeneration) {
  // Compared relative to this value, since earlier tests in the same process may already have
  // raised the counter.
  const auto before = GameServices::Generation();
  {
    ScopedGameServices services;
    EXPECT_EQ(GameServices::Generation(), before + 1);
  }
  EXPECT_EQ(GameServices::Generation(), before + 2) << "putting the old set back is one too";
}

}  // namespace
