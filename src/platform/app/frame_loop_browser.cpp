#include <emscripten.h>

#include "platform/app/frame_loop.h"
#include "platform/services/service_threads.h"

namespace platform {

namespace {
// Tells the page a frame was drawn and how long the game worked on it, in ms (web/page.js:
// window.ruboutReady, window.ruboutFrames, window.ruboutFrameWork).
// clang-format off
EM_JS(void, rubout_frame_drawn, (double ms), {
  if (Module.ruboutFrameDrawn) Module.ruboutFrameDrawn(ms);
});
// clang-format on

void OneFrame(void* data) {
  auto& frame = *static_cast<std::function<bool()>*>(data);
  // Work the services would run on threads of their own waits for this point instead.
  const double start = emscripten_get_now();
  RunQueuedBackgroundWork();
  if (!frame()) {
    emscripten_cancel_main_loop();
    return;
  }
  rubout_frame_drawn(emscripten_get_now() - start);
}
}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop may call it at any animation frame.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0 frames a second: the browser's animation frames pace the loop. The last argument makes this
  // call end here by unwinding to the browser, without unwinding the stack of the caller.
  emscripten_set_main_loop_arg(OneFrame, kept, 0, 1);
}

}  // namespace platform
