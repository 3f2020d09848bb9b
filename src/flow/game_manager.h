#pragma once
// The game screen controller. For now it carries the input gate that the scratch input
// reads: the current press began on an interface element, or a panel of the game screen
// is open. Its frame loop joins with the game screen.

#include "flow/singleton.h"

class SCR_GameManager : public Singleton<SCR_GameManager> {
 public:
  /// The current press began on an interface element.
  bool isClickOnUI = false;
  /// A panel of the game screen is open.
  bool isPauseGame = false;

  void Visit(platform::FieldVisitor& v) override { Singleton<SCR_GameManager>::Visit(v); }
};
