#pragma once
// "scratch-demo" (content/scenes/scratch-demo.json): one picture with a cloud over the sun
// that the player rubs away — the scratch surface on its own, to look at and to drive from
// scripted input. This file holds the demo's one component of its own.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/text.h"
#include "scratch/erase_progress.h"

namespace rubout {

/// Shows how much of the cloud is gone, and logs it when it changes by a tenth
/// ("scratch-demo: 40% rubbed away").
class ScratchDemoHud : public platform::Behaviour {
 public:
  platform::Ref<SCR_EraseProgress> meter;
  platform::Ref<platform::Text> label;

  void Start() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Show(float share);
  int lastTenth = -1;
};

/// Registers the demo's component types.
void RegisterScratchDemoTypes(platform::ComponentRegistry& registry);

}  // namespace rubout
