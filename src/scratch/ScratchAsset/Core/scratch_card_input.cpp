#include "scratch/ScratchAsset/Core/scratch_card_input.h"

#include "floor/finger_offset.h"
#include "floor/game_screen_context.h"
#include "platform/engine/input.h"
#include "scratch/scratch_card.h"

namespace ScratchAsset::Core {

using namespace platform;

namespace {
// The scratch point sits where the eraser marker is (floor/finger_offset.h), for the mouse
// and for touches alike, so the dab lands under the marker's trigger at any frame size.
// Squared distance under which start and end count as one point (a 32-bit 1e-10).
constexpr float kSamePointSqr = 9.9999994e-11f;

bool UsesMousePath(bool isWebgl) {
  return !Input::TouchSupported() || Input::TouchCount() == 0 || isWebgl;
}
}  // namespace

SCR_ScratchCardInput::SCR_ScratchCardInput(SCR_ScratchCard& card) : scratchCard(&card) {
  isStartPosition.fill(true);
}

bool SCR_ScratchCardInput::IsScratching() const {
  for (bool s : isScratching)
    if (s) return true;
  return false;
}

bool SCR_ScratchCardInput::InputBlocked() const {
  const SCR_ScratchCard* card = scratchCard.Get();
  if (!card || !card->InputEnabled) return true;
  const GameScreenContext* screen = GameScreenContext::Current();
  return screen && (screen->isClickOnUI || screen->isPauseGame);
}

void SCR_ScratchCardInput::ApplyReleases() {
  if (UsesMousePath(isWebgl)) {
    if (Input::GetMouseButtonUp(0)) isScratching[0] = false;
    return;
  }
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    int slot = t.fingerId + 1;
    if (slot < 1 || slot >= MaxTouchCount) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) isScratching[slot] = false;
  }
}

void SCR_ScratchCardInput::Update() {
  if (InputBlocked()) {
    // The game screen switches the card's input off in the frame of the lift. The lift
    // still ends the stroke, so its last dab is not stamped again every frame while
    // input is off.
    const SCR_ScratchCard* card = scratchCard.Get();
    if (card && !card->InputEnabled) ApplyReleases();
    return;
  }
  if (UsesMousePath(isWebgl)) {
    if (Input::GetMouseButtonDown(0)) {
      isScratching[0] = false;
      isStartPosition[0] = true;
    }
    if (Input::GetMouseButton(0)) TryScratch(0, ErasePointOnScreen(Input::MousePosition()));
    if (Input::GetMouseButtonUp(0)) isScratching[0] = false;
    return;
  }
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    int slot = t.fingerId + 1;
    if (slot < 1 || slot >= MaxTouchCount) continue;  // no slot for this finger
    switch (t.phase) {
      case TouchPhase::Began:
        isScratching[slot] = false;
        isStartPosition[slot] = true;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        TryScratch(slot, ErasePointOnScreen(t.position));
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        isScratching[slot] = false;
        break;
    }
  }
}

void SCR_ScratchCardInput::TryScratch(int slot, Vector2 screenPosition) {
  if (auto mapped = OnScratch.Invoke(screenPosition)) erasePosition = *mapped;
  if (isStartPosition[slot]) {
    eraseEndPositions[slot] = eraseStartPositions[slot];
    eraseStartPositions[slot] = erasePosition;
  } else {
    eraseEndPositions[slot] = erasePosition;
  }
  isStartPosition[slot] = !isStartPosition[slot];
  if (!isScratching[slot]) {
    eraseEndPositions[slot] = eraseStartPositions[slot];
    isScratching[slot] = true;
  }
}

void SCR_ScratchCardInput::Scratch() {
  for (int i = 0; i < MaxTouchCount; ++i) {
    if (!isScratching[i]) continue;
    OnScratchStart.Invoke();
    if ((eraseStartPositions[i] - eraseEndPositions[i]).SqrMagnitude() < kSamePointSqr)
      OnScratchHole.Invoke(erasePosition);
    else
      OnScratchLine.Invoke(eraseStartPositions[i], eraseEndPositions[i]);
  }
}

}  // namespace ScratchAsset::Core
