#include <emscripten.h>

#include "platform/engine/content_fetch.h"

namespace {

// The page's fetch of a level's files (web/page.js): 1 when the path needs no fetch (it is
// packed) or its files are all written, 0 while they are on their way (the first call starts
// them).
EM_JS(int, rubout_content_ready, (const char* path),
      { return Module.ruboutFetchContent ? Module.ruboutFetchContent(UTF8ToString(path)) : 1; });

}  // namespace

namespace platform {

bool detail::HostContentReady(const std::string& path) {
  return rubout_content_ready(path.c_str()) != 0;
}

}  // namespace platform
