#include <SDL.h>
#include <emscripten.h>

#include "platform/render/window_host.h"

namespace platform::window_host {

namespace {
// The page's layout size in CSS pixels (the canvas is styled to fill it).
// clang-format off
EM_JS(int, rubout_page_width, (), { return Math.max(1, Math.floor(window.innerWidth)); });
EM_JS(int, rubout_page_height, (), { return Math.max(1, Math.floor(window.innerHeight)); });
// The page's env(safe-area-inset-*) in CSS pixels, read through a hidden probe element whose
// padding is those values (a page with viewport-fit=cover gets them on a notched phone); side
// 0 top, 1 right, 2 bottom, 3 left.
EM_JS(double, rubout_safe_inset, (int side), {
  var probe = document.getElementById('rubout-safe-area');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'rubout-safe-area';
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
        'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
        'env(safe-area-inset-bottom) env(safe-area-inset-left);';
    document.body.appendChild(probe);
  }
  var style = window.getComputedStyle(probe);
  var names = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
  var value = parseFloat(style[names[side]]);
  return isFinite(value) && value > 0 ? value : 0;
});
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

ScreenInsets SafeInsets() {
  ScreenInsets insets;
  insets.top = static_cast<float>(rubout_safe_inset(0));
  insets.right = static_cast<float>(rubout_safe_inset(1));
  insets.bottom = static_cast<float>(rubout_safe_inset(2));
  insets.left = static_cast<float>(rubout_safe_inset(3));
  return insets;
}

void FollowHostSize(SDL_Window* window) {
  const int width = rubout_page_width(), height = rubout_page_height();
  int current = 0, currentHeight = 0;
  SDL_GetWindowSize(window, &current, &currentHeight);
  // The next fit gives the frame the page's new shape.
  if (width != current || height != currentHeight) SDL_SetWindowSize(window, width, height);
}

}  // namespace platform::window_host
