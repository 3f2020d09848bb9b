#pragma once
// Checks a level template before it ships: what the level controller relies on at run time
// and cannot repair. Used by the content check; each problem is one line naming the
// template's object and field.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"

/// The problems of the level template whose root is `root` (empty when it is sound):
/// - the root carries an SCR_Level;
/// - `amoutMask` equals the number of parts to erase (SCR_Erase) in the template;
/// - a progress chain (`listObOverlap`), when there is one, holds at least `amoutMask` − 1
///   entries, every one set;
/// - every part listed in `HintObjects` is set and has a hint picture with a sprite;
/// - every level object has its scratch surface, meter and assembly set, and a 2D trigger
///   collider on its object.
[[nodiscard]] std::vector<std::string> CheckLevelTemplate(const platform::GameObject& root);
