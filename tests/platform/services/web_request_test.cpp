#include "platform/services/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/curl_web_client.h"

namespace platform {
namespace {

// A tiny HTTP server on 127.0.0.1 with three pages: /ok (200 "pong"), /missing (404), and
// /silent, which reads the request and never answers.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    for (int fd : silent_)
      ::close(fd);
    ::close(listener_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) break;
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      const std::string path = request.substr(4, request.find(' ', 4) - 4);
      if (path == "/silent") {
        silent_.push_back(client);  // held open, never answered
        continue;
      }
      const std::string response =
          path == "/ok"
              ? "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\npong"
              : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      [[maybe_unused]] auto written = ::write(client, response.data(), response.size());
      ::close(client);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> silent_;
  std::thread thread_;
};

// Polls as the frame loop would, a bounded number of frames.
bool RunFrames(WebClient& client, const WebRequestOperation& operation) {
  for (int frame = 0; frame < 2000 && !operation.IsDone(); ++frame) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return operation.IsDone();
}

// A loopback port with nobody listening.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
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
      {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", false, 0, "onnect"},
      {"never answers", server.Url("/silent"), false, 0, "imed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto operation = client.Get(c.url);
    EXPECT_FALSE(operation->IsDone());  // nothing happens outside Poll
    ASSERT_TRUE(RunFrames(client, *operation));
    EXPECT_EQ(operation->Error().empty(), c.succeeds) << operation->Error();
    EXPECT_NE(operation->Error().find(c.errorContains), std::string::npos) << operation->Error();
    EXPECT_EQ(operation->StatusCode(), c.status);
    if (c.succeeds) {
      EXPECT_EQ(operation->Body(), "pong");
    }
  }
}

TEST(CurlWebClient, SeveralRequestsAdvanceTogether) {
  LoopbackServer server;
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
  client.Requests()[0]->Complete("no network");
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->Error(), "no network");
  operation->Complete("");  // a second end is ignored
  EXPECT_EQ(operation->Error(), "no network");
}

}  // namespace
}  // namespace platform
