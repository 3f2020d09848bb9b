#include "platform/gpu/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/gpu/render_target.h"

namespace platform {

uint64_t Texture::NextVersion() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(int width_, int height_, bool linear_) : linear(linear_) {
  Reinitialize(width_, height_);
}

void Texture::Reinitialize(int width_, int height_) {
  width = std::max(0, width_);
  height = std::max(0, height_);
  Allocate();
  Touch();
}

Color32 Texture::GetPixel32(int x, int y) const {
  if (pixels.empty()) return {};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return pixels[static_cast<size_t>(y) * width + x];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * width + x] = c;
  Touch();
}

bool Texture::SetPixels32(std::span<const Color32> texels) {
  if (texels.size() != Count()) {
    Debug::LogError("Texture::SetPixels32: " + std::to_string(texels.size()) +
                    " texels given for a texture of " + std::to_string(Count()));
    return false;
  }
  std::copy(texels.begin(), texels.end(), pixels.begin());
  Touch();
  return true;
}

void Texture::Fill(Color32 c) {
  // One texel, then copies of what is filled so far: memcpy speed (a frame's clear).
  const size_t count = Count();
  if (count > 0) {
    Color32* p = pixels.data();
    p[0] = c;
    for (size_t done = 1; done < count;) {
      const size_t step = std::min({done, count - done, size_t{4096}});  // the source stays in L1
      std::memcpy(static_cast<void*>(p + done), p, step * sizeof(Color32));
      done += step;
    }
  }
  Touch();
}

void Texture::ReadPixels(const Rect& source, int destX, int destY) {
  std::shared_ptr<RenderTarget> active = RenderTarget::Active();
  if (!active || !active->IsCreated()) {
    Debug::LogError("Texture::ReadPixels: no render target is active");
    return;
  }
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int row = 0; row < h; ++row) {
    const int srcY = sy + row, dstY = destY + row;
    if (srcY < 0 || srcY >= active->Height() || dstY < 0 || dstY >= height) continue;
    // Columns that exist in both images.
    int first = std::max({0, -sx, -destX});
    int last = std::min({w, active->Width() - sx, width - destX});
    if (last <= first) continue;
    std::memcpy(&pixels[static_cast<size_t>(dstY) * width + destX + first],
                active->Data() + static_cast<size_t>(srcY) * active->Width() + sx + first,
                static_cast<size_t>(last - first) * sizeof(Color32));
  }
  Touch();
}

bool Texture::IsOpaque() const {
  if (opaqueVersion != version) {
    opaque =
        std::all_of(pixels.begin(), pixels.begin() + Count(), [](Color32 c) { return c.a == 255; });
    opaqueVersion = version;
  }
  return opaque;
}

bool Texture::IsWhite() const {
  if (whiteVersion != version) {
    white = std::all_of(pixels.begin(), pixels.begin() + Count(),
                        [](Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; });
    whiteVersion = version;
  }
  return white;
}

void Texture::BleedIntoTransparent() {
  if (width == 0 || height == 0) return;
  // Read from a copy so that texels bled in this pass never feed their neighbours.
  const std::vector<Color32> source(pixels.begin(), pixels.begin() + Count());
  bool changed = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (source[at].a != 0) continue;
      uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
          const Color32 n = source[static_cast<size_t>(ny) * width + nx];
          r += uint32_t(n.r) * n.a;
          g += uint32_t(n.g) * n.a;
          b += uint32_t(n.b) * n.a;
          weight += n.a;
        }
      }
      if (weight == 0) continue;
      pixels[at] = Color32{static_cast<uint8_t>((r + weight / 2) / weight),
                           static_cast<uint8_t>((g + weight / 2) / weight),
                           static_cast<uint8_t>((b + weight / 2) / weight), 0};
      changed = true;
    }
  }
  if (changed) Touch();
}

namespace {

// Why the bytes are not a PNG this game reads, or an empty text. Reads only the signature and
// the header chunk, which a PNG must start with.
std::string CheckPngHeader(const unsigned char* bytes, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return "not a PNG picture";
  if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return "PNG picture without a header";
  auto word = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t width = word(16), height = word(20);
  if (width == 0 || height == 0)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > Texture::kMaxPictureSide || height > Texture::kMaxPictureSide)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than " + std::to_string(Texture::kMaxPictureSide) + " per side";
  return {};
}

// A file larger than the largest picture could ever be compressed to is refused unread.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

}  // namespace

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    if (size > kMaxPictureFileBytes) {
      Debug::LogError("Texture: cannot load picture '" + path + "': larger than 64 MiB");
      return nullptr;
    }
    in.seekg(0);
    bytes.resize(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  }
  if (!in) {
    Debug::LogError("Texture: cannot load picture '" + path + "': cannot read the file");
    return nullptr;
  }
  return LoadFromMemory(bytes.data(), bytes.size(), path);
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const unsigned char* bytes, std::size_t size,
                                                 const std::string& name) {
  if (std::string why = CheckPngHeader(bytes, size); !why.empty()) {
    Debug::LogError("Texture: cannot load picture '" + name + "': " + why);
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    Debug::LogError("Texture: cannot load picture '" + name +
                    "': " + (reason != nullptr ? reason : "unknown error"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(w, h, false);
  // The file's first row is the top one; ours is the bottom one.
  for (int y = 0; y < h; ++y) {
    std::memcpy(texture->Data() + static_cast<size_t>(h - 1 - y) * w,
                data + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  stbi_image_free(data);
  texture->BleedIntoTransparent();
  texture->Touch();
  return texture;
}

bool Texture::SaveToPng(const std::string& path) const {
  if (width == 0 || height == 0) {
    Debug::LogError("Texture: cannot save an empty texture to '" + path + "'");
    return false;
  }
  // Write top row first by starting at the last stored row with a negative stride.
  const auto* last = reinterpret_cast<const unsigned char*>(
      pixels.data() + static_cast<size_t>(height - 1) * width);
  if (stbi_write_png(path.c_str(), width, height, 4, last, -width * 4) == 0) {
    Debug::LogError("Texture: cannot write PNG '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace platform
