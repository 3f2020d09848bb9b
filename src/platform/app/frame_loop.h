#pragma once
// The windowed frame loop of this host. The desktop calls the frame function until it returns
// false. A browser page must not block: the browser calls it once per animation frame, after
// the services' queued background work, and the call that starts the loop never returns (the
// page keeps running; what the caller holds on its stack stays alive).

#include <functional>

namespace platform {

/// Runs `frame` until it returns false (on the desktop; in the browser the page ends the loop).
void RunFrameLoop(std::function<bool()> frame);

}  // namespace platform
