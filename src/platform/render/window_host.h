#pragma once
// What the window shell leaves to the machine it runs on: a desktop (a window among others) or a
// browser page (the canvas fills the page). The build compiles one of window_host_desktop.cpp
// and window_host_browser.cpp.

#include <string>

#include "platform/engine/input.h"

struct SDL_Window;

namespace platform::window_host {

/// Why no window can be shown; empty when one may be (see SdlWindowShell::NoDisplayReason).
std::string NoDisplayReason();
/// The window's first size for frames of `width` × `height`: shrunk to fit the desktop's
/// display, or the page's size in the browser.
void FirstSize(int width, int height, int& windowWidth, int& windowHeight);
/// Whether the host paces the frames itself (the browser's animation frames), so the shell
/// never waits.
bool PacesFrames();
/// The safe area's insets in window units: the page's env(safe-area-inset-*) in the browser
/// (a notch, rounded corners, the home indicator), none on the desktop.
ScreenInsets SafeInsets();
/// Keeps the window the size of the page after the page changed (a resized browser, a phone
/// turned); nothing on the desktop, where the player sizes the window.
void FollowHostSize(SDL_Window* window);

}  // namespace platform::window_host
