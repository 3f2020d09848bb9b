/*
 * Fills the eraser picker from the game screen's catalogue and handles presses on its entries.
 * LoadEraserOwned makes the entries once and re-marks the current one at each call; SetEraserInfo
 * wires each entry's button to either picking or leaving for the shop. A pick is written both to
 * the panel's currentEraser, which GetCurrentEraser answers from, and to the profile, which the
 * marking reads.
 */
#include "menu/player_erasers.h"

#include <string>

#include "floor/redirect_manager.h"
#include "menu/list_entry.h"
#include "menu/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "profile/player_profile.h"

namespace {
constexpr float kNotOwnedAlpha = 0.4f;

// Borrowed from the current game screen, which holds the catalogue, so callers use the pointer
// within one call and do not keep it. Null without a screen or a catalogue.
const SCR_EraserInfo* Catalogue() {
  const GameScreenContext* screen = GameScreenContext::Current();
  return screen && screen->eraserInfo ? screen->eraserInfo.get() : nullptr;
}
}  // namespace

void SCR_PlayerErasers::LoadEraserOwned() {
  if (!isLoaded) {
    trackEraserSCR.clear();
    isChangeEraser = false;
    const SCR_EraserInfo* catalogue = Catalogue();
    if (!catalogue)
      platform::Debug::LogError("SCR_PlayerErasers: the game screen has no eraserInfo");
    if (!eraserTemplates) platform::Debug::LogError("SCR_PlayerErasers: no eraserTemplates");
    if (catalogue && eraserTemplates) {
      for (const Eraser& eraser : catalogue->erasers) {
        auto* entry = InstantiateListEntry<SCR_SelectEraser>(
            *eraserTemplates, targetScrollView.Get(),
            "SCR_PlayerErasers: the entry template has no SCR_SelectEraser");
        // The same template would fail for each remaining eraser, so the loop stops at the first
        // failure.
        if (!entry) break;
        trackEraserSCR.emplace_back(entry);
        entry->SetEraserInfo(eraser, eraser.id == SCR_PlayerProfile::CurrentEraser());
      }
    }
    // Set even when the catalogue or template was absent: the errors are logged once and later
    // openings only redo the marking below.
    isLoaded = true;
  }
  for (const auto& entry : trackEraserSCR)
    if (SCR_SelectEraser* e = entry.Get())
      e->ChangeCurrentSelectEraser(e->eraserObj.id == SCR_PlayerProfile::CurrentEraser());
}

// The first match is cached and answers later calls until SelectEraser replaces it. A failed
// search leaves the cache empty, so the next call searches again. The loop has no early exit,
// which is why the last of two entries sharing an id wins.
Eraser SCR_PlayerErasers::GetCurrentEraser() const {
  if (currentEraser) return *currentEraser;
  std::optional<Eraser> found;
  if (const SCR_EraserInfo* catalogue = Catalogue())
    for (const Eraser& eraser : catalogue->erasers)
      if (eraser.id == SCR_PlayerProfile::CurrentEraser()) found = eraser;
  currentEraser = found;
  return found.value_or(Eraser{});
}

void SCR_PlayerErasers::Visit(platform::FieldVisitor& v) {
  EraserPicker::Visit(v);
  v.Field("targetScrollView", targetScrollView);
  v.Field("eraserTemplates", eraserTemplates);
}

SCR_PlayerErasers* SCR_SelectEraser::Panel() const {
  const GameScreenContext* screen = GameScreenContext::Current();
  return screen ? dynamic_cast<SCR_PlayerErasers*>(screen->playerErasers.Get()) : nullptr;
}

void SCR_SelectEraser::SetEraserInfo(const Eraser& eraser, bool isSelected) {
  eraserObj = eraser;
  if (platform::Image* image = eraserImage.Get()) image->SetSprite(eraser.image);
  ChangeCurrentSelectEraser(isSelected);
  owned = SCR_PlayerProfile::IsOwnedEraser(eraser.id);
  if (platform::Button* button = eraserBtn.Get()) {
    // Without this, binding the entry again would leave the old listener in place and one press
    // would act twice. Zero means nothing was bound yet.
    if (pressListener) button->onClick.RemoveListener(pressListener);
    // Ownership is captured by value, so the button keeps the behaviour chosen here until
    // SetEraserInfo runs again.
    pressListener = button->onClick.AddListener([this, isOwned = owned] {
      if (isOwned)
        SelectEraser();
      else
        ReDirectToShop();
    });
  }
  if (platform::Image* image = eraserImage.Get()) image->color.a = owned ? 1.0f : kNotOwnedAlpha;
}

void SCR_SelectEraser::ChangeCurrentSelectEraser(bool isSelect) {
  if (platform::Image* image = selectedImage.Get())
    image->SetSprite(isSelect ? selectedBG : normalBG);
}

// Only this entry's background changes; the one picked before keeps its selected look until the
// next LoadEraserOwned re-marks them all. The profile is updated even when no panel is found.
void SCR_SelectEraser::SelectEraser() {
  SCR_PlayerErasers* panel = Panel();
  if (panel) {
    panel->currentEraser = eraserObj;
    panel->isChangeEraser = true;
  } else {
    platform::Debug::LogError("SCR_SelectEraser: no eraser picker on the game screen");
  }
  SCR_PlayerProfile::CurrentEraser(eraserObj.id);
  ChangeCurrentSelectEraser(true);
  if (GameScreenContext* screen = GameScreenContext::Current()) screen->UIShowHideEraserSelect();
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
}

void SCR_SelectEraser::ReDirectToShop() {
  if (GameScreenContext* screen = GameScreenContext::Current()) screen->LoadMainMenu();
  // The main menu checks for this request each frame and opens its shop tab, so it is kept in the
  // redirect manager, not on the screen being left.
  SCR_RedirectManager::Instance()->SetRedirectToShop(true);
}

void SCR_SelectEraser::PressActions(platform::ActionTable& table) {
  table.Add("SelectEraser", [this] { SelectEraser(); });
  table.Add("ReDirectToShop", [this] { ReDirectToShop(); });
}

void SCR_SelectEraser::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("eraserImage", eraserImage);
  v.Field("selectedImage", selectedImage);
  v.Field("normalBG", normalBG);
  v.Field("selectedBG", selectedBG);
  v.Field("eraserBtn", eraserBtn);
}
