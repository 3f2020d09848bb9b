// Picture files: a texture or a logged error, within the size cap.
#include <cstddef>
#include <cstdint>

#include "platform/gpu/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Texture::LoadFromMemory(data, size, "fuzz.png");
  return 0;
}
