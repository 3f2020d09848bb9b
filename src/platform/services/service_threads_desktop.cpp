/*
 * Makes each non-empty BackgroundTask start a thread instead of queueing its work.
 */
#include "platform/services/service_threads.h"

namespace platform {

bool ServiceThreadsAvailable() {
  return true;
}

}  // namespace platform
