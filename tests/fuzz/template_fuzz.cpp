// Scene and template files: any bytes give a template or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/asset.h"
#include "platform/engine/scene_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool registered = [] {
    platform::RegisterEngineTypes(platform::ComponentRegistry::Global());
    return true;
  }();
  (void)registered;
  platform::AssetDatabase assets;
  std::string error;
  platform::LoadTemplateJson(assets, std::string(reinterpret_cast<const char*>(data), size),
                             "fuzz.json", error);
  return 0;
}
