#pragma once
// Content that may still have to be fetched. On the desktop every content file is on disk. The
// browser page packs only what every visit needs; a level's own files are served beside the
// page and fetched when the level is about to be played, then kept by the page's service worker.

#include <functional>
#include <string>

namespace platform {

/// Whether the files the content file at `path` (under the content folder) needs are here to be
/// read. When they are not, the first call starts fetching them and later calls say yes once
/// they are written; a fetch that failed (no network) is started again by a later call.
[[nodiscard]] bool ContentReady(const std::string& path);

/// Replaces how ContentReady answers, until it is called again with null (tests stand in for
/// the page's fetch with it).
void SetContentReadyForTests(std::function<bool(const std::string& path)> answer);

namespace detail {
/// The host's answer: always yes on the desktop, the page's fetch in the browser.
bool HostContentReady(const std::string& path);
}  // namespace detail

}  // namespace platform
