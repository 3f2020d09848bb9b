#include <SDL.h>
#include <emscripten.h>

#include "platform/render/window_host.h"

namespace platform::window_host {

namespace {
// The page's layout size in CSS pixels (the canvas is styled to fill it).
// clang-format off
EM_JS(int, rubout_page_width, (), { return Math.max(1, Math.floor(window.innerWidth)); });
EM_JS(int, rubout_page_height, (), { return Math.max(1, Math.floor(window.innerHeight)); });
// clang-format on
}  // namespace

std::string NoDisplayReason() {
  return {};  // the page is the display
}

void FirstSize(int, int, int& windowWidth, int& windowHeight) {
  windowWidth = rubout_page_width();
  windowHeight = rubout_page_height();
}

bool PacesFrames() {
  return true;
}

void FollowHostSize(SDL_Window* window) {
  const int width = rubout_page_width(), height = rubout_page_height();
  int current = 0, currentHeight = 0;
  SDL_GetWindowSize(window, &current, &currentHeight);
  // The renderer's logical size then letterboxes the frame into the new size.
  if (width != current || height != currentHeight) SDL_SetWindowSize(window, width, height);
}

}  // namespace platform::window_host
