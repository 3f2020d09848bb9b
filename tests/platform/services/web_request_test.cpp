/*
 * Checks how web requests end: with curl against a server on the loopback interface, and with a
 * fake client whose requests the test ends by hand. Get returns an operation at once. With curl it
 * stays open until Poll, called frame after frame, brings the outcome; with the fake it stays open
 * until Complete is called. An address that is neither http nor https is already done when Get
 * returns, with no Poll at all.
 */
#include "platform/services/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/curl_web_client.h"
#include "support/loopback_server.h"

namespace platform {
namespace {

using rubout_test::LoopbackServer;

// Polls as the frame loop would, a bounded number of frames.
bool RunFrames(WebClient& client, const WebRequestOperation& operation) {
  // 2000 frames of at least 5 ms give a request 10 seconds or more, so one that never ends fails
  // the test instead of hanging it.
  for (int frame = 0; frame < 2000 && !operation.IsDone(); ++frame) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return operation.IsDone();
}

TEST(CurlWebClient, OutcomesAgainstALoopbackServer) {
  LoopbackServer server;
  CurlWebClient client(0.5);
  struct Case {
    std::string name, url;
    bool succeeds;
    long status;
    std::string errorContains;
  };
  const Case cases[] = {
      {"success", server.Url("/ok"), true, 200, ""},
      {"not found", server.Url("/missing"), false, 404, "HTTP 404"},
      {"refused", "http://127.0.0.1:" + std::to_string(rubout_test::ClosedLoopbackPort()) + "/",
       false, 0, "onnect"},
      {"never answers", server.Url("/silent"), false, 0, "imed out"},
      // Cut off at the cap: a part of an answer is not an answer.
      {"endless body", server.Url("/endless"), false, 200, "larger than 1 MiB"},
      {"body announced larger than the cap", server.Url("/large"), false, 200, "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto operation = client.Get(c.url);
    EXPECT_FALSE(operation->IsDone());  // nothing happens outside Poll
    ASSERT_TRUE(RunFrames(client, *operation));
    EXPECT_EQ(operation->Error().empty(), c.succeeds) << operation->Error();
    EXPECT_NE(operation->Error().find(c.errorContains), std::string::npos) << operation->Error();
    // A status of 200 does not mean success: an answer over the cap keeps its 200 beside an error
    // and an empty body.
    EXPECT_EQ(operation->StatusCode(), c.status);
    if (c.succeeds) {
      EXPECT_EQ(operation->Body(), "pong");
    } else {
      EXPECT_EQ(operation->Body(), "");
    }
  }
}

TEST(CurlWebClient, SeveralRequestsAdvanceTogether) {
  LoopbackServer server;
  // A longer limit than the 0.5 above, so the silent request is still open when the quick one
  // ends.
  CurlWebClient client(5.0);
  auto slow = client.Get(server.Url("/silent"));
  auto fast = client.Get(server.Url("/ok"));
  ASSERT_TRUE(RunFrames(client, *fast));  // not held up behind the silent one
  EXPECT_TRUE(fast->Error().empty());
  EXPECT_FALSE(slow->IsDone());
}

TEST(WebClients, OnlyHttpAndHttpsAreFetched) {
  CurlWebClient curl;
  FakeWebClient fake;
  for (WebClient* client : {static_cast<WebClient*>(&curl), static_cast<WebClient*>(&fake)}) {
    for (const char* url : {"file:///etc/passwd", "gopher://x", "ftp://127.0.0.1/", ""}) {
      auto operation = client->Get(url);
      ASSERT_TRUE(operation->IsDone()) << url;
      EXPECT_NE(operation->Error().find("not an http or https address"), std::string::npos);
    }
  }
}

TEST(FakeWebClient, RequestsEndWhenTheTestSays) {
  FakeWebClient client;
  auto operation = client.Get("https://www.example.com/");
  client.Poll();
  EXPECT_FALSE(operation->IsDone());
  ASSERT_EQ(client.Requests().size(), 1u);
  // Requests holds the same operation that Get returned, so ending it here shows through the
  // test's own pointer.
  client.Requests()[0]->Complete("no network");
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->Error(), "no network");
  operation->Complete("");  // a second end is ignored
  EXPECT_EQ(operation->Error(), "no network");
}

}  // namespace
}  // namespace platform
