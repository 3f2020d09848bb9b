#pragma once
// Components belong to exactly one scene object. Behaviours add an enabled flag and the
// engine's callbacks.
//
// Callback order for one component: Awake (at creation, or at the first activation of
// an object created inactive) → OnEnable → Start (before its first frame) → FixedUpdate /
// Update / LateUpdate each step → OnDisable → OnDestroy. All Awake calls of a scene load
// or an Instantiate run before any Start. Callbacks must not free objects themselves:
// Destroy() queues the destruction for the end of the frame.

#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
class RoutineHandle;
class Routine;

class Component : public Object {
 public:
  ~Component() override;

  /// The object this component is on (valid for the component's whole life).
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The object's tag.
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  /// Lists the component's data fields; overrides call their base's Visit first.
  virtual void Visit(FieldVisitor& visitor);
  /// The registered type name (the C++ name when unregistered).
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

/// A component with an enabled flag and lifecycle callbacks.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return enabled_; }
  /// Switching on or off calls OnEnable / OnDisable when the object is active.
  void Enabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  void Visit(FieldVisitor& visitor) override;

  /// Starts a routine owned by this behaviour; it runs at once up to its first wait.
  /// It ends with its owner (destroyed or deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// The lifecycle callbacks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Trigger contacts, delivered after the physics step to both objects' behaviours.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  /// The pointer (the mouse, or the first finger) over the object's 2D collider, as the
  /// main camera maps the screen: Exit from the one it left, then Enter, Down on a press,
  /// Over in every frame it is over one, and Up to the one pressed, wherever released.
  /// Delivered by the physics system before the frame's physics steps.
  virtual void OnPointerEnter2D() {}
  virtual void OnPointerOver2D() {}
  virtual void OnPointerExit2D() {}
  virtual void OnPointerDown2D() {}
  virtual void OnPointerUp2D() {}

  /// Order key within each callback step (from the type's registration).
  int ExecutionOrder() const { return executionOrder_; }

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool registered_ = false;     // in the engine's dispatch list
  int executionOrder_ = 0;
  uint64_t sequence_ = 0;  // creation order, for ties
};

}  // namespace platform

// Components always live on objects, and registering a component type or visiting a
// reference field needs the object type: every user of this header gets it.
#include "platform/engine/game_object.h"  // IWYU pragma: export
