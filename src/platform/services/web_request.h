#pragma once
// Asynchronous web requests, polled once a frame; a routine waits on the operation's IsDone.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

/// One request in flight or finished. Shared between the client and whoever waits on it.
class WebRequestOperation {
 public:
  /// A request for `url`, not finished.
  explicit WebRequestOperation(std::string url) : url_(std::move(url)) {}
  /// Whether the request has ended, with or without an error.
  bool IsDone() const;
  /// Why it failed ("HTTP 404", a transport error, a refusal); empty when it succeeded or is
  /// still running.
  std::string Error() const;
  /// The HTTP status of the response; 0 when none arrived.
  long StatusCode() const;
  /// The response body (at most 1 MiB is kept).
  std::string Body() const;
  /// The address requested.
  const std::string& Url() const { return url_; }
  /// Ends the request; used by the clients. Later calls are ignored.
  void Complete(std::string error, long statusCode = 0, std::string body = {});

 private:
  const std::string url_;
  mutable std::mutex mutex_;
  bool done_ = false;
  std::string error_;
  long statusCode_ = 0;
  std::string body_;
};

/// Starts GET requests. Main thread only: requests advance only inside Poll.
class WebClient {
 public:
  virtual ~WebClient() = default;
  /// Starts a GET of an http or https address; anything else ends at once with an error.
  virtual std::shared_ptr<WebRequestOperation> Get(const std::string& url) = 0;
  /// Advances every request without blocking; the frame loop calls it once a frame.
  virtual void Poll() = 0;
};

/// Requests that a test ends by hand.
class FakeWebClient : public WebClient {
 public:
  /// Records the request; it stays running until the test completes it.
  std::shared_ptr<WebRequestOperation> Get(const std::string& url) override;
  /// Does nothing: the test decides when requests end.
  void Poll() override {}
  /// Every request made, oldest first.
  const std::vector<std::shared_ptr<WebRequestOperation>>& Requests() const { return requests_; }

 private:
  std::vector<std::shared_ptr<WebRequestOperation>> requests_;
};

}  // namespace platform
