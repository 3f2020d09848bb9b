#include "platform/app/frame_loop.h"

namespace platform {

// By value, as declared: the browser's loop keeps the callable beyond the call.
void RunFrameLoop(std::function<bool()> frame) {  // NOLINT(performance-unnecessary-value-param)
  while (frame()) {
  }
}

}  // namespace platform
