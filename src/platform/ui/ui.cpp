/*
 * Connects the interface toolkit to an engine: component types go into the global registry by
 * name, a font loader goes into the engine's asset database, and an event system is added when
 * there is none. InstallUi runs these steps in turn and returns a new canvas renderer for the
 * caller to hand on. Two small helpers make and stretch rectangles for interfaces built in code.
 */
#include "platform/ui/ui.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/motion.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

namespace platform {

void RegisterUiTypes(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<PopIn>("PopIn");
  registry.Register<Pulse>("Pulse");
  registry.Register<TextFit>("TextFit");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<InputField>("InputField");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
  registry.Register<SafeArea>("SafeArea");
  registry.Register<AspectRatioFitter>("AspectRatioFitter");
}

void RegisterUiLoaders(AssetDatabase& assets) {
  assets.RegisterLoader<Font>([](const std::string& fullPath) {
    AssetLoadResult result;
    std::string error;
    result.asset = Font::LoadFromFile(fullPath, error);
    // The message Font::LoadFromFile leaves in error travels beside the asset, so the database
    // receives both from one call.
    result.error = error;
    return result;
  });
}

std::shared_ptr<CanvasRenderer> InstallUi(Engine& engine) {
  RegisterUiTypes(ComponentRegistry::Global());
  RegisterUiLoaders(engine.Assets());
  // Looked up first so that installing twice on one engine keeps the event system it has; the
  // renderer below is new on each call.
  if (!engine.GetSystem<EventSystem>()) engine.AddSystem(std::make_unique<EventSystem>());
  return std::make_shared<CanvasRenderer>();
}

RectTransform& CreateUiObject(Engine& engine, const std::string& name, RectTransform* parent) {
  GameObject* object = engine.CreateObject(name, parent);
  return *object->AddComponent<RectTransform>();
}

void Stretch(RectTransform& rect, float inset) {
  rect.AnchorMin({0, 0});
  rect.AnchorMax({1, 1});
  // With the anchors on the parent's opposite corners, the size is a difference from the parent's:
  // an inset of 60 gives -120, which is 60 off each side.
  rect.SizeDelta({-2 * inset, -2 * inset});
  rect.AnchoredPosition({0, 0});
}

}  // namespace platform
