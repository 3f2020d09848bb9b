#pragma once
// The game screen's effects controller: the "complete" animation of a revealed part, the
// completion particles of a solved level and the coin flight. Reached through
// `SCR_Effects::Instance()` and, by level play, through the game screen's `effects`.
//
// Its own at-creation step replaces the single-instance base's, so the instance is not
// stored at creation; the accessor finds it by searching the scene on first use.

#include <vector>

#include "floor/game_screen_context.h"
#include "floor/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/fx/animator.h"
#include "platform/fx/particle_system.h"

class SCR_Effects : public Singleton<SCR_Effects, ScreenEffects> {
 public:
  static constexpr const char* kIdleState = "idle";
  static constexpr const char* kCompleteState = "complete";

  /// The completion particles, in play order.
  std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;
  /// Plays "idle" and "complete".
  platform::Ref<platform::Animator> completeAnim;
  /// Holds the coin pictures and their SCR_CoinEffect.
  platform::Ref<platform::GameObject> coinGroup;
  /// The last "complete" was for one part among others; its animation event returns to
  /// "idle".
  bool isCompletePart = false;

  /// Plays "idle".
  void Init();
  /// Starts the coin flight, then plays every completion particle system in order.
  void PlayParticleComplete() override;
  /// Shows the coins and starts their flight.
  void StartCoinEffect();
  /// Plays "complete"; with completePart true the animation's event returns to "idle".
  void PlayAnimCompletePart(bool completePart) override;
  /// The event of the authored "complete" animation.
  void EventAnim();

  void Awake() override;
  void Visit(platform::FieldVisitor& v) override;
};
