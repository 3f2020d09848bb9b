/*
 * Gives a desktop build its libcurl web client and system browser opener; the two storage
 * functions have no work here.
 */
#include "platform/services/curl_web_client.h"
#include "platform/services/host_services.h"

namespace platform {

std::shared_ptr<WebClient> MakeHostWebClient(double timeoutSeconds) {
  return std::make_shared<CurlWebClient>(timeoutSeconds);
}

std::shared_ptr<Browser> MakeHostBrowser() {
  return std::make_shared<SystemBrowser>();
}

void HostStorageChanged() {}

std::string HostStorageProblem() {
  return {};
}

}  // namespace platform
