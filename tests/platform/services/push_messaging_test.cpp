/*
 * Drives local push messaging, where a file dropped into an inbox folder becomes a message, and
 * the fake that raises whatever it is handed. Most tests call PollInbox themselves, so delivery
 * happens on the test's thread at a known moment; one starts the watcher and waits for its thread.
 * A good file is delivered and removed, a bad one is moved aside with a reason in the log, and a
 * file stays in place while no one is subscribed.
 */
#include "platform/services/push_messaging.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "platform/engine/log.h"
#include "temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Fixture with a subscriber already in place, so a poll delivers at once and the received messages
// can be read from the lists. A test that needs an inbox without a listener has to build its own
// object.
class LocalPush : public ::testing::Test {
 protected:
  // Has to stay above the messaging object: members are initialised in this order, and the next
  // one takes its path from here.
  testing::TempDir dir;
  LocalPushMessaging push{dir / "data"};
  std::vector<PushMessageEvent> messages;
  std::vector<std::string> senders;
  void SetUp() override {
    push.MessageReceived.Subscribe([this](const std::string& sender, const PushMessageEvent& m) {
      senders.push_back(sender);
      messages.push_back(m);
    });
  }
  // Creates the inbox first, since it may not exist before the first poll. The file is written
  // directly under the given name, which is fine as long as no watcher is running.
  void Drop(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(push.InboxDir());
    std::ofstream(push.InboxDir() + "/" + name) << text;
  }
};

TEST_F(LocalPush, TokenIsMadePerInstallationAndRaised) {
  std::vector<std::string> tokens;
  push.TokenReceived.Subscribe(
      [&](const std::string&, const PushTokenEvent& e) { tokens.push_back(e.token); });
  const std::string token = push.RegisterToken();
  EXPECT_EQ(token.size(), 32u);
  // A second object on the same folder stands for a later run and must find the stored token. Its
  // own event has no subscriber, so the list still holds one entry.
  LocalPushMessaging again(dir / "data");
  EXPECT_EQ(again.RegisterToken(), token);
  EXPECT_EQ(tokens, std::vector<std::string>{token});
}

TEST(LocalPushFailures, AFolderThatCannotBeMadeIsToldOnceNamingWhatIsLost) {
  testing::TempDir dir;
  std::ofstream(dir / "file") << "not a folder";
  ScopedLogCapture log;
  LocalPushMessaging push(dir / "file/data");
  EXPECT_EQ(push.RegisterToken(), "");
  // Three failed polls, but together with the token's line the log must hold only two lines: the
  // missing inbox is told once.
  for (int poll = 0; poll < 3; ++poll)
    EXPECT_EQ(push.PollInbox(), 0);
  const auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0].rfind("push messaging: cannot store the registration token: ", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("push messaging: no inbox: ", 0), 0u) << lines[1];
}

TEST_F(LocalPush, DroppedFilesBecomeMessagesInNameOrderAndAreRemoved) {
  // Dropped in the order b, a to show that delivery follows the names and not the order of
  // arrival. The .tmp file does not count as a message yet and stays where it is.
  Drop("b.json", R"({"from": "sender-2", "data": {"k": "v"}})");
  Drop("a.json", R"({"from": "sender-1", "title": "Daily spin", "body": "Ready"})");
  Drop("c.json.tmp", R"({"from": "still being written"})");
  EXPECT_EQ(push.PollInbox(), 2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].from, "sender-1");
  EXPECT_EQ(messages[0].title, "Daily spin");
  EXPECT_EQ(messages[1].data.at("k"), "v");
  EXPECT_EQ(senders[0], "local");
  EXPECT_FALSE(std::filesystem::exists(push.InboxDir() + "/a.json"));
  EXPECT_TRUE(std::filesystem::exists(push.InboxDir() + "/c.json.tmp"));
  EXPECT_EQ(push.PollInbox(), 0);  // each message once
}

TEST_F(LocalPush, BadFilesAreSetAsideWithAReason) {
  ScopedLogCapture log;
  Drop("1.json", "{not json");
  Drop("2.json", R"({"title": "no sender"})");
  Drop("3.json", R"({"from": "x", "data": {"n": 3}})");
  // A link is neither followed nor moved, so it is missing from the list of rejected names below
  // and adds no log entry: five names, four reports.
  std::filesystem::create_symlink("/etc/hostname", push.InboxDir() + "/4.json");
  Drop("5.json", R"({"from": "x", "n": 1e999})");
  EXPECT_EQ(push.PollInbox(), 0);
  EXPECT_TRUE(messages.empty());
  for (const char* name : {"1.json", "2.json", "3.json", "5.json"})
    EXPECT_TRUE(std::filesystem::exists(push.InboxDir() + "/rejected/" + name)) << name;
  EXPECT_TRUE(log->Contains("push messaging: " + push.InboxDir() +
                            "/2.json: missing \"from\"; moved to " + push.InboxDir() +
                            "/rejected/2.json"));
  EXPECT_EQ(log->Entries().size(), 4u);  // the link is skipped, not read
  EXPECT_EQ(push.PollInbox(), 0);
  EXPECT_EQ(log->Entries().size(), 4u);  // each bad file is reported once, not at every poll
}

TEST(LocalPushInbox, AMessageStaysUntilSomeoneReceivesIt) {
  // Between two scenes no one listens; what arrives then is delivered once someone does.
  testing::TempDir dir;
  LocalPushMessaging push(dir / "data");
  std::filesystem::create_directories(push.InboxDir());
  std::ofstream(push.InboxDir() + "/a.json") << R"({"from": "between scenes"})";
  std::ofstream(push.InboxDir() + "/b.json") << R"({"from": "also"})";
  // Without a subscriber nothing counts as delivered, and both files must still be there for the
  // later poll.
  EXPECT_EQ(push.PollInbox(), 0);
  EXPECT_TRUE(std::filesystem::exists(push.InboxDir() + "/a.json"));
  EXPECT_TRUE(std::filesystem::exists(push.InboxDir() + "/b.json"));

  std::vector<std::string> from;
  push.MessageReceived.Subscribe(
      [&](const std::string&, const PushMessageEvent& m) { from.push_back(m.from); });
  EXPECT_EQ(push.PollInbox(), 2);
  EXPECT_EQ(from, (std::vector<std::string>{"between scenes", "also"}));
  EXPECT_FALSE(std::filesystem::exists(push.InboxDir() + "/a.json"));
}

TEST_F(LocalPush, TheWatcherDeliversOnItsOwnThread) {
  std::promise<std::thread::id> delivered;
  // Runs in addition to the fixture's own subscriber. A promise can be set only once, so this test
  // must drop exactly one message.
  push.MessageReceived.Subscribe([&](const std::string&, const PushMessageEvent&) {
    delivered.set_value(std::this_thread::get_id());
  });
  push.Start(0.05);
  // The watcher is already running, so the file is written under a name it ignores and then
  // renamed; it can never see a half-written message.
  Drop("m.json.tmp", R"({"from": "watcher"})");
  std::filesystem::rename(push.InboxDir() + "/m.json.tmp", push.InboxDir() + "/m.json");
  // Taking the future after the drop is fine, because the promise keeps a value that was set
  // earlier.
  auto future = delivered.get_future();
  ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
  EXPECT_NE(future.get(), std::this_thread::get_id());
  // Ends the watcher before the promise, which the handler holds by reference, goes out of scope.
  push.Stop();
}

TEST(FakePush, RaisesWhatTheTestHandsIt) {
  FakePushMessaging push;
  std::string token, from;
  push.TokenReceived.Subscribe(
      [&](const std::string&, const PushTokenEvent& e) { token = e.token; });
  push.MessageReceived.Subscribe(
      [&](const std::string&, const PushMessageEvent& m) { from = m.from; });
  push.DeliverToken("");
  // The first field is the sender, the only one this test looks at.
  push.DeliverMessage({"someone", "", "", {}});
  EXPECT_EQ(token, "");
  EXPECT_EQ(from, "someone");
}

}  // namespace
}  // namespace platform
