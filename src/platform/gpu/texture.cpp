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

Texture::Texture(int width, int height, bool linear) : linear_(linear) {
  Reinitialize(width, height);
}

void Texture::Reinitialize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  Allocate();
  Touch();
}

Color32 Texture::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
  Touch();
}

bool Texture::SetPixels32(std::span<const Color32> texels) {
  if (texels.size() != Count()) {
    Debug::LogError("Texture::SetPixels32: " + std::to_string(texels.size()) +
                    " texels given for a texture of " + std::to_string(Count()));
    return false;
  }
  std::copy(texels.begin(), texels.end(), pixels_.begin());
  Touch();
  return true;
}

void Texture::Fill(Color32 c) {
  // One texel, then copies of what is filled so far: memcpy speed (a frame's clear).
  const size_t count = Count();
  if (count > 0) {
    Color32* p = pixels_.data();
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
    if (srcY < 0 || srcY >= active->Height() || dstY < 0 || dstY >= height_) continue;
    // Columns that exist in both images.
    int first = std::max({0, -sx, -destX});
    int last = std::min({w, active->Width() - sx, width_ - destX});
    if (last <= first) continue;
    std::memcpy(&pixels_[static_cast<size_t>(dstY) * width_ + destX + first],
                active->Data() + static_cast<size_t>(srcY) * active->Width() + sx + first,
                static_cast<size_t>(last - first) * sizeof(Color32));
  }
  Touch();
}

bool Texture::IsOpaque() const {
  if (opaqueVersion_ != version_) {
    opaque_ = std::all_of(pixels_.begin(), pixels_.begin() + Count(),
                          [](Color32 c) { return c.a == 255; });
    opaqueVersion_ = version_;
  }
  return opaque_;
}

bool Texture::IsWhite() const {
  if (whiteVersion_ != version_) {
    white_ = std::all_of(pixels_.begin(), pixels_.begin() + Count(),
                         [](Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; });
    whiteVersion_ = version_;
  }
  return white_;
}

bool Texture::IsOneColour() const {
  if (oneColourVersion_ != version_) {
    const auto end = pixels_.begin() + Count();
    oneColour_ = Count() > 0 &&
                 std::all_of(pixels_.begin(), end, [&](Color32 c) { return c == pixels_.front(); });
    oneColourVersion_ = version_;
  }
  return oneColour_;
}

void Texture::BleedIntoTransparent() {
  if (width_ == 0 || height_ == 0) return;
  // Read from a copy so that texels bled in this pass never feed their neighbours.
  const std::vector<Color32> source(pixels_.begin(), pixels_.begin() + Count());
  bool changed = false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t at = static_cast<size_t>(y) * width_ + x;
      if (source[at].a != 0) continue;
      uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
          const Color32 n = source[static_cast<size_t>(ny) * width_ + nx];
          r += uint32_t(n.r) * n.a;
          g += uint32_t(n.g) * n.a;
          b += uint32_t(n.b) * n.a;
          weight += n.a;
        }
      }
      if (weight == 0) continue;
      pixels_[at] = Color32{static_cast<uint8_t>((r + weight / 2) / weight),
                            static_cast<uint8_t>((g + weight / 2) / weight),
                            static_cast<uint8_t>((b + weight / 2) / weight), 0};
      changed = true;
    }
  }
  if (changed) Touch();
}

namespace {

std::uint32_t Word(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         std::uint32_t{at[3]};
}

// The bytes the picture's rows take once inflated (each row with its filter byte, each of the
// seven passes of an interlaced picture on its own), or 0 for a colour type or depth no PNG has.
std::uint64_t InflatedSize(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                           bool interlaced) {
  int channels = 0;
  switch (colourType) {
    case 0:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 3:
      channels = 1;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return 0;
  }
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
  auto rows = [&](std::uint64_t w, std::uint64_t h) {
    if (w == 0 || h == 0) return std::uint64_t{0};
    return h * ((w * static_cast<std::uint64_t>(channels * depth) + 7) / 8 + 1);
  };
  if (!interlaced) return rows(width, height);
  static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const auto& pass : kPasses) {
    const std::uint64_t w =
        width > std::uint32_t(pass[0]) ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
    const std::uint64_t h =
        height > std::uint32_t(pass[1]) ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
    total += rows(w, h);
  }
  return total;
}

// Why the bytes are not a PNG this game reads, or an empty text. The decoder sizes its buffers
// from what the file claims (a chunk's length, the amount its data inflates to), so those claims
// are checked here against the header first: every chunk lies inside the file, the compressed
// data is no larger than the rows the header describes could ever need, and it inflates to no
// more than those rows. The decoder then allocates at most about twice the picture's own size.
std::string CheckPng(const unsigned char* bytes, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return "not a PNG picture";
  if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return "PNG picture without a header";
  const std::uint32_t width = Word(bytes + 16), height = Word(bytes + 20);
  if (width == 0 || height == 0)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > Texture::kMaxPictureSide || height > Texture::kMaxPictureSide)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than " + std::to_string(Texture::kMaxPictureSide) + " per side";
  if (size < 8 + 12 + 13 || Word(bytes + 8) != 13) return "PNG picture with a damaged header";
  const std::uint64_t inflated = InflatedSize(width, height, bytes[24], bytes[25], bytes[28] != 0);
  if (inflated == 0)
    return "PNG picture of bit depth " + std::to_string(bytes[24]) + " and colour type " +
           std::to_string(bytes[25]);
  // Deflate's worst case stores the rows as they are: 5 bytes more per 16 KiB block, plus the
  // stream's own header and check sum.
  const std::uint64_t compressedLimit = inflated + (inflated / 16383 + 1) * 5 + 6;
  std::vector<unsigned char> compressed;
  std::size_t at = 8;
  bool ended = false;
  while (!ended) {
    if (size - at < 12) return "PNG picture cut short";
    const std::uint32_t length = Word(bytes + at);
    const char* type = reinterpret_cast<const char*>(bytes + at + 4);
    if (length > size - at - 12)
      return "PNG chunk '" + std::string(type, 4) + "' claims " + std::to_string(length) +
             " bytes, more than the file holds";
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (compressed.size() + length > compressedLimit)
        return "PNG picture with more compressed data than a " + std::to_string(width) + " x " +
               std::to_string(height) + " picture can need";
      compressed.insert(compressed.end(), bytes + at + 8, bytes + at + 8 + length);
    }
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + std::size_t{length};
  }
  if (compressed.empty()) return "PNG picture without picture data";
  // Deflate packs at most about 1032 bytes into one, so a short stream cannot fill the rows of a
  // large header: the buffer is sized by what the data can hold, and one byte more than the rows
  // take, so a stream that fills it holds more than the header says.
  constexpr std::uint64_t kMostInflatedPerByte = 1100;
  const std::uint64_t reachable = compressed.size() * kMostInflatedPerByte + 64;
  if (reachable < inflated)
    return "PNG picture with less data than a " + std::to_string(width) + " x " +
           std::to_string(height) + " picture needs";
  std::vector<char> rows(static_cast<std::size_t>(inflated) + 1);
  const int got = stbi_zlib_decode_buffer(rows.data(), static_cast<int>(rows.size()),
                                          reinterpret_cast<const char*>(compressed.data()),
                                          static_cast<int>(compressed.size()));
  if (got < 0 && std::strcmp(stbi_failure_reason(), "output buffer limit") == 0)
    return "PNG picture whose data inflates past the " + std::to_string(inflated) + " bytes a " +
           std::to_string(width) + " x " + std::to_string(height) + " picture takes";
  if (got < 0) return std::string("PNG picture with damaged data (") + stbi_failure_reason() + ")";
  if (static_cast<std::uint64_t>(got) > inflated)
    return "PNG picture whose data inflates past the " + std::to_string(inflated) + " bytes a " +
           std::to_string(width) + " x " + std::to_string(height) + " picture takes";
  return {};
}

// A plain decimal number ("1", "1.3333333"): digits, then optionally a point and digits. Read
// by hand, since the locale must not change what a picture says (and a comma is no point).
bool ParseDecimal(const std::string& text, float& out) {
  if (text.empty() || text.size() > 32) return false;
  double value = 0, scale = 1;
  bool point = false, digits = false, fraction = false;
  for (const char c : text) {
    if (c == '.' && !point && digits) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        scale /= 10;
        value += (c - '0') * scale;
        fraction = true;
      } else {
        value = value * 10 + (c - '0');
        digits = true;
      }
    } else {
      return false;
    }
  }
  if (!digits || (point && !fraction)) return false;
  out = static_cast<float>(value);
  return true;
}

std::uint32_t Crc32(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutWord(std::vector<unsigned char>& out, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(word >> shift));
}

// A file larger than the largest picture could ever be compressed to is refused unread.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

}  // namespace

Texture::StatedDensity Texture::ReadStatedDensity(const unsigned char* bytes, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const char kKeyword[] = "Density";
  StatedDensity stated;
  if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return stated;
  for (std::size_t at = 8; size - at >= 12;) {
    const std::uint32_t length = Word(bytes + at);
    if (length > size - at - 12) break;
    const unsigned char* type = bytes + at + 4;
    const unsigned char* data = bytes + at + 8;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "tEXt", 4) == 0 && length >= sizeof kKeyword &&
        std::memcmp(data, kKeyword, sizeof kKeyword) == 0) {
      stated.text.assign(reinterpret_cast<const char*>(data) + sizeof kKeyword,
                         length - sizeof kKeyword);
      float value = 0;
      const bool valid = ParseDecimal(stated.text, value) && value > 0 && value <= kMaxDensity;
      stated.state = valid ? StatedDensity::State::Valid : StatedDensity::State::Bad;
      if (valid) stated.value = value;
      return stated;
    }
    at += 12 + std::size_t{length};
  }
  return stated;
}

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
  if (std::string why = CheckPng(bytes, size); !why.empty()) {
    Debug::LogError("Texture: cannot load picture '" + name + "': " + why);
    return nullptr;
  }
  const StatedDensity density = ReadStatedDensity(bytes, size);
  if (density.state == StatedDensity::State::Bad) {
    Debug::LogError("Texture: cannot load picture '" + name + "': its density '" + density.text +
                    "' is not a number above 0 and at most " +
                    std::to_string(static_cast<int>(kMaxDensity)));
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
  texture->Density(density.value);
  texture->BleedIntoTransparent();
  texture->Touch();
  return texture;
}

bool Texture::SaveToPng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) {
    Debug::LogError("Texture: cannot save an empty texture to '" + path + "'");
    return false;
  }
  // Write top row first by starting at the last stored row with a negative stride.
  const auto* last = reinterpret_cast<const unsigned char*>(
      pixels_.data() + static_cast<size_t>(height_ - 1) * width_);
  std::vector<unsigned char> png;
  const auto collect = [](void* context, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(
        static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(collect, &png, width_, height_, 4, last, -width_ * 4) == 0 ||
      png.size() < 33) {
    Debug::LogError("Texture: cannot write PNG '" + path + "'");
    return false;
  }
  // The density goes right after the header (signature 8 bytes, IHDR chunk 25), as the art
  // pipeline writes it, so a picture saved and read again keeps its size in the world.
  std::string text = std::to_string(density_);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  std::vector<unsigned char> chunk;
  PutWord(chunk, static_cast<std::uint32_t>(8 + text.size()));
  for (const char c : std::string("tEXtDensity"))
    chunk.push_back(static_cast<unsigned char>(c));
  chunk.push_back(0);
  chunk.insert(chunk.end(), text.begin(), text.end());
  PutWord(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
  std::ofstream out(path, std::ios::binary);
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    Debug::LogError("Texture: cannot write PNG '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace platform
