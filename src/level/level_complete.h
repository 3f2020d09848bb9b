#pragma once
// Confetti and emoji particles that a level template or screen plays from its own
// animation or interface events.

#include "platform/engine/component.h"
#include "platform/fx/particle_system.h"

class SCR_LevelComplete : public platform::Behaviour {
 public:
  platform::Ref<platform::ParticleSystem> particle1;
  platform::Ref<platform::ParticleSystem> particle2;
  /// Optional.
  platform::Ref<platform::ParticleSystem> particleEmoji;

  void PlayParticleConfetti() {
    if (particle1) particle1->Play();
    if (particle2) particle2->Play();
  }
  void PlayParticleEmoji() {
    if (particleEmoji) particleEmoji->Play();
  }

  void Start() override {
    if (particle1) particle1->Stop();
    if (particle2) particle2->Stop();
    if (particleEmoji) particleEmoji->Stop();
  }
  void Visit(platform::FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("particle1", particle1);
    v.Field("particle2", particle2);
    v.Field("particleEmoji", particleEmoji);
  }
};
