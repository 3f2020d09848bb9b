#include "platform/render/x11_guard.h"

#include <dlfcn.h>

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/log.h"

namespace platform::x11_guard {

namespace {

// The part of the X library's error record that is read here, laid out as the library passes
// it (the library is reached at run time, through the copy SDL has loaded).
struct ProtocolError {
  int type;
  void* display;
  unsigned long resource;
  unsigned long serial;
  unsigned char errorCode;
  unsigned char requestCode;
  unsigned char minorCode;
};
using ErrorHandler = int (*)(void* display, ProtocolError* error);
using ConnectionHandler = int (*)(void* display);

std::atomic<bool> lost{false};

// A request the display refused: with the game's one window, that is the window gone (another
// program destroyed it). The library's own handler would end the process with status 1; the
// run ends instead at its next frame, as after a close.
int OnProtocolError(void*, ProtocolError* error) {
  if (!lost.exchange(true))
    Debug::LogWarning("window: the display refused request " +
                      std::to_string(error ? error->requestCode : 0) + " (error " +
                      std::to_string(error ? error->errorCode : 0) +
                      "): the window is gone, so the run ends");
  return 0;
}

// The connection to the display is gone (the display closed it, or the program was killed
// from outside): nothing can be drawn or asked any more, and the library ends the process once
// this returns. Everything the player has is stored as it changes, so the process ends here,
// as a finished run, without the clean-up that would talk to the display again.
int OnConnectionLost(void*) {
  Debug::LogWarning(
      "window: the connection to the display was lost; the run ends (progress is kept: it is "
      "stored as it changes)");
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

void Install() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return;
  using SetError = ErrorHandler (*)(ErrorHandler);
  using SetConnection = ConnectionHandler (*)(ConnectionHandler);
  auto setError = reinterpret_cast<SetError>(dlsym(library, "XSetErrorHandler"));
  auto setConnection = reinterpret_cast<SetConnection>(dlsym(library, "XSetIOErrorHandler"));
  if (setError) setError(OnProtocolError);
  if (setConnection) setConnection(OnConnectionLost);
  // The library stays loaded while SDL holds it; this handle only adds a count.
  dlclose(library);
}

bool WindowLost() {
  return lost.load();
}

}  // namespace platform::x11_guard
