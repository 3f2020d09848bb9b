#pragma once
// What the game screen shares with the pieces that run inside it.
//
// The game screen controller (SCR_GameManager, in flow/) derives from GameScreenContext, so
// the scratch input and level play read the game screen's state without depending on the
// controller or on anything above them:
//
//   if (const GameScreenContext* screen = GameScreenContext::Current())
//     if (screen->isPauseGame) return;
//
// The screen's effects and its eraser picker live above level play; the context holds them
// through the two small interfaces below, which those components implement.

#include <memory>

#include "floor/eraser.h"
#include "platform/engine/component.h"

/// The game screen's visual effects as level play drives them (implemented by SCR_Effects).
class ScreenEffects : public platform::Behaviour {
 public:
  /// Plays the animation of one revealed part; `completePart` is true when it was the last.
  virtual void PlayAnimCompletePart(bool completePart) = 0;
  /// Plays the level-complete particles.
  virtual void PlayParticleComplete() = 0;
};

/// The in-game eraser picker as level play reads it (implemented by SCR_PlayerErasers).
class EraserPicker : public platform::Behaviour {
 public:
  /// Set when a pick has happened and the level has not yet taken it over; the level
  /// controller clears it.
  bool isChangeEraser = false;
  /// The eraser whose picture the level shows on its eraser marker.
  virtual Eraser GetCurrentEraser() const = 0;
};

/// The game screen's shared state. One lives per game screen; none outside it.
class GameScreenContext : public platform::Behaviour {
 public:
  /// The live game screen, or null when none is loaded (the scratch input then lets every
  /// press through). Main thread only.
  static GameScreenContext* Current();

  /// The current press began on an interface element (raised and lowered by SCR_UIHandler).
  bool isClickOnUI = false;
  /// A panel of the game screen is open; the scratch surfaces ignore the pointer meanwhile.
  bool isPauseGame = false;
  /// The eraser catalogue.
  std::shared_ptr<SCR_EraserInfo> eraserInfo;
  /// The screen's level effects.
  platform::Ref<ScreenEffects> effects;
  /// The in-game eraser picker.
  platform::Ref<EraserPicker> playerErasers;

  /// A hint was used on this level.
  bool WasUseHint() const { return wasUseHint; }
  void WasUseHint(bool used) { wasUseHint = used; }
  /// 0-based index of the level in play.
  int CurrentIndexLevel() const { return currentIndexLevel; }

  /// Opens the eraser panel when it is closed and closes it when it is open (the picker calls
  /// it after a pick). A screen without a panel does nothing.
  virtual void UIShowHideEraserSelect() {}
  /// Leaves the game screen for the main menu (the picker's shop link). A screen that cannot
  /// leave does nothing.
  virtual void LoadMainMenu() {}

  /// Lists the fields set in data: eraserInfo, effects, playerErasers.
  void Visit(platform::FieldVisitor& v) override;

 protected:
  bool wasUseHint = false;
  int currentIndexLevel = 0;
};
