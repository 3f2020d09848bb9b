/*
 * Builds a sample screen in code: a canvas with one panel holding a title, a picture, a button and
 * a scrolling list of eight entries. Each object gets its rectangle from CreateUiObject, then
 * anchors, pivot and size place it under its parent. Label adds a child that fills its parent with
 * text. The layout is brought up to date once, after the last object is in place.
 */
#include "platform/ui/ui_demo.h"

#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace platform {

RectTransform& CreateUiObject(Engine& engine, const std::string& name, RectTransform* parent) {
  GameObject* o = engine.CreateObject(name, parent);
  return *o->AddComponent<RectTransform>();
}

namespace {
void Stretch(RectTransform& r, float inset = 0) {
  r.AnchorMin({0, 0});
  r.AnchorMax({1, 1});
  r.SizeDelta({-2 * inset, -2 * inset});
  r.AnchoredPosition({0, 0});
}

// The text sits on a child object of its own, which leaves the parent free to carry an Image and a
// Button, and lets the caller adjust the label's rectangle through the returned Text.
Text& Label(Engine& engine, RectTransform& parent, const std::string& s, int size, Color c,
            TextAnchor align, bool bold) {
  RectTransform& r = CreateUiObject(engine, "Label", &parent);
  Stretch(r);
  auto* t = r.gameObject().AddComponent<Text>();
  t->SetText(s);
  t->fontSize = size;
  t->color = c;
  t->alignment = align;
  t->bold = bold;
  return *t;
}

// A 4 × 4 checker picture, made in code so the demo needs no art.
std::shared_ptr<Sprite> Checker() {
  auto tex = std::make_shared<Texture>(4, 4);
  // An odd x + y gives yellow and an even one blue, so (0, 0) is blue and (1, 0) yellow.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      tex->SetPixel32(x, y, (x + y) % 2 ? Color32{250, 200, 60, 255} : Color32{60, 130, 220, 255});
  // Point filtering keeps the squares hard-edged when four pixels are stretched over hundreds of
  // units; smoothing would blend them.
  tex->Filter(FilterMode::Point);
  return Sprite::Create(tex);
}
}  // namespace

GameObject& BuildUiDemo(Engine& engine) {
  RectTransform& root = CreateUiObject(engine, "DemoCanvas", nullptr);
  root.gameObject().AddComponent<Canvas>();
  root.gameObject().AddComponent<CanvasScaler>();

  RectTransform& panel = CreateUiObject(engine, "Panel", &root);
  Stretch(panel, 60);
  panel.gameObject().AddComponent<Image>()->color = {0.15f, 0.17f, 0.22f, 0.95f};

  RectTransform& title = CreateUiObject(engine, "Title", &panel);
  // Hangs from the panel's top edge and follows its width, 80 units narrower; it starts 40 below
  // the top and ends at 200.
  title.AnchorMin({0, 1});
  title.AnchorMax({1, 1});
  title.Pivot({0.5f, 1});
  title.SizeDelta({-80, 160});
  title.AnchoredPosition({0, -40});
  Label(engine, title, "Rubout", 110, Color::White(), TextAnchor::MiddleCenter, true);

  RectTransform& picture = CreateUiObject(engine, "Picture", &panel);
  picture.AnchorMin({0.5f, 1});
  picture.AnchorMax({0.5f, 1});
  picture.Pivot({0.5f, 1});
  picture.SizeDelta({420, 300});
  picture.AnchoredPosition({0, -230});
  auto* image = picture.gameObject().AddComponent<Image>();
  image->SetSprite(Checker());
  // The checker is square and the rectangle is 420 by 300, so without this the squares would be
  // drawn too wide.
  image->preserveAspect = true;

  RectTransform& button = CreateUiObject(engine, "PlayButton", &panel);
  button.AnchorMin({0.5f, 1});
  button.AnchorMax({0.5f, 1});
  button.Pivot({0.5f, 1});
  button.SizeDelta({520, 150});
  // The picture above ends at 230 + 300 = 530, which leaves a gap of 50 before the button.
  button.AnchoredPosition({0, -580});
  button.gameObject().AddComponent<Image>()->color = {0.2f, 0.7f, 0.35f, 1};
  button.gameObject().AddComponent<Button>();
  Label(engine, button, "Play", 80, Color::White(), TextAnchor::MiddleCenter, true);

  RectTransform& view = CreateUiObject(engine, "LevelList", &panel);
  // Anchored to the bottom edge, the list covers 40 to 940 units above it. On a canvas 1920 high
  // the panel is 1800 high, so the list's top is 860 below the panel's top, 130 under the button.
  view.AnchorMin({0, 0});
  view.AnchorMax({1, 0});
  view.Pivot({0.5f, 0});
  view.SizeDelta({-80, 900});
  view.AnchoredPosition({0, 40});
  view.gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 1};
  view.gameObject().AddComponent<RectMask2D>();
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();

  RectTransform& content = CreateUiObject(engine, "Content", &view);
  content.AnchorMin({0, 1});
  content.AnchorMax({1, 1});
  content.Pivot({0.5f, 1});
  content.SizeDelta({0, 0});
  auto* list = content.gameObject().AddComponent<VerticalLayoutGroup>();
  list->spacing = 20;
  list->padding = {20, 20, 20, 20};
  content.gameObject().AddComponent<ContentSizeFitter>();
  scroll->content = &content;
  scroll->viewport = &view;

  // The entries need 8 × 180 + 7 × 20 + 2 × 20 = 1620 units of height against the view's 900, so
  // the list has something to scroll.
  for (int i = 1; i <= 8; ++i) {
    RectTransform& entry = CreateUiObject(engine, "Level" + std::to_string(i), &content);
    entry.SizeDelta({0, 180});
    entry.gameObject().AddComponent<Image>()->color =
        i % 2 ? Color{0.85f, 0.35f, 0.3f, 1} : Color{0.3f, 0.45f, 0.85f, 1};
    entry.gameObject().AddComponent<Button>();
    // The new size replaces the one Stretch gave the label: 30 units stay free at each side, so
    // the left-aligned text does not touch the edge.
    Label(engine, entry, "Level " + std::to_string(i), 70, Color::White(), TextAnchor::MiddleLeft,
          false)
        .GetRectTransform()
        ->SizeDelta({-60, 0});
  }
  // Runs after the last entry is added, so the list is laid out with all eight before the caller
  // gets the root.
  Canvas::ForceUpdateCanvases();
  return root.gameObject();
}

}  // namespace platform
