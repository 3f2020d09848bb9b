#pragma once
// The in-game eraser picker: a panel with one entry per catalogue eraser. An owned eraser is
// picked with one press (the level shows its picture on the eraser marker from the next
// frame); a press on one the player does not own leaves for the menu's shop.
//
// The game screen opens the panel (LoadEraserOwned each time) and closes it; the entries are
// made at the first opening and stay until the screen is left, ownership read at that moment.
// The catalogue is the game screen's (GameScreenContext::eraserInfo).

#include <memory>
#include <optional>
#include <vector>

#include "floor/eraser.h"
#include "floor/game_screen_context.h"
#include "platform/engine/template.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/action_event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class SCR_SelectEraser;

class SCR_PlayerErasers : public EraserPicker {
 public:
  /// Parent under which the entries are made.
  platform::Ref<platform::Transform> targetScrollView;
  /// One entry (its root carries SCR_SelectEraser).
  std::shared_ptr<platform::Template> eraserTemplates;
  /// The eraser last picked, or the one found for the profile's current id.
  mutable std::optional<Eraser> currentEraser;  // also filled by the const lookup

  /// Makes the entries the first time, then marks the profile's current eraser on every one.
  void LoadEraserOwned();
  /// The eraser the level shows on its marker: the one picked, else the last catalogue entry
  /// with the profile's current id. An empty Eraser (no id) when none matches.
  Eraser GetCurrentEraser() const override;
  /// The entries, in catalogue order (empty before the first opening).
  const std::vector<platform::Ref<SCR_SelectEraser>>& Entries() const { return trackEraserSCR; }

  void Visit(platform::FieldVisitor& v) override;

 private:
  bool isLoaded = false;
  std::vector<platform::Ref<SCR_SelectEraser>> trackEraserSCR;
};

class SCR_SelectEraser : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::Ref<platform::Image> eraserImage;
  platform::Ref<platform::Image> selectedImage;
  platform::AssetHandle<platform::Sprite> normalBG;
  platform::AssetHandle<platform::Sprite> selectedBG;
  Eraser eraserObj;
  platform::Ref<platform::Button> eraserBtn;

  /// Binds the entry once: picture, background, and whether a press picks it or redirects
  /// to the shop (owned erasers at full opacity, the others at 0.4).
  void SetEraserInfo(const Eraser& eraser, bool isSelected);
  /// The background of the current (true) or an ordinary (false) entry.
  void ChangeCurrentSelectEraser(bool isSelect);
  /// Press action of an owned eraser: makes it current and closes the panel.
  void SelectEraser();
  /// Press action of an eraser not owned: leaves for the main menu's shop tab.
  void ReDirectToShop();

  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  SCR_PlayerErasers* Panel() const;

  bool owned = false;
  platform::ActionEvent::ListenerId pressListener = 0;
};
