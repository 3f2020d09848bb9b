#pragma once
// A small trigger marker that authored levels may carry: it remembers whether the eraser
// marker has passed over it.

#include "level/level_object.h"
#include "platform/engine/component.h"
#include "platform/physics/collider2d.h"

class SCR_Cell : public platform::Behaviour {
 public:
  /// Set in data.
  int index = 0;

  bool IsClearedMask() const { return isClearedMask; }
  void IsClearedMask(bool value) { isClearedMask = value; }

  void Start() override { isClearedMask = false; }
  void OnTriggerEnter2D(platform::Collider2D& other) override {
    if (other.gameObject().CompareTag(kEraserMarkerTag)) isClearedMask = true;
  }
  void Visit(platform::FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("isClearedMask", isClearedMask);
    v.Field("index", index);
  }

 private:
  bool isClearedMask = false;
};
