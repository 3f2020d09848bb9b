/*
 * Moves a set of transforms together in a straight line to one world point. Awake records their
 * starting places, CoinEffect converts the counter's screen position into the target, and the
 * Flight routine moves them a step per frame until ResetPosition puts them back.
 */
#include "level/coin_effect.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"

void SCR_CoinEffect::Awake() {
  startCoinPos.clear();
  // An empty slot gets a zero vector so that index i means the same coin in both lists.
  for (const auto& coin : coins)
    startCoinPos.push_back(coin ? coin->Position() : platform::Vector3{});
  if (explore) explore->Stop();
}

void SCR_CoinEffect::Start() {
  if (!mainCamera) mainCamera = platform::Camera::Main();
}

void SCR_CoinEffect::CoinEffect() {
  // A flight may start before this component's first frame (its group was just shown).
  if (!mainCamera) mainCamera = platform::Camera::Main();
  if (!mainCamera || !endCoinPos) {
    platform::Debug::LogError("SCR_CoinEffect: no camera or coin counter to fly to");
    return;
  }
  const platform::Vector3 counter = endCoinPos->Position();
  StartRoutine(Flight(mainCamera->ScreenToWorldPoint({counter.x, counter.y, -counter.z})));
}

platform::Routine SCR_CoinEffect::Flight(platform::Vector3 target) {
  float t = 0;
  do {
    t += platform::Time::DeltaTime() * speedMove;
    // Clamping makes the last step land exactly on the target: with speedMove 2 the flight takes
    // half a second, and a final t of 1.03 counts as 1.
    const float c = platform::Mathf::Clamp01(t);
    for (size_t i = 0; i < coins.size() && i < startCoinPos.size(); ++i)
      if (platform::Transform* coin = coins[i].Get())
        coin->Position(startCoinPos[i] + (target - startCoinPos[i]) * c);
    co_await platform::EndOfFrame();
  } while (t < 1);
  if (explore) explore->Play();
  co_await platform::NextFrame();
  ResetPosition();
}

void SCR_CoinEffect::ResetPosition() {
  for (size_t i = 0; i < coins.size() && i < startCoinPos.size(); ++i)
    if (platform::Transform* coin = coins[i].Get()) coin->Position(startCoinPos[i]);
  gameObject().SetActive(false);
}

void SCR_CoinEffect::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("coins", coins);
  v.Field("speedMove", speedMove);
  v.Field("endCoinPos", endCoinPos);
  v.Field("explore", explore);
  v.Field("startCoinPos", startCoinPos);
  v.Field("mainCamera", mainCamera);
}
