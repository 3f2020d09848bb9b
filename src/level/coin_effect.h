#pragma once
// Flies the coin pictures from where they start to the coin counter, bursts them there
// and puts them back, hidden, until the next flight.

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/fx/particle_system.h"

class SCR_CoinEffect : public platform::Behaviour {
 public:
  /// The coin pictures that fly.
  std::vector<platform::Ref<platform::Transform>> coins;
  /// Share of the flight covered per second.
  float speedMove = 1;
  /// The coin counter; the x and y of its position are screen pixels.
  platform::Ref<platform::Transform> endCoinPos;
  /// The burst at the end of the flight.
  platform::Ref<platform::ParticleSystem> explore;
  /// Each coin's world position at creation.
  std::vector<platform::Vector3> startCoinPos;
  /// Camera of the screen-to-world conversion; the scene's main camera when empty.
  platform::Ref<platform::Camera> mainCamera;

  /// Starts a flight to the counter.
  void CoinEffect();
  /// Every coin back at its start; hides the coin group.
  void ResetPosition();

  void Awake() override;
  void Start() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  platform::Routine Flight(platform::Vector3 target);
};
