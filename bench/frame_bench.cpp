// Whole frames at 720 × 1280 against pixman composing the same layers with the same transforms.
//
// compose-scaled: scaled and rotated sprites through the device alone. frame-level and
// frame-menu: frames of the engine (frame renderer and interface toolkit) built from the layers
// a level and the menu are made of. Those screens are assembled here from representative layers
// (the game's own level and menu scenes are not part of this benchmark): a level has a
// background, level parts with their scratch surfaces, a marker, texts and buttons; the menu a
// scrolled list of 30 level buttons with texts, tabs and a coin counter. The peer's layers are
// read from the engine's after its first frame: same pictures, same places, same clipping.
// Both sides filter bilinearly; the peer gets premultiplied a8r8g8b8 pictures, solid fills,
// and a8 coverage for texts and for the scratch masks (255 − scratched).
//
// The "-fair" lines compare like with like where the old lines give one side a head start:
// the peer gets x8r8g8b8 for opaque pictures (it cannot know they are opaque), a level's masks
// stand still (no stroke) and the peer scales them once, as ours keeps its filtered copies,
// and the menu has what the real one shows: outlined labels, the current level's badge
// pulsing and the reward wheel turning in its popup. The peer replays a cycle of the moving
// layers' placements recorded from ours. The "-sse2" lines are the fair frames with our
// kernels held to SSE2 (what CPUs without AVX2 and, translated, the browser run).

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <stb_image.h>

#include <fstream>
#include <iterator>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/kernels.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/shader.h"
#include "platform/gpu/sprite.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

using namespace platform;
using namespace bench_support;

namespace {

constexpr int kW = 720, kH = 1280;
constexpr float kPixelsPerUnit = 100;

// ---- pictures ----

// The game's picture at content/PATH, or the stand-in when the art was not rendered.
std::shared_ptr<Texture> Art(const char* path, const std::shared_ptr<Texture>& standIn) {
  auto t = Texture::LoadFromFile(std::string(RUBOUT_CONTENT_DIR) + "/" + path);
  return t ? t : standIn;
}

// A mask half scratched: blobs of fully scratched texels with soft rims, as a stroke leaves.
std::shared_ptr<RenderTarget> ScratchedMask(int w, int h) {
  auto m = std::make_shared<RenderTarget>(w, h);
  m->Create();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = (x + 0.5f) / w, fy = (y + 0.5f) / h;
      const float d = std::fabs(fy - 0.5f - 0.25f * std::sin(fx * 9));
      const uint8_t v = d < 0.12f ? 255 : (d < 0.16f ? uint8_t((0.16f - d) / 0.04f * 255) : 0);
      m->SetPixel32(x, y, {v, v, v, v});
    }
  m->Touch();
  return m;
}

// ---- the peer's side ----

pixman_image_t* Solid(Color c) {
  auto ch = [&](float v) { return static_cast<uint16_t>(std::lround(v * c.a * 65535)); };
  const pixman_color_t colour{ch(c.r), ch(c.g), ch(c.b),
                              static_cast<uint16_t>(std::lround(c.a * 65535))};
  return pixman_image_create_solid_fill(&colour);
}

// A picture placed on screen: the screen position of its centre (y up, pixels), its size on
// screen and its rotation (degrees, counter-clockwise).
struct Placement {
  float cx = 0, cy = 0, w = 0, h = 0, degrees = 0;
};

// The placement of an interface rectangle from its world corners (bottom left, top left, top
// right, bottom right; the canvas's world units are screen pixels).
Placement FromCorners(const Vector3 (&c)[4]) {
  const float dx = c[3].x - c[0].x, dy = c[3].y - c[0].y;
  const float ux = c[1].x - c[0].x, uy = c[1].y - c[0].y;
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, std::sqrt(dx * dx + dy * dy),
          std::sqrt(ux * ux + uy * uy), static_cast<float>(std::atan2(dy, dx) * 180 / M_PI)};
}

// Screen pixel (top-down, as pixman's destination) → texel of a width × height picture.
void SetTransform(pixman_image_t* image, const Placement& p, int width, int height) {
  const double a = p.degrees * M_PI / 180;
  const double sx = width / p.w, sy = height / p.h;
  const double c = std::cos(a), s = std::sin(a);
  // Top-down: the centre is at (cx, H − cy), and a counter-clockwise turn on a y-up screen is
  // clockwise here, undone by turning back.
  const double tx = p.cx, ty = kH - p.cy;
  pixman_f_transform_t f;
  f.m[0][0] = c * sx;
  f.m[0][1] = -s * sx;
  f.m[0][2] = -(c * tx - s * ty) * sx + width / 2.0;
  f.m[1][0] = s * sy;
  f.m[1][1] = c * sy;
  f.m[1][2] = -(s * tx + c * ty) * sy + height / 2.0;
  f.m[2][0] = 0;
  f.m[2][1] = 0;
  f.m[2][2] = 1;
  pixman_transform_t t;
  pixman_transform_from_pixman_f_transform(&t, &f);
  pixman_image_set_transform(image, &t);
  pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

// One layer the peer composites: a picture (or a solid colour) and an optional coverage mask,
// the screen box they cover (top-down pixels, clipped) and where the box starts in each.
struct PeerLayer {
  pixman_image_t* source = nullptr;
  pixman_image_t* mask = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int sx = 0, sy = 0, mx = 0, my = 0;
  float cx0 = 0, cy0 = 0, cx1 = kW, cy1 = kH;  // the clip (y up)
};

// The box a placement covers, clipped to (cx0, cy0)–(cx1, cy1) (y up) and the screen.
void Box(PeerLayer& l, const Placement& p, float cx0, float cy0, float cx1, float cy1) {
  const double a = p.degrees * M_PI / 180;
  const double hw = (std::fabs(std::cos(a)) * p.w + std::fabs(std::sin(a)) * p.h) / 2;
  const double hh = (std::fabs(std::sin(a)) * p.w + std::fabs(std::cos(a)) * p.h) / 2;
  l.x0 = std::max(0, static_cast<int>(std::floor(std::max<double>(p.cx - hw, cx0))));
  l.x1 = std::min(kW, static_cast<int>(std::ceil(std::min<double>(p.cx + hw, cx1))));
  l.y0 = std::max(0, static_cast<int>(std::floor(kH - std::min<double>(p.cy + hh, cy1))));
  l.y1 = std::min(kH, static_cast<int>(std::ceil(kH - std::max<double>(p.cy - hh, cy0))));
  l.sx = l.mx = l.x0;
  l.sy = l.my = l.y0;
  l.cx0 = cx0, l.cy0 = cy0, l.cx1 = cx1, l.cy1 = cy1;
}

// The filtered copy of an image over a layer's box, made once (the same precomputation as the
// device's filtered copies of layers that don't move).
pixman_image_t* Prescaled(pixman_image_t* image, const PeerLayer& l) {
  const pixman_format_code_t format = pixman_image_get_format(image);
  pixman_image_t* copy = pixman_image_create_bits(format, l.x1 - l.x0, l.y1 - l.y0, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, copy, l.x0, l.y0, 0, 0, 0, 0, l.x1 - l.x0,
                           l.y1 - l.y0);
  pixman_image_unref(image);
  return copy;
}

struct Peer {
  std::vector<uint32_t> screenBits = std::vector<uint32_t>(static_cast<size_t>(kW) * kH);
  pixman_image_t* screen =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, screenBits.data(), kW * 4);
  pixman_image_t* black = Solid(Color{0, 0, 0, 1});
  std::vector<PeerLayer> layers;
  ~Peer() {
    for (PeerLayer& l : layers) {
      pixman_image_unref(l.source);
      if (l.mask) pixman_image_unref(l.mask);
    }
    pixman_image_unref(black);
    pixman_image_unref(screen);
  }

  // Adds a layer covering the placement's box, clipped to (cx0, cy0)–(cx1, cy1) (y up). A
  // layer that stays where it is (prescale) composites a filtered copy made here, as the
  // device reuses its own; masks are filtered every frame (a stroke changes them).
  void Add(pixman_image_t* source, pixman_image_t* mask, const Placement& p, bool prescale,
           bool prescaleMask = false, float cx0 = 0, float cy0 = 0, float cx1 = kW,
           float cy1 = kH) {
    PeerLayer l{source, mask};
    Box(l, p, cx0, cy0, cx1, cy1);
    if (l.x0 >= l.x1 || l.y0 >= l.y1) {
      pixman_image_unref(source);
      if (mask) pixman_image_unref(mask);
      return;
    }
    if (prescale && pixman_image_get_format(source) != PIXMAN_a8r8g8b8 &&
        pixman_image_get_format(source) != PIXMAN_x8r8g8b8)
      prescale = false;
    if (prescale) {
      l.source = Prescaled(source, l);
      l.sx = l.sy = 0;
    }
    if (prescaleMask) {
      l.mask = Prescaled(mask, l);
      l.mx = l.my = 0;
    }
    layers.push_back(l);
  }

  bool clear = true;  // false when the first layer replaces every pixel (as ours leaves it out)
  bool fair = false;  // x8r8g8b8 for opaque pictures, still masks scaled once

  // A layer that moves: its index in layers, its picture's (and mask's) size, and where it
  // is in each frame of the recorded cycle.
  struct Moving {
    size_t layer = 0;
    int w = 0, h = 0, mw = 0, mh = 0;
    std::vector<Placement> cycle;
  };
  std::vector<Moving> moving;
  size_t frame = 0;

  void Frame() {
    if (!moving.empty() && !moving.front().cycle.empty()) {
      for (Moving& m : moving) {
        PeerLayer& l = layers[m.layer];
        const Placement& p = m.cycle[frame % m.cycle.size()];
        if (m.w > 0) SetTransform(l.source, p, m.w, m.h);
        if (m.mw > 0) SetTransform(l.mask, p, m.mw, m.mh);
        Box(l, p, l.cx0, l.cy0, l.cx1, l.cy1);
      }
      ++frame;
    }
    if (clear)
      pixman_image_composite32(PIXMAN_OP_SRC, black, nullptr, screen, 0, 0, 0, 0, 0, 0, kW, kH);
    for (const PeerLayer& l : layers)
      if (l.x0 < l.x1 && l.y0 < l.y1)
        pixman_image_composite32(PIXMAN_OP_OVER, l.source, l.mask, screen, l.sx, l.sy, l.mx, l.my,
                                 l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0);
  }
};

// ---- compose-scaled: sprites through the device alone ----
//
// The sprites move by a fraction of a pixel every frame (both sides), so each frame filters
// every one of them: this measures filtering, not the copies kept for layers that stand still.

Placement Moved(Placement p, int frame) {
  p.cx += static_cast<float>(frame % 1000) * 0.0137f;
  p.cy -= static_cast<float>(frame % 1000) * 0.0071f;
  return p;
}

struct ScaledSprite {
  std::shared_ptr<Texture> picture;
  Placement at;
};

std::vector<ScaledSprite> ScaledScene() {
  std::vector<ScaledSprite> sprites;
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> unit(0, 1);
  sprites.push_back({Picture(540, 960, true, 1), {kW / 2.0f, kH / 2.0f, kW, kH, 0}});
  for (int i = 0; i < 16; ++i) {
    const float scale = 0.6f + unit(rng) * 0.9f;
    sprites.push_back({Picture(256, 256, false, 10 + i),
                       {60 + unit(rng) * (kW - 120), 60 + unit(rng) * (kH - 120), 256 * scale,
                        256 * scale, i % 2 ? 10 + unit(rng) * 60 : 0}});
  }
  for (int i = 0; i < 24; ++i)
    sprites.push_back({Picture(96, 64, false, 40 + i),
                       {50 + unit(rng) * (kW - 100), 40 + unit(rng) * (kH - 80), 96 * 1.3f,
                        64 * 1.3f, i % 3 ? 0.0f : 25.0f}});
  return sprites;
}

void OursComposeScaled(benchmark::State& state) {
  const auto sprites = ScaledScene();
  auto place = [](const Placement& at) {
    return Matrix4x4::TRS({at.cx, at.cy, 0}, Quaternion::Euler(0, 0, at.degrees), {at.w, at.h, 1});
  };
  DeviceFrame ours(kW, kH, Rect(-0.5f, -0.5f, 1, 1));  // centred: sprites turn about their centre
  for (const ScaledSprite& s : sprites)
    ours.Add(s.picture, nullptr, place(s.at));
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < sprites.size(); ++i)
      ours.placements[i] = place(Moved(sprites[i].at, frame));
    ours.Draw(true);
    benchmark::ClobberMemory();
  }
}

void PeerComposeScaled(benchmark::State& state) {
  const auto sprites = ScaledScene();
  Peer peer;
  for (const ScaledSprite& s : sprites)
    peer.Add(PremultipliedImage(*s.picture), nullptr, s.at, false);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < sprites.size(); ++i) {
      const Placement at = Moved(sprites[i].at, frame);
      SetTransform(peer.layers[i].source, at, sprites[i].picture->Width(),
                   sprites[i].picture->Height());
      Box(peer.layers[i], at, 0, 0, kW, kH);
    }
    peer.Frame();
    benchmark::ClobberMemory();
  }
}

// ---- frames of the engine ----

struct Screen {
  std::shared_ptr<CaptureLogSink> quiet = std::make_shared<CaptureLogSink>();
  Engine engine{Engine::Options{kW, kH, ""}};
  struct WorldSprite {
    std::shared_ptr<Texture> picture, mask;
    Placement at;
  };
  std::vector<WorldSprite> world;  // what the peer composes for the scene, in drawing order
  RectTransform* canvas = nullptr;

  Screen() {
    Log::AddSink(quiet);
    RegisterRenderTypes(ComponentRegistry::Global());
    engine.AddSystem(std::make_unique<FrameRenderer>(engine));
    FrameRenderer::Of(engine)->AddHook(InstallUi(engine));
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kH / 2.0f / kPixelsPerUnit;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* root = engine.CreateObject("Canvas");
    canvas = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
  }
  ~Screen() { Log::RemoveSink(quiet); }

  // A sprite in the world, centred at (x, y) screen pixels from the centre, scaled, turned.
  SpriteRenderer* Sprite(const std::shared_ptr<Texture>& picture, float x, float y, float scale,
                         float degrees = 0, const std::shared_ptr<Texture>& mask = nullptr,
                         int order = 0) {
    GameObject* o = engine.CreateObject("Sprite");
    o->transform().Position({x / kPixelsPerUnit, y / kPixelsPerUnit, 0});
    o->transform().Rotation(Quaternion::Euler(0, 0, degrees));
    o->transform().LocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(platform::Sprite::Create(picture, kPixelsPerUnit));
    r->SortingOrder(order);
    if (mask) {
      auto m = std::make_shared<Material>(ShaderNames::ScratchMask);
      m->SetTexture("_MaskTex", mask);
      r->SharedMaterial(m);
    }
    world.push_back({picture,
                     mask,
                     {kW / 2.0f + x, kH / 2.0f + y, picture->Width() * scale,
                      picture->Height() * scale, degrees}});
    return r;
  }

  RectTransform& Ui(const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 at,
                    Vector2 size) {
    GameObject* o = engine.CreateObject(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->AnchorMin(anchor);
    r->AnchorMax(anchor);
    r->AnchoredPosition(at);
    r->SizeDelta(size);
    return *r;
  }
  Image& Panel(RectTransform& r, Color c, const std::shared_ptr<Texture>& picture = nullptr) {
    auto* image = r.gameObject().AddComponent<Image>();
    image->color = c;
    if (picture) image->SetSprite(platform::Sprite::Create(picture, kPixelsPerUnit));
    return *image;
  }
  Text& Label(RectTransform& parent, const std::string& s, int size, Color c) {
    GameObject* o = engine.CreateObject("Label", &parent);
    auto* r = o->AddComponent<RectTransform>();
    Stretch(*r);
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    t->bold = true;
    return *t;
  }
  RectTransform& ButtonWithLabel(RectTransform& parent, Vector2 anchor, Vector2 at, Vector2 size,
                                 const std::shared_ptr<Texture>& picture,
                                 const std::string& label) {
    RectTransform& b = Ui("Button", parent, anchor, at, size);
    Panel(b, Color::White(), picture);
    b.gameObject().AddComponent<Button>();
    Label(b, label, 56, Color::White());
    return b;
  }

  // Objects whose layers move (the peer replays their placements), and what moves them each
  // frame (frame number given).
  std::set<const GameObject*> moving;
  std::function<void(int)> animate;
  bool stroke = true;  // the masks change every frame (a stroke is going on)
  int frame = 0;

  // Mid-stroke the masks change every frame, so their filtering is never reused.
  void Frame() {
    if (stroke)
      for (const WorldSprite& s : world)
        if (s.mask) s.mask->Touch();
    if (animate) animate(frame);
    ++frame;
    engine.Step(1.0f / 60);
  }

  bool Moves(const GameObject* o) const {
    for (; o; o = o->Parent())
      if (moving.count(o)) return true;
    return false;
  }

  // Where a graphic is on screen and the clip of the masks above it (y up).
  struct Placed {
    Placement at;
    float cx0 = 0, cy0 = 0, cx1 = kW, cy1 = kH;
  };
  static Placed PlaceOf(Graphic* g) {
    Placed p;
    Vector3 corners[4];
    g->GetRectTransform()->GetWorldCorners(corners);
    p.at = FromCorners(corners);
    for (GameObject* o = &g->gameObject(); o; o = o->Parent())
      if (o->GetComponent<RectMask2D>()) {
        Vector3 m[4];
        dynamic_cast<RectTransform&>(o->transform()).GetWorldCorners(m);
        p.cx0 = std::max(p.cx0, m[0].x), p.cy0 = std::max(p.cy0, m[0].y);
        p.cx1 = std::min(p.cx1, m[2].x), p.cy1 = std::min(p.cy1, m[2].y);
      }
    return p;
  }

  // The peer's layers: the world sprites as placed, then every graphic of the canvas as the
  // canvas renderer drew it (its rectangle on screen, its picture or text coverage, its colour,
  // clipped by the masks above it). Graphics that move are noted for Record.
  std::vector<Graphic*> movingGraphics;
  void Describe(Peer& peer) {
    if (!world.empty()) {
      const WorldSprite& first = world.front();
      const Placement& p = first.at;
      peer.clear = !(first.picture->IsOpaque() && !first.mask && p.degrees == 0 &&
                     p.cx - p.w / 2 <= 0.25f && p.cx + p.w / 2 >= kW - 0.25f &&
                     p.cy - p.h / 2 <= 0.25f && p.cy + p.h / 2 >= kH - 0.25f);
    }
    for (const WorldSprite& s : world) {
      pixman_image_t* image = PremultipliedImage(*s.picture, peer.fair);
      SetTransform(image, s.at, s.picture->Width(), s.picture->Height());
      pixman_image_t* mask = nullptr;
      if (s.mask) {
        mask = Coverage(*s.mask, true);
        SetTransform(mask, s.at, s.mask->Width(), s.mask->Height());
      }
      peer.Add(image, mask, s.at, s.at.degrees == 0, peer.fair && mask && !stroke);
    }
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
      for (Graphic* g : c->GraphicsInDrawOrder()) {
        const Placed placed = PlaceOf(g);
        const Placement& at = placed.at;
        const bool moves = Moves(&g->gameObject());
        const size_t before = peer.layers.size();
        int w = 0, h = 0;
        if (auto* text = dynamic_cast<Text*>(g)) {
          std::shared_ptr<Texture> t =
              text->Render(std::fabs(g->GetRectTransform()->LossyScale().y));
          if (!t) continue;
          w = t->Width(), h = t->Height();
          if (text->outlineWidth > 0) {
            // The letters in their colour over the outline's: a picture of its own.
            pixman_image_t* picture = PremultipliedImage(*t, peer.fair);
            SetTransform(picture, at, w, h);
            peer.Add(picture, nullptr, at, !moves, false, placed.cx0, placed.cy0, placed.cx1,
                     placed.cy1);
          } else {
            pixman_image_t* coverage = Coverage(*t, false);
            SetTransform(coverage, at, w, h);
            peer.Add(Solid(text->color), coverage, at, false, !moves, placed.cx0, placed.cy0,
                     placed.cx1, placed.cy1);
          }
        } else if (auto* image = dynamic_cast<Image*>(g); image && image->GetSprite()) {
          const Texture& t = *image->GetSprite()->GetTexture();
          w = t.Width(), h = t.Height();
          pixman_image_t* picture = PremultipliedImage(t, peer.fair);
          SetTransform(picture, at, w, h);
          peer.Add(picture, nullptr, at, !moves && at.degrees == 0, false, placed.cx0, placed.cy0,
                   placed.cx1, placed.cy1);
        } else {
          peer.Add(Solid(g->color), nullptr, at, false, false, placed.cx0, placed.cy0, placed.cx1,
                   placed.cy1);
        }
        if (moves && peer.layers.size() > before) {
          // A moving text's coverage is its mask (the source is a solid colour).
          const bool coverage = peer.layers.back().mask != nullptr;
          peer.moving.push_back(
              {before, coverage ? 0 : w, coverage ? 0 : h, coverage ? w : 0, coverage ? h : 0, {}});
          movingGraphics.push_back(g);
        }
      }
  }

  // Runs a cycle of frames and records where each moving graphic is in each, for the peer.
  void Record(Peer& peer, int frames) {
    for (int f = 0; f < frames; ++f) {
      Frame();
      for (size_t i = 0; i < peer.moving.size(); ++i)
        peer.moving[i].cycle.push_back(PlaceOf(movingGraphics[i]).at);
    }
  }
};

// A level mid-stroke: background, three parts with their scratch surfaces half scratched (one
// at Medium quality), a marker, the top bar with the level's name and coins, two buttons. The
// game's pictures where the art is rendered.
void BuildLevel(Screen& s) {
  auto background = Art("art/backgrounds/game.png", Picture(540, 960, true, 1));
  s.Sprite(background, 0, 0, kH / static_cast<float>(background->Height()));
  const char* covers[] = {"art/covers/mud.png", "art/covers/snow.png", "art/covers/dust.png"};
  const float at[3][3] = {{-120, 300, 0.9f}, {130, -40, 0.75f}, {-90, -380, 0.8f}};
  const int quality[3] = {1, 2, 1};  // High, Medium, High: the mask is the picture / quality
  for (int i = 0; i < 3; ++i) {
    auto cover = Art(covers[i], Picture(512, 512, true, 2 + i));
    const float scale = at[i][2] * 512 / static_cast<float>(cover->Width());
    s.Sprite(cover, at[i][0], at[i][1], scale, 0,
             ScratchedMask(cover->Width() / quality[i], cover->Height() / quality[i]), 1);
  }
  auto hand = Art("art/ui/tutorial_hand.png", Picture(128, 128, false, 5));
  s.Sprite(hand, 60, 120, 100.0f / hand->Width(), 20, nullptr, 2);
  RectTransform& bar = s.Ui("TopBar", *s.canvas, {0.5f, 1}, {0, -80}, {1080, 160});
  s.Panel(bar, {0.08f, 0.09f, 0.14f, 0.85f});
  s.Label(s.Ui("Title", bar, {0.5f, 0.5f}, {0, 0}, {600, 120}), "Level 12", 72, Color::White());
  RectTransform& coins = s.Ui("Coins", bar, {1, 0.5f}, {-150, 0}, {240, 100});
  s.Panel(coins, Color::White(), Art("art/ui/coin_counter.png", Picture(240, 100, false, 6)));
  s.Label(coins, "1,250", 56, {1, 0.85f, 0.3f, 1});
  auto button = Art("art/ui/button_blue_normal.png", Picture(240, 140, false, 7));
  s.ButtonWithLabel(*s.canvas, {0, 0}, {200, 120}, {300, 150}, button, "Hint");
  s.ButtonWithLabel(*s.canvas, {1, 0}, {-200, 120}, {300, 150}, button, "Pause");
}

// The menu: background, three tabs, a coin counter and a list of 30 level buttons scrolled to
// its middle inside a clipped viewport.
void BuildMenu(Screen& s) {
  auto background = Art("art/backgrounds/menu.png", Picture(540, 960, true, 11));
  s.Sprite(background, 0, 0, kH / static_cast<float>(background->Height()));
  auto tab = Art("art/ui/tab_normal.png", Picture(300, 120, false, 12));
  const char* tabs[] = {"Levels", "Shop", "Prizes"};
  for (int i = 0; i < 3; ++i)
    s.ButtonWithLabel(*s.canvas, {0.5f, 1}, {(i - 1) * 340.0f, -100}, {320, 130}, tab, tabs[i]);
  RectTransform& coins = s.Ui("Coins", *s.canvas, {1, 1}, {-160, -230}, {260, 100});
  s.Panel(coins, Color::White(), Art("art/ui/coin_counter.png", Picture(240, 100, false, 13)));
  s.Label(coins, "1,250", 56, {1, 0.85f, 0.3f, 1});
  RectTransform& view = s.Ui("Viewport", *s.canvas, {0.5f, 0.5f}, {0, -150}, {960, 1400});
  s.Panel(view, {0.05f, 0.05f, 0.08f, 0.6f});
  view.gameObject().AddComponent<RectMask2D>();
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = s.Ui("Content", view, {0.5f, 1}, {0, 0}, {960, 0});
  content.Pivot({0.5f, 1});
  auto* list = content.gameObject().AddComponent<VerticalLayoutGroup>();
  list->spacing = 24;
  content.gameObject().AddComponent<ContentSizeFitter>();
  auto picture = Art("art/ui/button_green_normal.png", Picture(480, 150, false, 14));
  for (int i = 1; i <= 30; ++i) {
    RectTransform& entry = s.Ui("Level", content, {0.5f, 1}, {0, 0}, {600, 170});
    s.Panel(entry, Color::White(), picture);
    entry.gameObject().AddComponent<Button>();
    s.Label(entry, "Level " + std::to_string(i), 64, Color::White());
  }
  scroll->content = &content;
  scroll->viewport = &view;
  scroll->horizontal = false;
  Canvas::ForceUpdateCanvases();
  scroll->VerticalNormalizedPosition(0.5f);
}

// The menu as the player sees it: the level buttons' labels outlined in ink, the current
// level's button pulsing (as its badge does), and the reward wheel's popup over it all, the
// disc turning (6° a frame: a 60-frame cycle, as the pulse).
constexpr int kCycle = 60;
void BuildMenuFair(Screen& s) {
  BuildMenu(s);
  const Color ink{0.169f, 0.129f, 0.251f, 1};
  RectTransform* current = nullptr;
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
    for (Graphic* g : c->GraphicsInDrawOrder())
      if (auto* text = dynamic_cast<Text*>(g); text && text->GetText().rfind("Level ", 0) == 0) {
        text->outlineWidth = 8;
        text->outlineColor = ink;
        if (text->GetText() == "Level 15")
          current = dynamic_cast<RectTransform*>(&text->gameObject().Parent()->transform());
      }
  RectTransform& layer = s.Ui("Wheel Layer", *s.canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  layer.AnchorMin({0, 0});
  layer.AnchorMax({1, 1});
  s.Panel(layer, {0, 0, 0, 0.6f}, Art("art/ui/popup_dim.png", Picture(8, 8, true, 20)));
  RectTransform& wheel = s.Ui("Wheel", layer, {0.5f, 0.5f}, {0, -40}, {800, 960});
  RectTransform& disc = s.Ui("Disc", wheel, {0.5f, 0}, {0, 490}, {800, 820});
  disc.Pivot({0.5f, 0.5121951f});
  s.Panel(disc, Color::White(), Art("art/ui/wheel.png", Picture(800, 820, false, 21)));
  const char* slots[] = {"art/ui/reward_coins_small.png", "art/ui/reward_coins_big.png",
                         "art/ui/reward_coins_bag.png"};
  for (int k = 0; k < 6; ++k) {
    const float a = k * 60 * static_cast<float>(M_PI) / 180;
    RectTransform& slot =
        s.Ui("Slot", disc, {0.5f, 0.5121951f}, {220 * std::sin(a), 220 * std::cos(a)}, {120, 120});
    slot.LocalRotation(Quaternion::Euler(0, 0, -60.0f * k));
    s.Panel(slot, Color::White(), Art(slots[k % 3], Picture(120, 120, false, 22 + k)));
  }
  s.Panel(s.Ui("Pointer", wheel, {0.5f, 1}, {0, -20}, {120, 160}), Color::White(),
          Art("art/ui/wheel_pointer.png", Picture(120, 160, false, 30)));
  s.Panel(s.Ui("Spin", wheel, {0.5f, 0}, {0, 490}, {236, 246}), Color::White(),
          Art("art/ui/wheel_button_normal.png", Picture(236, 246, false, 31)));
  Text& title = s.Label(s.Ui("Wheel Title", layer, {0.5f, 1}, {0, -330}, {640, 150}), "Daily wheel",
                        64, Color::White());
  title.outlineWidth = 8;
  title.outlineColor = ink;
  s.moving.insert(&disc.gameObject());
  if (current) s.moving.insert(&current->gameObject());
  s.animate = [&disc, current](int frame) {
    const int f = frame % kCycle;
    disc.LocalRotation(Quaternion::Euler(0, 0, -6.0f * f));
    // Up to 1.06 and back over the first half of the cycle, at rest in the second.
    const float pulse =
        f < kCycle / 2 ? std::sin(static_cast<float>(M_PI) * f / (kCycle / 2.0f)) : 0;
    if (current) current->LocalScale({1 + 0.06f * pulse, 1 + 0.06f * pulse, 1});
  };
}

// How a frame line is set up: the fair variant (x8r8g8b8 opaque pictures for the peer, still
// masks, a recorded cycle of the moving layers), our kernels held to SSE2, and whether ours
// draws every frame in full. A frame in which nothing moved is left as it was (and one in
// which only the top layers moved starts from a kept copy of the still ones); the lines of
// screens that stand still measure the frame drawn in full, as when anything on it changes,
// since the peer composes the whole frame. idle-frame-720x1280 sets the idle frame against
// that full draw.
struct Line {
  void (*build)(Screen&);
  bool fair = false, sse2 = false, full = false;
};

// Has ours draw every frame in full while it lives.
struct FullFrames {
  explicit FullFrames(bool full) : held(full) {
    if (held) FrameRenderer::KeepStillLayers(false);
  }
  ~FullFrames() {
    if (held) FrameRenderer::KeepStillLayers(true);
  }
  bool held;
};

// Holds our kernels to SSE2 while it lives.
struct KernelsHeld {
  explicit KernelsHeld(bool sse2) : held(sse2) {
    if (held) kernels::UseAvx2(false);
  }
  ~KernelsHeld() {
    if (held) kernels::UseAvx2(true);
  }
  bool held;
};

void OursFrame(benchmark::State& state, Line line) {
  KernelsHeld kernels(line.sse2);
  FullFrames full(line.full);
  Screen screen;
  screen.stroke = !line.fair;
  line.build(screen);
  screen.Frame();
  for (auto _ : state) {
    screen.Frame();
    benchmark::ClobberMemory();
  }
}

void PeerFrame(benchmark::State& state, Line line) {
  Screen screen;
  screen.stroke = !line.fair;
  line.build(screen);
  screen.Frame();
  Peer peer;
  peer.fair = line.fair;
  screen.Describe(peer);
  if (screen.animate) screen.Record(peer, kCycle);
  for (auto _ : state) {
    peer.Frame();
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(OursComposeScaled)->Name("compose-scaled/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerComposeScaled)->Name("compose-scaled/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildLevel, false, false, false})
    ->Name("frame-level-720x1280/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildLevel, false, false, false})
    ->Name("frame-level-720x1280/peer")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildMenu, false, false, true})
    ->Name("frame-menu-720x1280/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildMenu, false, false, true})
    ->Name("frame-menu-720x1280/peer")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildLevel, true, false, true})
    ->Name("frame-level-fair/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildLevel, true, false, true})
    ->Name("frame-level-fair/peer")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildMenuFair, true, false, true})
    ->Name("frame-menu-fair/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildMenuFair, true, false, true})
    ->Name("frame-menu-fair/peer")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildLevel, true, true, true})
    ->Name("frame-level-sse2/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildLevel, true, true, true})
    ->Name("frame-level-sse2/peer")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildMenuFair, true, true, true})
    ->Name("frame-menu-sse2/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PeerFrame, _, Line{BuildMenuFair, true, true, true})
    ->Name("frame-menu-sse2/peer")
    ->Unit(benchmark::kMicrosecond);
// The level standing still: ours left as it was against ours drawn in full ("peer").
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildLevel, true, false, false})
    ->Name("idle-frame-720x1280/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursFrame, _, Line{BuildLevel, true, false, true})
    ->Name("idle-frame-720x1280/peer")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
