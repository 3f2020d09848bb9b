#pragma once
// The short popup that pays a wheel prize left pending by a kill or by leaving the menu while
// the wheel turned, when a screen starts.

#include "floor/eraser.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

/// Pays the profile's pending wheel prize, if there is one, and shows it on `popup` with
/// `text` saying what it was ("You get 50 coin", or the eraser's description) and, for an
/// eraser, `image` showing its picture (a coin prize keeps the authored picture). Returns
/// whether a prize was paid. Any of the objects may be missing (the prize is paid all the same).
bool PayLeftoverSpinPrize(const SCR_EraserInfo* catalogue, platform::GameObject* popup,
                          platform::Text* text, platform::Image* image);
