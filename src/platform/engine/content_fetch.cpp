/*
 * Answers whether content can be read yet, asking a replacement function if one is set and the
 * host otherwise; setting a null function restores the host's answer.
 */
#include "platform/engine/content_fetch.h"

#include <utility>

namespace platform {

namespace {
std::function<bool(const std::string&)>& Override() {
  static std::function<bool(const std::string&)> answer;
  return answer;
}
}  // namespace

bool ContentReady(const std::string& path) {
  const auto& answer = Override();
  return answer ? answer(path) : detail::HostContentReady(path);
}

void SetContentReadyForTests(std::function<bool(const std::string& path)> answer) {
  Override() = std::move(answer);
}

}  // namespace platform
