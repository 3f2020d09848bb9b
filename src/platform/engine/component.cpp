/*
 * Connects components to their object and behaviours to the engine. Tags and transforms are read
 * through the owning object, while enabling and routines are passed to that object's engine, if it
 * has one. Objects without an engine can still have their flags changed, but no callbacks or
 * routines run for them.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::Tag() const {
  return gameObject_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::Visit(FieldVisitor& /*visitor*/) {}

std::string Component::TypeName() const {
  return ComponentRegistry::Global().NameOf(std::type_index(typeid(*this)));
}

Behaviour::~Behaviour() = default;

void Behaviour::Visit(FieldVisitor& v) {
  Component::Visit(v);
  v.Field("enabled", enabled_);
}

void Behaviour::Enabled(bool on) {
  // Setting the same value again must not repeat OnEnable or OnDisable.
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed here, because the engine reads it to decide whether OnEnable may
  // run.
  if (Engine* engine = gameObject().GetEngine(); engine && IsAlive())
    engine->OnBehaviourEnabled(*this, on);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Engine* engine = gameObject().GetEngine();
  if (!engine || !IsActiveAndEnabled()) {
    Debug::LogWarning("Routine not started: " + TypeName() + " on '" + gameObject().Name() +
                      "' is not active");
    // The caller gets an empty handle, which StopRoutine accepts and ignores.
    return {};
  }
  return engine->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (Engine* engine = gameObject().GetEngine()) engine->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* engine = gameObject().GetEngine()) engine->StopRoutines(*this);
}

}  // namespace platform
