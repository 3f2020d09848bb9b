#pragma once
// A decorative scratch toy: a click on a collider tagged "Scratch" switches on that
// object's sprite mask, revealing what the mask covers.

#include "platform/engine/component.h"

class SCR_FakeScratch : public platform::Behaviour {
 public:
  static constexpr const char* kScratchTag = "Scratch";

  void Update() override;
};
