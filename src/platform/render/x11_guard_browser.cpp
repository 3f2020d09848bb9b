#include "platform/render/x11_guard.h"

// A browser page has no X display: nothing to guard.
namespace platform::x11_guard {

void Install() {}
bool WindowLost() {
  return false;
}

}  // namespace platform::x11_guard
