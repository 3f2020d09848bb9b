#include "platform/services/service_threads.h"

namespace platform {

// The page is built without threads (it need not be cross-origin isolated).
bool ServiceThreadsAvailable() {
  return false;
}

}  // namespace platform
