#pragma once
// The web client of a player's machine, on libcurl's multi interface.

#include <map>
#include <memory>
#include <string>

#include "platform/services/web_request.h"

namespace platform {

/// Runs requests on one curl multi handle, advanced by Poll. Follows up to five redirects, to
/// http and https only. A response of 400 or above ends with the error "HTTP <status>".
class CurlWebClient : public WebClient {
 public:
  /// `timeoutSeconds` bounds each request from start to end (connection included).
  explicit CurlWebClient(double timeoutSeconds = 10.0);
  /// Ends requests still running with the error "cancelled".
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  /// Changes the time-out of later requests.
  void TimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }
  /// The time-out of later requests.
  double TimeoutSeconds() const { return timeoutSeconds_; }

  std::shared_ptr<WebRequestOperation> Get(const std::string& url) override;
  void Poll() override;

 private:
  struct Transfer;
  double timeoutSeconds_;
  void* multi_;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
