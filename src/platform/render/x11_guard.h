#pragma once
// The X display's failures, told apart from the game's: by default the X library ends the
// process with status 1 when a request about the window fails (another program destroyed the
// window) or when the connection to the display is lost. With the guard installed the first
// ends the run at its next frame, like a close, and the second ends the process with status 0;
// either way the player's progress, stored as it changes, is kept.

namespace platform::x11_guard {

/// Installs the guard when SDL draws through X (after its video subsystem has started); does
/// nothing otherwise.
void Install();
/// Whether a request about the window was refused since Install.
bool WindowLost();

}  // namespace platform::x11_guard
