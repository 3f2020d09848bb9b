#include "platform/engine/content_fetch.h"

namespace platform {

bool detail::HostContentReady(const std::string&) {
  return true;  // the whole content folder is on disk
}

}  // namespace platform
