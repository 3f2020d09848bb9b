// Textures, PNG files, render targets and read-back, materials, meshes and command lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "gpu_test_util.h"
#include "platform/engine/log.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/material.h"
#include "platform/gpu/sprite.h"

using namespace platform;
using namespace gputest;

namespace {
std::shared_ptr<Texture> Noise(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
  return t;
}
}  // namespace

TEST(Texture, PngRoundTripKeepsEveryByteAndTheOrientation) {
  auto texture = Noise(7, 5, 1);
  texture->SetPixel32(0, 4, {1, 2, 3, 4});  // top-left as the file shows it
  const std::string path = testing::TempDir() + "/rubout_gpu_roundtrip.png";
  ASSERT_TRUE(texture->SaveToPng(path));
  auto loaded = Texture::LoadFromFile(path);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Width(), 7);
  ASSERT_EQ(loaded->Height(), 5);
  EXPECT_TRUE(std::equal(texture->Pixels32().begin(), texture->Pixels32().end(),
                         loaded->Pixels32().begin()));
  // The file's first bytes after the header are its top row; saving must not flip it twice.
  EXPECT_EQ(loaded->GetPixel32(0, 4), (Color32{1, 2, 3, 4}));
  std::remove(path.c_str());
}

TEST(Texture, UnreadablePictureGivesAnErrorNamingTheFile) {
  const std::string garbage = testing::TempDir() + "/rubout_gpu_not_a_picture.png";
  std::ofstream(garbage) << "this is not a picture";
  for (const std::string& path : {garbage, std::string("/nonexistent/dir/picture.png")}) {
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    EXPECT_EQ(Texture::LoadFromFile(path), nullptr);
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  }
  std::remove(garbage.c_str());
}

// The first bytes of a PNG: signature and header chunk with the given size (no data after).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>((v >> shift) & 0xFF);
  return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST(Texture, PicturesOtherThanPngOrOfUnsafeSizeAreRefusedBeforeDecoding) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      // 19 bytes that another decoder reads as a 6168 x 6168 picture.
      {"TGA named .png", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x18\x18\x18\x18\x20\0\0", 19),
       "not a PNG picture"},
      {"grey map with no rows", "P5 555 0 255\n", "not a PNG picture"},
      {"PNG claiming 6168 x 6168", PngHeader(6168, 6168), "larger than 4096 per side"},
      {"PNG one pixel too wide", PngHeader(4097, 1), "larger than 4096 per side"},
      {"PNG of zero rows", PngHeader(555, 0), "555 x 0 pixels"},
      {"PNG cut in its signature", std::string("\x89PNG", 4), "not a PNG picture"},
      {"PNG without its header", std::string("\x89PNG\r\n\x1a\n\0\0\0\0IEND", 16),
       "without a header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(Texture::LoadFromMemory(bytes, c.bytes.size(), "p.png"), nullptr);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_NE(log->Lines()[0].find("'p.png': "), std::string::npos) << log->Lines()[0];
    EXPECT_NE(log->Lines()[0].find(c.reason), std::string::npos) << log->Lines()[0];
  }
}

// The PNG writer's deflate (the decoder's library has it; its header keeps it private).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int length, int* outLength,
                                             int quality);

namespace {
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
std::string BigEndian(std::uint32_t v) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((v >> shift) & 0xFF);
  return out;
}
std::string Chunk(const std::string& type, const std::string& data,
                  std::uint32_t length = UINT32_MAX) {
  return BigEndian(length == UINT32_MAX ? static_cast<std::uint32_t>(data.size()) : length) + type +
         data + BigEndian(Crc32(type + data));
}
std::string Deflated(std::string rows) {
  int length = 0;
  unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(rows.data()),
                                             static_cast<int>(rows.size()), &length, 8);
  std::string out(reinterpret_cast<char*>(packed), static_cast<std::size_t>(length));
  std::free(packed);
  return out;
}
// A PNG with the given header fields whose picture data is `compressed`.
std::string Png(std::uint32_t width, std::uint32_t height, int depth, int colour, bool interlaced,
                const std::string& compressed) {
  const std::string header = BigEndian(width) + BigEndian(height) + static_cast<char>(depth) +
                             static_cast<char>(colour) + std::string(2, '\0') +
                             static_cast<char>(interlaced ? 1 : 0);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", compressed) +
         Chunk("IEND", "");
}
std::shared_ptr<Texture> Load(const std::string& bytes, std::string* logged = nullptr) {
  ScopedLogCapture log;
  auto texture = Texture::LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size(), "p.png");
  if (logged) *logged = log->Lines().empty() ? std::string() : log->Lines()[0];
  return texture;
}
}  // namespace

// The decoder sizes its buffers from what the file claims; those claims are checked against the
// header, so a small file cannot make it ask for much more than the picture it describes.
TEST(Texture, PngClaimsBeyondTheHeaderAreRefusedBeforeTheDecoderSizesBuffersByThem) {
  const struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      // 57 bytes whose data chunk claims 2 GiB: the decoder reserved that much before reading.
      {"a data chunk longer than the file",
       Png(1, 1, 8, 6, false, "").substr(0, 33) + Chunk("IDAT", "xx", 0x7FFFFFF0u) +
           Chunk("IEND", ""),
       "PNG chunk 'IDAT' claims 2147483632 bytes, more than the file holds"},
      {"a 2 x 2 picture with 4 KiB of data", Png(2, 2, 8, 6, false, std::string(4096, 'x')),
       "more compressed data than a 2 x 2 picture can need"},
      // 64 KiB of rows packed into a few hundred bytes: the decoder grew its buffer to hold them
      // all and loaded the picture from the first rows.
      {"a 32 x 32 picture whose data inflates to 64 KiB",
       Png(32, 32, 8, 6, false, Deflated(std::string(65536, '\0'))),
       "inflates past the 4128 bytes a 32 x 32 picture takes"},
      {"a chunk cut short", Png(2, 2, 8, 6, false, Deflated(std::string(18, '\0'))).substr(0, 40),
       "PNG picture cut short"},
      // A few bytes of data under the largest header: the decoder sized its buffer by the
      // header (128 MiB) before finding the data short.
      {"the largest header over a few bytes of data",
       Png(4096, 4096, 16, 6, false, Deflated(std::string(64, '\0'))),
       "less data than a 4096 x 4096 picture needs"},
      {"an unknown colour type", Png(2, 2, 8, 5, false, Deflated(std::string(18, '\0'))),
       "bit depth 8 and colour type 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string logged;
    EXPECT_EQ(Load(c.bytes, &logged), nullptr);
    EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
  }
}

TEST(Texture, PngsOfEveryRowLayoutStillLoad) {
  // The rows each layout takes once inflated (filter byte first): the bound must not refuse a
  // picture whose data is exactly that.
  const struct Case {
    const char* what;
    std::uint32_t width, height;
    int depth, colour;
    bool interlaced;
    std::size_t rowBytes;
  } cases[] = {
      {"RGBA", 3, 2, 8, 6, false, 2 * (1 + 12)},
      {"RGB of 16 bits", 3, 2, 16, 2, false, 2 * (1 + 18)},
      {"grey of 1 bit, 9 wide", 9, 2, 1, 0, false, 2 * (1 + 2)},
      {"palette-free grey and alpha", 1, 1, 8, 4, false, 1 + 2},
      // Adam7 passes of 5 x 3 grey: widths 1,1,1,1,3,2,5 over heights 1,1,0,1,1,2,1.
      {"interlaced grey", 5, 3, 8, 0, true, 2 + 2 + 0 + 2 + 4 + 2 * 3 + 6},
      {"interlaced single pixel", 1, 1, 8, 6, true, 1 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string logged;
    auto texture = Load(Png(c.width, c.height, c.depth, c.colour, c.interlaced,
                            Deflated(std::string(c.rowBytes, '\0'))),
                        &logged);
    ASSERT_NE(texture, nullptr) << logged;
    EXPECT_EQ(texture->Width(), static_cast<int>(c.width));
    EXPECT_EQ(texture->Height(), static_cast<int>(c.height));
    // One byte more than the layout takes is refused.
    EXPECT_EQ(Load(Png(c.width, c.height, c.depth, c.colour, c.interlaced,
                       Deflated(std::string(c.rowBytes + 1, '\0')))),
              nullptr);
  }
}

TEST(Texture, PixelAccessIsBottomUpAndIgnoresWritesOutside) {
  Texture t(4, 3);
  t.SetPixel32(1, 2, {9, 8, 7, 6});
  t.SetPixel32(4, 0, {1, 1, 1, 1});   // outside: ignored
  t.SetPixel32(-1, 0, {1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(t.Pixels32()[2 * 4 + 1], (Color32{9, 8, 7, 6}));
  EXPECT_EQ(t.GetPixel32(1, 2), (Color32{9, 8, 7, 6}));
  int set = 0;
  for (Color32 c : t.Pixels32())
    set += !(c == Color32{});
  EXPECT_EQ(set, 1);
  EXPECT_EQ(t.GetPixel(1, 2).r, 9 / 255.0f);
}

TEST(RenderTarget, CreateReleaseAndTheActiveTarget) {
  auto target = std::make_shared<RenderTarget>(16, 8);
  EXPECT_FALSE(target->IsCreated());
  EXPECT_TRUE(target->Create());
  EXPECT_TRUE(target->IsCreated());
  target->Release();
  EXPECT_FALSE(target->IsCreated());
  EXPECT_EQ(target->Width(), 16);
  // Drawing into a released target brings it back.
  CommandList list("clear");
  list.SetRenderTarget(target);
  list.ClearRenderTarget(true, true, Color::Red());
  list.Execute();
  EXPECT_TRUE(target->IsCreated());
  EXPECT_EQ(target->GetPixel32(15, 7), (Color32{255, 0, 0, 255}));

  auto other = Target(2, 2);
  RenderTarget::Active(other);
  list.Execute();
  EXPECT_EQ(RenderTarget::Active(), other) << "executing a list leaves the active target alone";
  RenderTarget::Active(nullptr);
}

TEST(RenderTarget, ReadBackGivesTheBytesDrawn) {
  auto picture = Noise(40, 30, 2);
  auto target = Target(40, 30);
  Graphics::Blit(picture, *target);  // same size: texel for texel
  auto whole = ReadBack(target);
  EXPECT_TRUE(std::equal(picture->Pixels32().begin(), picture->Pixels32().end(),
                         whole->Pixels32().begin()));
  // A rectangle at an offset, into an offset of a smaller texture.
  RenderTarget::Active(target);
  Texture part(10, 10);
  part.ReadPixels(Rect(5, 7, 6, 4), 2, 3);
  RenderTarget::Active(nullptr);
  EXPECT_EQ(part.GetPixel32(2, 3), picture->GetPixel32(5, 7));
  EXPECT_EQ(part.GetPixel32(7, 6), picture->GetPixel32(10, 10));
  EXPECT_EQ(part.GetPixel32(1, 3), Color32{});
  EXPECT_EQ(part.GetPixel32(8, 3), Color32{});
}

TEST(RenderTarget, ReadBackWithoutAnActiveTargetIsAnError) {
  RenderTarget::Active(nullptr);
  ScopedLogCapture log;
  Texture t(1, 1);
  t.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
  EXPECT_EQ(log->Lines().size(), 1u);
}

TEST(Graphics, BlitScalesToTheDestination) {
  // 2 × 2 checker scaled up 4× with point sampling keeps whole 4 × 4 blocks.
  auto checker = std::make_shared<Texture>(2, 2);
  checker->SetPixel32(0, 0, {255, 0, 0, 255});
  checker->SetPixel32(1, 0, {0, 255, 0, 255});
  checker->SetPixel32(0, 1, {0, 0, 255, 255});
  checker->SetPixel32(1, 1, {255, 255, 255, 255});
  checker->Filter(FilterMode::Point);
  auto target = Target(8, 8);
  Graphics::Blit(checker, *target);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(target->GetPixel32(x, y), checker->GetPixel32(x / 4, y / 4));
  // Bilinear halves: the middle of the 8-wide row between red and green is a blend.
  checker->Filter(FilterMode::Bilinear);
  Graphics::Blit(checker, *target);
  EXPECT_EQ(target->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  const Color32 mid = target->GetPixel32(4, 0);
  EXPECT_GT(mid.r, 0);
  EXPECT_GT(mid.g, 0);
}

TEST(Material, PropertiesByNameWithShaderDefaults) {
  Material m(ShaderNames::Sprite);
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty("_MaskTex"));
  EXPECT_EQ(m.GetColor(), Color::White());
  auto tex = Solid(2, 2, {1, 2, 3, 4});
  m.MainTexture(tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  m.SetFloat("_Extra", 2.75f);  // kept, but not a property of the shader
  EXPECT_FLOAT_EQ(m.GetFloat("_Extra"), 2.75f);
  EXPECT_EQ(m.GetInt("_Extra"), 2);
  EXPECT_FALSE(m.HasProperty("_Extra"));
  m.SetInt("_Count", 3);
  EXPECT_FLOAT_EQ(m.GetFloat("_Count"), 3.0f);
  EXPECT_EQ(m.GetTexture("_Nothing"), nullptr);
}

TEST(Material, UnknownShaderIsAnErrorAndDrawsNothing) {
  ScopedLogCapture log;
  auto m = std::make_shared<Material>("No/Such");
  EXPECT_EQ(m->GetShader(), nullptr);
  EXPECT_TRUE(log->Contains("[error] Shader 'No/Such' is not registered") ||
              log->Lines().size() == 1u);
  auto target = Target(4, 4, {5, 5, 5, 5});
  Draw(target, QuadMesh({Rect(0, 0, 1, 1)}), m);
  EXPECT_EQ(target->GetPixel32(1, 1), (Color32{5, 5, 5, 5}));
}

TEST(Mesh, TrianglesAreCheckedAndClearEmptiesEverything) {
  Mesh mesh;
  const Vector3 v[3] = {{-1, 2, 0}, {3, -4, 1}, {0, 0, 5}};
  mesh.Vertices(v);
  EXPECT_EQ(mesh.GetBounds().Min(), (Vector3{-1, -4, 0}));
  EXPECT_EQ(mesh.GetBounds().Max(), (Vector3{3, 2, 5}));
  {
    ScopedLogCapture log;
    const int bad[3] = {0, 1, 3};
    mesh.Triangles(bad);
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(mesh.Triangles().empty());
  }
  const int good[3] = {0, 1, 2};
  mesh.Triangles(good);
  EXPECT_EQ(mesh.Triangles().size(), 3u);
  mesh.Clear(false);
  EXPECT_EQ(mesh.VertexCount(), 0);
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(mesh.Uv().empty());
  EXPECT_EQ(mesh.GetBounds().Size(), Vector3::Zero());
}

TEST(CommandList, RecordsRunInOrderAndReadMeshesAtExecution) {
  auto target = Target(8, 8);
  auto mesh = QuadMesh({Rect(0, 0, 0.5f, 1)});
  auto sprite = std::make_shared<Material>(ShaderNames::Sprite);
  sprite->MainTexture(Solid(1, 1, {0, 255, 0, 255}));
  CommandList list("order");
  EXPECT_EQ(list.Name(), "order");
  list.SetRenderTarget(target);
  list.ClearRenderTarget(false, true, Color::Blue());
  list.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
  list.DrawMesh(mesh, Matrix4x4::Identity(), sprite);
  // Moving the mesh after recording moves what the list draws, as with a GPU buffer.
  mesh->Vertices(QuadMesh({Rect(0.5f, 0, 0.5f, 1)})->Vertices());
  list.Execute();
  EXPECT_EQ(target->GetPixel32(1, 4), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(target->GetPixel32(6, 4), (Color32{0, 255, 0, 255}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.Release();
  list.Execute();  // nothing left to run
  EXPECT_EQ(target->GetPixel32(6, 4), (Color32{0, 255, 0, 255}));
}

TEST(CommandList, DrawsIntoTheActiveTargetWhenNoneIsSelected) {
  auto target = Target(4, 4);
  RenderTarget::Active(target);
  CommandList list;
  list.ClearRenderTarget(false, true, Color::White());
  list.Execute();
  RenderTarget::Active(nullptr);
  EXPECT_EQ(target->GetPixel32(3, 3), (Color32{255, 255, 255, 255}));
  ScopedLogCapture log;
  list.Execute();  // no target at all: reported, nothing drawn
  EXPECT_EQ(log->Lines().size(), 1u);
}

TEST(Sprite, BoundsFollowPivotAndPixelsPerUnit) {
  auto sprite =
      std::make_shared<Sprite>(Solid(200, 100, {}), Rect(0, 0, 200, 100), Vector2{0, 0}, 100.0f);
  EXPECT_EQ(sprite->LocalBounds().Min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(sprite->LocalBounds().Max(), (Vector3{2, 1, 0}));
  auto centred = Sprite::Create(Solid(64, 32, {}), 32.0f);
  EXPECT_EQ(centred->LocalBounds().Min(), (Vector3{-1, -0.5f, 0}));
  Sprite part(Solid(64, 32, {}), Rect(16, 8, 32, 16));
  EXPECT_EQ(part.UvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
}
