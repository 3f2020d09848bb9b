#pragma once
// A small rendering world for tests: a 40 × 40 screen, an orthographic main camera showing
// world −2..2 on both axes (10 pixels per unit, world origin at pixel (20, 20)).

#include <memory>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/gpu/sprite.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_world.h"

namespace rubout_test {

/// A texture of one colour.
inline std::shared_ptr<platform::Texture> SolidTexture(platform::Color32 c, int size = 4) {
  auto t = std::make_shared<platform::Texture>(size, size);
  t->Fill(c);
  return t;
}

/// A one-unit sprite of one colour.
inline std::shared_ptr<platform::Sprite> SolidSprite(platform::Color32 c) {
  return platform::Sprite::Create(SolidTexture(c), 4);
}

struct RenderWorld {
  explicit RenderWorld(int size = 40) : world(Options(size)) {
    platform::RegisterRenderTypes(platform::ComponentRegistry::Global());
    renderer = &world.engine.AddSystem(std::make_unique<platform::FrameRenderer>(world.engine));
    platform::GameObject* o = world.engine.CreateObject("Main Camera");
    o->Tag("MainCamera");
    o->transform().Position({0, 0, -10});
    camera = o->AddComponent<platform::Camera>();
    camera->orthographicSize = 2;
    camera->backgroundColor = platform::Color::Black();
  }
  static platform::Engine::Options Options(int size) {
    platform::Engine::Options o;
    o.screenWidth = size;
    o.screenHeight = size;
    return o;
  }
  /// A sprite object at position (world units), scaled by scale.
  platform::SpriteRenderer* AddSprite(const std::string& name, platform::Color32 c,
                                      platform::Vector3 position, float scale = 1) {
    platform::GameObject* o = world.engine.CreateObject(name);
    o->transform().Position(position);
    o->transform().LocalScale({scale, scale, 1});
    auto* r = o->AddComponent<platform::SpriteRenderer>();
    r->SetSprite(SolidSprite(c));
    return r;
  }
  /// The back-buffer pixel at (x, y), y up.
  platform::Color32 Pixel(int x, int y) const { return renderer->BackBuffer()->GetPixel32(x, y); }

  TestWorld world;
  platform::FrameRenderer* renderer = nullptr;
  platform::Camera* camera = nullptr;
};

/// Whether some captured log line contains text.
inline bool LogMentions(TestWorld& world, const std::string& text) {
  for (const std::string& line : world.log->Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

inline const platform::Color32 kRed{255, 0, 0, 255};
inline const platform::Color32 kGreen{0, 255, 0, 255};
inline const platform::Color32 kBlue{0, 0, 255, 255};
inline const platform::Color32 kWhite{255, 255, 255, 255};
inline const platform::Color32 kBlack{0, 0, 0, 255};

}  // namespace rubout_test
