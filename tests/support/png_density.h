#pragma once
// PNG bytes that state a chosen density (or none), for tests of how pictures are read.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gpu/texture.h"

namespace rubout_test {

/// A 3 × 2 opaque PNG whose tEXt chunk "Density" (right after the header, where the art
/// pipeline writes it) says `text`; with text null it states none.
inline std::vector<unsigned char> PngStatingDensity(const char* text) {
  platform::Texture picture(3, 2);
  picture.Fill({10, 20, 30, 255});
  const auto path = std::filesystem::temp_directory_path() /
                    ("rubout_png_density_" + std::to_string(::getpid()) + ".png");
  if (!picture.SaveToPng(path.string())) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // SaveToPng states density 1: length, "tEXt", "Density\0", "1", check sum.
  constexpr size_t kAt = 33, kSaved = 4 + 4 + 8 + 1 + 4;
  if (png.size() < kAt + kSaved || std::memcmp(png.data() + kAt + 4, "tEXtDensity", 11) != 0)
    return {};
  png.erase(png.begin() + kAt, png.begin() + kAt + kSaved);
  if (text == nullptr) return png;
  std::vector<unsigned char> data = {'t', 'E', 'X', 't', 'D', 'e', 'n', 's', 'i', 't', 'y', 0};
  data.insert(data.end(), text, text + std::strlen(text));
  uint32_t crc = ~0u;
  for (unsigned char b : data) {
    crc ^= b;
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  std::vector<unsigned char> chunk;
  const auto put = [&chunk](uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk.push_back(static_cast<unsigned char>(word >> shift));
  };
  put(static_cast<uint32_t>(data.size() - 4));
  chunk.insert(chunk.end(), data.begin(), data.end());
  put(crc);
  png.insert(png.begin() + kAt, chunk.begin(), chunk.end());
  return png;
}

}  // namespace rubout_test
