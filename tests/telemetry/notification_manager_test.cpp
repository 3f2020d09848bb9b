// Push messages: tokens and messages logged, delivery started only once someone listens, and
// nothing reaching a destroyed manager.
#include "telemetry/notification_manager.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "telemetry_fixture.h"

using rubout_test::TestWorld;

namespace {

class Push : public ::testing::Test {
 protected:
  GameServiceSet SetWithStart() {
    GameServiceSet set = fakes.Set();
    // Delivers at once, as the local service does with its token when started.
    set.startPushMessaging = [this] {
      ++starts;
      fakes.push->DeliverToken("token-at-start");
    };
    return set;
  }

  FakeServices fakes;
  int starts = 0;
  ScopedGameServices services{SetWithStart()};
  TestWorld world;
};

TEST_F(Push, TokensAndMessagesAreLoggedWhateverTheSwitch) {
  EXPECT_TRUE(fakes.store->SetInt("NotificationEnable", 0));
  world.engine.CreateObject("Notifications")->AddComponent<NotificationManager>();
  world.Step();
  world.log->Clear();
  fakes.push->DeliverToken("abc123");
  fakes.push->DeliverToken("");
  fakes.push->DeliverMessage({.from = "sender-7", .title = "t", .body = "b", .data = {}});
  EXPECT_EQ(world.log->Lines(),
            (std::vector<std::string>{
                "Received Registration Token: abc123",
                "Received Registration Token: ", "Received a new message from: sender-7"}));
}

TEST_F(Push, DeliveryStartsOnceAndOnlyAfterSubscribing) {
  world.engine.CreateObject("A")->AddComponent<NotificationManager>();
  world.engine.CreateObject("B")->AddComponent<NotificationManager>();
  world.Step();
  EXPECT_EQ(starts, 1);
  // The first manager had subscribed when its start delivered the token, so it was heard;
  // the second, subscribing later, does not start delivery again.
  EXPECT_EQ(world.log->Count("Received Registration Token: token-at-start"), 1);
}

TEST_F(Push, ADestroyedManagerHearsNothingMore) {
  auto* manager = world.engine.CreateObject("Notifications")->AddComponent<NotificationManager>();
  world.Step();
  world.engine.Destroy(&manager->gameObject());
  world.Step();
  world.log->Clear();
  fakes.push->DeliverToken("late");
  fakes.push->DeliverMessage({.from = "late-sender", .title = "", .body = "", .data = {}});
  EXPECT_TRUE(world.log->Lines().empty());
  EXPECT_EQ(fakes.push->TokenReceived.Count(), 0u);
  EXPECT_EQ(fakes.push->MessageReceived.Count(), 0u);
}

}  // namespace
