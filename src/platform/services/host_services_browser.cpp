// The browser's services: requests through the page's fetch, web pages in a new tab, the
// player's files kept in IndexedDB, no service threads.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/engine/log.h"
#include "platform/services/host_services.h"

namespace platform {

namespace {

// The requests in flight, by the number the page's side knows them by. Operations are shared
// with whoever waits on them; the page reports back through rubout_fetch_done.
std::map<int, std::shared_ptr<WebRequestOperation>>& InFlight() {
  static std::map<int, std::shared_ptr<WebRequestOperation>> requests;
  return requests;
}

// Starts a GET of `url` with a time-out; the answer comes back in rubout_fetch_done. A request
// that fails as a CORS request (a network error, or an answer without CORS headers) is tried
// once more as an opaque one: if that answers, the address was reached.
// clang-format off
EM_JS(void, rubout_fetch_start, (int id, const char* url, double timeoutMs), {
  const address = UTF8ToString(url);
  const copy = function(text) {
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  };
  const report = function(status, error, body) {
    const errorText = copy(error);
    const bodyText = copy(body);
    Module._rubout_fetch_done(id, status, errorText, bodyText);
    _free(errorText);
    _free(bodyText);
  };
  const attempt = function(mode) {
    const abort = new AbortController();
    const timer = setTimeout(function() { abort.abort(); }, timeoutMs);
    return fetch(address, {method: "GET", mode: mode, cache: "no-store", signal: abort.signal})
        .finally(function() { clearTimeout(timer); });
  };
  attempt("cors")
      .then(function(response) {
        return response.text().then(function(body) {
          report(response.status, response.status >= 400 ? "HTTP " + response.status : "", body);
        });
      })
      .catch(function(corsError) {
        if (corsError && corsError.name === "AbortError") {
          report(0, "timed out", "");
          return;
        }
        attempt("no-cors")
            .then(function() { report(0, "", ""); })
            .catch(function(error) {
              report(0, error && error.name === "AbortError" ? "timed out" : "network error", "");
            });
      });
});
// clang-format on

// With noopener the browser answers null whether or not the tab opened, so only an error is a
// failure (a pop-up blocker's refusal is shown by the browser itself).
// clang-format off
EM_JS(int, rubout_open_tab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, rubout_storage_changed, (), {
  if (Module.ruboutStorage) Module.ruboutStorage.request();
});
// clang-format on

// The page's storage problem as a string the caller frees, or null while there is none.
// clang-format off
EM_JS(char*, rubout_storage_problem, (), {
  const problem = Module.ruboutStorage ? Module.ruboutStorage.problem : null;
  if (!problem) return 0;
  const size = lengthBytesUTF8(problem) + 1;
  const memory = _malloc(size);
  stringToUTF8(problem, memory, size);
  return memory;
});
// clang-format on

// Fetch through the page. Poll has nothing to do: answers arrive between frames.
class PageWebClient : public WebClient {
 public:
  explicit PageWebClient(double timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}
  ~PageWebClient() override {
    for (auto& [id, operation] : InFlight())
      operation->Complete("cancelled");
    InFlight().clear();
  }

  std::shared_ptr<WebRequestOperation> Get(const std::string& url) override {
    auto operation = std::make_shared<WebRequestOperation>(url);
    if (!IsWebAddress(url)) {
      operation->Complete("not an http or https address: " + url);
      return operation;
    }
    const int id = ++lastId_;
    InFlight()[id] = operation;
    rubout_fetch_start(id, url.c_str(), timeoutSeconds_ * 1000.0);
    return operation;
  }
  void Poll() override {}

 private:
  double timeoutSeconds_;
  static inline int lastId_ = 0;
};

// Opens web pages in a new tab of the player's browser.
class PageBrowser : public Browser {
 public:
  bool OpenUrl(std::string_view url) override {
    if (!IsWebAddress(url)) {
      Debug::LogError("browser: refused to open \"" + std::string(url) +
                      "\": only http and https addresses are opened");
      return false;
    }
    const std::string address(url);
    if (rubout_open_tab(address.c_str()) == 0) {
      Debug::LogError("browser: the page could not open a tab for " + address);
      return false;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<WebClient> MakeHostWebClient(double timeoutSeconds) {
  return std::make_shared<PageWebClient>(timeoutSeconds);
}

std::shared_ptr<Browser> MakeHostBrowser() {
  return std::make_shared<PageBrowser>();
}

void HostStorageChanged() {
  rubout_storage_changed();
}

std::string HostStorageProblem() {
  char* problem = rubout_storage_problem();
  if (!problem) return {};
  std::string text(problem);
  std::free(problem);
  return text;
}

}  // namespace platform

// The page's answer to a request started by rubout_fetch_start.
extern "C" EMSCRIPTEN_KEEPALIVE void rubout_fetch_done(int id, int status, const char* error,
                                                       const char* body) {
  auto& inFlight = platform::InFlight();
  auto found = inFlight.find(id);
  if (found == inFlight.end()) return;  // cancelled with its client
  auto operation = std::move(found->second);
  inFlight.erase(found);
  operation->Complete(error, status, body);
}
