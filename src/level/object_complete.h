#pragma once
// An object that animates ("Action") and bursts as soon as it first becomes active.

#include "platform/engine/component.h"
#include "platform/fx/animator.h"
#include "platform/fx/particle_system.h"

class SCR_ObjectComplete : public platform::Behaviour {
 public:
  static constexpr const char* kActionState = "Action";

  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::ParticleSystem> particle;

  void PlayAnim() {
    if (anim) anim->Play(kActionState);
  }
  void PlayParticleEffect() {
    if (particle) particle->Play();
  }

  void Start() override {
    PlayAnim();
    PlayParticleEffect();
  }
  void Visit(platform::FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("anim", anim);
    v.Field("particle", particle);
  }
};
