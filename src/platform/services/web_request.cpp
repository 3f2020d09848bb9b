/*
 * Keeps the state of one web request behind a mutex, beside a fake client that records requests
 * and sends nothing. Complete sets the done flag and the results under one lock, so whoever sees
 * IsDone return true then reads the final error, status and body.
 */
#include "platform/services/web_request.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/services/browser.h"

namespace platform {

bool WebRequestOperation::IsDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}
std::string WebRequestOperation::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}
long WebRequestOperation::StatusCode() const {
  std::lock_guard lock(mutex_);
  return statusCode_;
}
std::string WebRequestOperation::Body() const {
  std::lock_guard lock(mutex_);
  return body_;
}
void WebRequestOperation::Complete(std::string error, long statusCode, std::string body) {
  std::lock_guard lock(mutex_);
  // The first result stands, so a refused address keeps its refusal.
  if (done_) return;
  done_ = true;
  error_ = std::move(error);
  statusCode_ = statusCode;
  body_ = std::move(body);
}

std::shared_ptr<WebRequestOperation> FakeWebClient::Get(const std::string& url) {
  auto operation = std::make_shared<WebRequestOperation>(url);
  if (!IsWebAddress(url))
    operation->Complete("refused: \"" + url + "\" is not an http or https address");
  // Refused requests are recorded too, already finished.
  requests_.push_back(operation);
  return operation;
}

}  // namespace platform
