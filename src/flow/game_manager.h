#pragma once
// The game screen controller. For now it carries the game screen context (floor/
// game_screen_context.h) that the scratch input and level play read; its frame loop joins
// with the game screen.

#include "floor/game_screen_context.h"
#include "floor/singleton.h"

class SCR_GameManager : public Singleton<SCR_GameManager, GameScreenContext> {
 public:
  void Visit(platform::FieldVisitor& v) override { GameScreenContext::Visit(v); }
};
