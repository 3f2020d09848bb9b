/*
 * Answers the window shell's questions for a desktop, where the shell paces frames itself and the
 * player sizes the window, so only the display check and the first size need work.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/sdl_window_shell.h"
#include "platform/render/window_host.h"

namespace platform::window_host {

std::string NoDisplayReason() {
  return SdlWindowShell::NoDisplayReason(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                         std::getenv("WAYLAND_DISPLAY"));
}

void FirstSize(int width, int height, int& windowWidth, int& windowHeight) {
  // Shrink to fit the display, keeping the portrait shape.
  windowWidth = width;
  windowHeight = height;
  SDL_Rect usable;
  // If the first display's bounds cannot be had or are empty, the requested size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The 1.0 stops enlargement and 0.9 leaves a margin. For 1080 × 1920 on a usable 1920 × 1000,
    // height decides: 900 / 1920 = 0.46875, giving 506 × 900.
    float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(width),
                            0.9f * static_cast<float>(usable.h) / static_cast<float>(height)});
    windowWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    windowHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  }
}

bool PacesFrames() {
  return false;
}

ScreenInsets SafeInsets() {
  return {};  // a desktop window has no notch
}

void FollowHostSize(SDL_Window*) {}

}  // namespace platform::window_host
