/*
 * Fetches web addresses without blocking the caller. Get refuses anything but http and https, sets
 * up a curl easy handle and stores it in transfers_; Poll then moves the stored transfers forward
 * and completes the operations of those that have ended. The caller holds the same
 * WebRequestOperation as the Transfer and learns the outcome from it. Transfers advance only
 * inside Poll, so it has to be called again and again while requests run.
 */
#include "platform/services/curl_web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/services/browser.h"

namespace platform {

namespace {
// 1 << 20 is 1,048,576 bytes. Poll shifts it back by 20 to print "1 MiB", so a cap should stay a
// whole number of MiB.
constexpr std::size_t kMaxBody = 1 << 20;

std::once_flag curlInit;

}  // namespace

// curl keeps raw pointers to this object (write target and error buffer), so it lives behind a
// unique_ptr at a fixed address and must outlive its easy handle.
struct CurlWebClient::Transfer {
  std::shared_ptr<WebRequestOperation> operation;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  // Past the cap the transfer is ended at once (taking fewer bytes than offered aborts it): a
  // cut body is not an answer, and the rest would be downloaded for nothing.
  static size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The body never exceeds the cap, so the unsigned subtraction cannot wrap. With 1,048,000
    // bytes held there is room for 576, and a piece of 577 is refused.
    if (bytes > kMaxBody - transfer.body.size()) {
      transfer.tooLarge = true;
      return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
  }
};

CurlWebClient::CurlWebClient(double timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    transfer->operation->Complete("cancelled");
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequestOperation> CurlWebClient::Get(const std::string& url) {
  auto operation = std::make_shared<WebRequestOperation>(url);
  if (!IsWebAddress(url)) {
    operation->Complete("refused: \"" + url + "\" is not an http or https address");
    return operation;
  }
  CURL* easy = curl_easy_init();
  if (!easy || !multi_) {
    operation->Complete("cannot start a web request");
    if (easy) curl_easy_cleanup(easy);
    return operation;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->operation = operation;
  // 10.0 seconds becomes 10000. The floor of 1 matters because curl takes a time-out of 0 as no
  // limit on the request.
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds_ * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Rubout");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // Ends a transfer whose announced length is over the cap before its body is fetched; Collect
  // catches answers that announce no length.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    operation->Complete("cannot start a web request");
    return operation;
  }
  transfers_.emplace(easy, std::move(transfer));
  return operation;
}

void CurlWebClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    Transfer& transfer = *it->second;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Tested first: an abort by Collect arrives as an ordinary write error, and only the flag
    // tells that the size was the cause.
    if (transfer.tooLarge || message->data.result == CURLE_FILESIZE_EXCEEDED) {
      error = "the answer is larger than " + std::to_string(kMaxBody >> 20) + " MiB";
      transfer.body.clear();
    } else if (message->data.result != CURLE_OK) {
      error = transfer.error[0] ? transfer.error : curl_easy_strerror(message->data.result);
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    transfer.operation->Complete(std::move(error), status, std::move(transfer.body));
    // The message does not survive this call, so its result has to be read before it.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    transfers_.erase(it);
  }
}

}  // namespace platform
