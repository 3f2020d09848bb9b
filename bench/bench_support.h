#pragma once
// What the side-by-side benchmarks build alike: quads for the device, the noise-and-ramp
// pictures they draw, a frame of sprites through the device's command list, and the peer's
// pixman images made from our textures.

#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/gpu/command_list.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/texture.h"

namespace bench_support {

using platform::Color;
using platform::Color32;
using platform::CommandList;
using platform::Material;
using platform::Matrix4x4;
using platform::Mesh;
using platform::Rect;
using platform::RenderTarget;
using platform::Texture;
using platform::Vector2;
using platform::Vector3;

/// The four corners of r: top left, top right, bottom right, bottom left.
inline void SetQuad(Vector3* v, Rect r) {
  v[0] = {r.XMin(), r.YMax(), 0};
  v[1] = {r.XMax(), r.YMax(), 0};
  v[2] = {r.XMax(), r.YMin(), 0};
  v[3] = {r.XMin(), r.YMin(), 0};
}

/// A quad over r with the whole picture on it (two triangles, no vertex colours).
inline std::shared_ptr<Mesh> QuadMesh(Rect r) {
  auto quad = std::make_shared<Mesh>();
  Vector3 v[4];
  SetQuad(v, r);
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const int tri[6] = {0, 1, 2, 2, 3, 0};
  quad->Vertices(v);
  quad->Uv(uv);
  quad->Triangles(tri);
  return quad;
}

/// Sprites drawn into a width × height screen as one command list a frame, each a quad over
/// quadRect (in its own units) placed by its matrix: a picture, or a scratch surface (picture
/// and mask).
struct DeviceFrame {
  std::shared_ptr<RenderTarget> screen;
  std::shared_ptr<Mesh> quad;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<Matrix4x4> placements;  // may change between frames
  CommandList list{"Frame"};
  Matrix4x4 pixels;

  DeviceFrame(int width, int height, Rect quadRect)
      : screen(std::make_shared<RenderTarget>(width, height)),
        quad(QuadMesh(quadRect)),
        pixels(
            Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1)) {
    screen->Create();
  }
  void Add(std::shared_ptr<Texture> picture, std::shared_ptr<Texture> mask,
           const Matrix4x4& placement) {
    auto m = std::make_shared<Material>(mask ? platform::ShaderNames::ScratchMask
                                             : platform::ShaderNames::Sprite);
    m->MainTexture(std::move(picture));
    if (mask) m->SetTexture("_MaskTex", std::move(mask));
    materials.push_back(m);
    placements.push_back(placement);
  }
  /// One frame: cleared to black first when clear.
  void Draw(bool clear) {
    list.Clear();
    list.SetRenderTarget(screen);
    if (clear) list.ClearRenderTarget(false, true, Color{0, 0, 0, 1});
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), pixels);
    for (size_t i = 0; i < materials.size(); ++i)
      list.DrawMesh(quad, placements[i], materials[i]);
    list.Execute();
  }
};

/// A noise-and-ramp picture, opaque (backgrounds, level parts) or with soft alpha edges
/// (sprites, interface pictures).
inline std::shared_ptr<Texture> Picture(int w, int h, bool opaque, unsigned seed) {
  auto t = std::make_shared<Texture>(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2;
      const uint8_t a =
          opaque ? 255 : static_cast<uint8_t>(r < 0.8f ? 255 : (r < 1 ? (1 - r) * 1275 : 0));
      t->SetPixel32(x, y, {uint8_t(rng() % 64 + x % 192), uint8_t(x), uint8_t(y), a});
    }
  t->Touch();
  return t;
}

/// The peer's copy of a picture: premultiplied a8r8g8b8, rows top-down (ours run bottom-up);
/// x8r8g8b8 for an opaque picture when opaqueAsX8 (so the peer knows it is opaque, as ours
/// does). The image owns its pixels.
inline pixman_image_t* PremultipliedImage(const Texture& t, bool opaqueAsX8 = false) {
  auto* bits = new std::vector<uint32_t>(static_cast<size_t>(t.Width()) * t.Height());
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      const Color32 c = t.GetPixel32(x, t.Height() - 1 - y);
      auto m = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
      (*bits)[static_cast<size_t>(y) * t.Width() + x] =
          (uint32_t{c.a} << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
    }
  pixman_image_t* image =
      pixman_image_create_bits(opaqueAsX8 && t.IsOpaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                               t.Width(), t.Height(), bits->data(), t.Width() * 4);
  pixman_image_set_destroy_function(
      image, [](pixman_image_t*, void* d) { delete static_cast<std::vector<uint32_t>*>(d); }, bits);
  return image;
}

/// The peer's coverage of a picture, one byte per texel, rows top-down: the alpha of a text,
/// or 255 − red of a scratch mask. The image owns its bytes.
inline pixman_image_t* Coverage(const Texture& t, bool fromMaskRed) {
  const int stride = (t.Width() + 3) & ~3;
  auto* bits = new std::vector<uint8_t>(static_cast<size_t>(stride) * t.Height());
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      const Color32 c = t.GetPixel32(x, t.Height() - 1 - y);
      (*bits)[static_cast<size_t>(y) * stride + x] = fromMaskRed ? 255 - c.r : c.a;
    }
  pixman_image_t* image = pixman_image_create_bits(
      PIXMAN_a8, t.Width(), t.Height(), reinterpret_cast<uint32_t*>(bits->data()), stride);
  pixman_image_set_destroy_function(
      image, [](pixman_image_t*, void* d) { delete static_cast<std::vector<uint8_t>*>(d); }, bits);
  return image;
}

}  // namespace bench_support
