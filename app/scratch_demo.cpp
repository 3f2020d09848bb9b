/*
 * Turns progress reports into a percentage label and occasional log lines, once Start has
 * subscribed Show to the meter.
 */
#include "scratch_demo.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace rubout {

void ScratchDemoHud::Start() {
  if (meter) meter->OnProgress.Subscribe(this, &ScratchDemoHud::Show);
}

void ScratchDemoHud::Show(float share) {
  const int percent = static_cast<int>(std::floor(share * 100 + 0.5f));
  if (label) label->SetText("Cloud rubbed away: " + std::to_string(percent) + "%");
  // Starting from -1, the first report is logged even at 0%; after that 39 to 40 logs, 40 to 49
  // does not.
  if (percent / 10 != lastTenth) {
    lastTenth = percent / 10;
    platform::Debug::Log("scratch-demo: " + std::to_string(percent) + "% rubbed away");
  }
}

void ScratchDemoHud::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("meter", meter);
  v.Field("label", label);
}

void RegisterScratchDemoTypes(platform::ComponentRegistry& registry) {
  registry.Register<ScratchDemoHud>("ScratchDemoHud");
}

}  // namespace rubout
