#pragma once
// The services whose real form depends on where the game runs: a desktop machine or a browser
// page. The build compiles one of host_services_desktop.cpp and host_services_browser.cpp.

#include <memory>
#include <string>

#include "platform/services/browser.h"
#include "platform/services/web_request.h"

namespace platform {

/// The web client of this host: libcurl on the desktop, the page's fetch in the browser (where a
/// cross-origin address that sends no CORS headers still counts as reached: no error, status 0,
/// no body, since the page may not read the answer). `timeoutSeconds` bounds each request.
std::shared_ptr<WebClient> MakeHostWebClient(double timeoutSeconds);

/// The browser opener of this host: the desktop's opener program, or a new tab of the page's
/// browser.
std::shared_ptr<Browser> MakeHostBrowser();

/// Tells the host that files under the player's folders changed. The desktop's files are durable
/// already; the browser copies its file system to the page's persistent storage (IndexedDB)
/// soon after.
void HostStorageChanged();

/// Why the host cannot keep the player's files right now, as the player is told it, or empty.
/// Always empty on the desktop (the settings store says what goes wrong with its file); in a
/// browser: the page has no storage, refused it, ran out of it, or another tab took the profile.
[[nodiscard]] std::string HostStorageProblem();

}  // namespace platform
