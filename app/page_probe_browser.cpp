// What the browser page can ask the running game (web/page.js exposes it as
// window.ruboutScreenBox): where an interface object is, so that a test presses the menu's
// buttons by name with touches, as a player would.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/engine/input.h"
#include "platform/ui/ui_probe.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* rubout_screen_box(const char* name) {
  static std::string answer;
  const auto box = platform::ScreenBoxOf(name ? name : "");
  if (!box) return "null";
  char text[160];
  std::snprintf(text, sizeof text,
                "{\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f,\"screenWidth\":%d,"
                "\"screenHeight\":%d}",
                box->x, box->y, box->width, box->height, platform::Screen::Width(),
                platform::Screen::Height());
  answer = text;
  return answer.c_str();
}
