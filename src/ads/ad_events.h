#pragma once
// What the ads manager and its rewarded placements share: the "time" text of their analytics
// events, and the hand-over of an advertisement event to the main thread.

#include <functional>
#include <string>

namespace ads {

/// The current local date and time as the "time" value of an advertising event.
std::string NowText();

/// Runs `action` on the main thread, after the work handed over before it (the main-thread
/// queue of the installed services). Safe from any thread.
void OnMainThread(std::function<void()> action);

}  // namespace ads
