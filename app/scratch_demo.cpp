#include "scratch_demo.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/gpu/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_demo.h"
#include "scratch/erase_progress.h"
#include "scratch/scratch_card.h"
#include "scratch/scratch_card_manager.h"

namespace rubout {

namespace {

using namespace platform;

// The backdrop: sky over a meadow, with the sun where the cloud will sit.
std::shared_ptr<Texture> Backdrop(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  const float sunX = w * 0.5f, sunY = h * 0.66f, sunR = w * 0.14f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = (y + 0.5f) / h;
      Color c = v < 0.3f ? Color::Lerp({0.25f, 0.6f, 0.2f}, {0.4f, 0.75f, 0.3f}, v / 0.3f)
                         : Color::Lerp({0.55f, 0.8f, 1.0f}, {0.2f, 0.45f, 0.9f}, (v - 0.3f) / 0.7f);
      float d = std::hypot(x + 0.5f - sunX, y + 0.5f - sunY);
      if (d < sunR) c = {1.0f, 0.85f, 0.2f, 1};
      t->SetPixel(x, y, c);
    }
  return t;
}

// The cover: a soft grey cloud of overlapping puffs, transparent around them.
std::shared_ptr<Texture> Cloud(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  const float puffs[][3] = {
      {0.3f, 0.45f, 0.22f}, {0.5f, 0.58f, 0.3f}, {0.72f, 0.45f, 0.22f}, {0.5f, 0.35f, 0.25f}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float inside = 0;
      for (const auto& p : puffs) {
        float d = std::hypot((u - p[0]) * w / h, v - p[1]) / p[2];
        inside = std::max(inside, Mathf::Clamp01((1.0f - d) * 12.0f));
      }
      float shade = 0.78f + 0.18f * v;
      t->SetPixel(x, y, {shade, shade, shade + 0.03f, inside});
    }
  return t;
}

// A round brush with a soft edge.
std::shared_ptr<Texture> SoftBrush(int size) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot((x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1);
      t->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01((1.0f - d) * 3.0f)});
    }
  return t;
}

// Shows how much of the cloud is gone, and logs it when it changes by a tenth.
class ScratchDemoHud : public Behaviour {
 public:
  Ref<SCR_EraseProgress> meter;
  Ref<Text> label;
  void Start() override {
    if (meter) meter->OnProgress.Subscribe(this, &ScratchDemoHud::Show);
  }
  void Show(float share) {
    int percent = static_cast<int>(share * 100 + 0.5f);
    if (label) label->SetText("Cloud rubbed away: " + std::to_string(percent) + "%");
    if (percent / 10 != lastTenth) {
      lastTenth = percent / 10;
      Debug::Log("scratch-demo: " + std::to_string(percent) + "% rubbed away");
    }
  }

 private:
  int lastTenth = -1;
};

bool BuildScratchDemo(Engine& engine, std::string&) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->Tag("MainCamera");
  cam->transform().Position({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;
  camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1};

  // 10.8 × 19.2 world units: the whole portrait view.
  GameObject* backdrop = engine.CreateObject("Backdrop");
  auto* back = backdrop->AddComponent<SpriteRenderer>();
  back->SetSprite(Sprite::Create(Backdrop(216, 384), 20.0f));
  back->SortingOrder(-10);

  // The cloud sits over the sun: 6 × 4 units at 100 pixels per unit.
  Template t;
  GameObject* part = t.CreateObject("Cloud");
  auto* card = part->AddComponent<SCR_ScratchCard>();
  auto* meter = part->AddComponent<SCR_EraseProgress>();
  auto* manager = part->AddComponent<SCR_ScratchCardManager>();
  meter->Card = card;
  manager->Card = card;
  manager->RenderType = SCR_ScratchCardManager::ScratchCardRenderType::SpriteRenderer;
  manager->ScratchSurfaceSprite = Sprite::Create(Cloud(600, 400), 100.0f);
  manager->ScratchSurfaceSpriteHasAlpha = true;
  manager->EraseTexture = SoftBrush(96);
  GameObject* surface = t.CreateObject("SpriteCard", part);
  surface->AddComponent<SpriteRenderer>();
  manager->SpriteCard = surface;
  GameObject* cloud = engine.Instantiate(*part, Vector3{0, 3.07f, 0}, Quaternion::Identity());

  // The question, over the picture.
  RectTransform& canvas = CreateUiObject(engine, "Canvas", nullptr);
  canvas.gameObject().AddComponent<Canvas>();
  canvas.gameObject().AddComponent<CanvasScaler>();
  auto makeLabel = [&](const char* name, const std::string& text, float y, int size) {
    RectTransform& r = CreateUiObject(engine, name, &canvas);
    r.AnchorMin({0, 1});
    r.AnchorMax({1, 1});
    r.Pivot({0.5f, 1});
    r.SizeDelta({-80, 140});
    r.AnchoredPosition({0, y});
    auto* label = r.gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = TextAnchor::UpperCenter;
    label->color = Color::White();
    return label;
  };
  makeLabel("Question", "Where is the sun hiding?", -60, 64);
  Text* status = makeLabel("Status", "Rub the picture with your finger", -1700, 44);

  auto* hud = engine.CreateObject("Hud")->AddComponent<ScratchDemoHud>();
  hud->meter = cloud->GetComponent<SCR_EraseProgress>();
  hud->label = status;
  return true;
}

}  // namespace

void RegisterScratchDemo(Engine& engine) {
  engine.RegisterScene("scratch-demo", BuildScratchDemo);
}

}  // namespace rubout
