#include "platform/app/frame_loop.h"

namespace platform {

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace platform
