#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests of web requests: a real socket, so the real web
// client's transport (connect, answer, time-out) is what the tests see.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rubout_test {

// A port the tests cannot have would make every request fail for a reason they do not test.
[[noreturn]] inline void FailWith(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// A tiny HTTP server on 127.0.0.1 with these pages: /ok (200 "pong"), /missing (404), /silent,
// which reads the request and never answers, and /endless and /large, 64 MiB of body without
// and with its length announced.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
      FailWith("cannot listen on a loopback port");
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
      if (path == "/endless" || path == "/large") {
        SendLargeBody(client, path == "/large");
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

  // 64 MiB of body, announced or not, until the client hangs up.
  static void SendLargeBody(int client, bool announced) {
    constexpr std::size_t kBody = 64u << 20;
    const std::string head = announced
                                 ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) +
                                       "\r\nConnection: close\r\n\r\n"
                                 : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    const std::string chunk(64 * 1024, 'x');
    bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (std::size_t sent = 0; open && sent < kBody; sent += chunk.size())
      open = ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
    ::close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> silent_;
  std::thread thread_;
};

/// A loopback port with nobody listening: a request to it is refused at once.
inline int ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    FailWith("cannot take a loopback port");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace rubout_test
