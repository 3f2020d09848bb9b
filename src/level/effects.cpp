/*
 * Stops its particle systems at creation and plays them, after starting the coins, on completion.
 * The isCompletePart flag links two calls. PlayAnimCompletePart sets it, and EventAnim reads it to
 * decide whether the animator goes back to idle.
 */
#include "level/effects.h"

#include "level/coin_effect.h"
#include "platform/engine/log.h"

void SCR_Effects::Awake() {
  // Replaces the base's step on purpose: see the header.
  for (const auto& particles : particleSystems)
    if (particles) particles->Stop();
}

void SCR_Effects::Init() {
  if (completeAnim) completeAnim->Play(kIdleState);
}

void SCR_Effects::PlayParticleComplete() {
  StartCoinEffect();
  for (const auto& particles : particleSystems)
    if (particles) particles->Play();
}

void SCR_Effects::StartCoinEffect() {
  platform::GameObject* group = coinGroup.Get();
  if (!group) return;
  // ResetPosition switches this group off at the end of a flight, so it is switched on again
  // before the next.
  group->SetActive(true);
  if (auto* coins = group->GetComponent<SCR_CoinEffect>())
    coins->CoinEffect();
  else
    platform::Debug::LogError("SCR_Effects: '" + group->Name() + "' has no SCR_CoinEffect");
}

void SCR_Effects::PlayAnimCompletePart(bool completePart) {
  isCompletePart = completePart;
  if (completeAnim) completeAnim->Play(kCompleteState);
}

void SCR_Effects::EventAnim() {
  if (!isCompletePart) return;
  // Lowered here so that a repeated event does nothing.
  isCompletePart = false;
  if (completeAnim) completeAnim->Play(kIdleState);
}

void SCR_Effects::Visit(platform::FieldVisitor& v) {
  ScreenEffects::Visit(v);
  v.Field("particleSystems", particleSystems);
  v.Field("completeAnim", completeAnim);
  v.Field("coinGroup", coinGroup);
  v.Field("isCompletePart", isCompletePart);
}
