#pragma once
// The language choice on the settings panel: a button named in the language shown opens a
// picker of the game's languages, each named in its own words, the chosen one green. A press
// on one keeps it in the profile ("Language") and shows it at once: every label looks its
// text up again in the new catalogue, so the panel itself answers in the language chosen.
//
// Press actions: "OpenLanguages", "CloseLanguages" and "ChooseLanguage <code>" for each of
// the game's languages ("ChooseLanguage pt_BR").

#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/action_event.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SCR_LanguageMenu : public platform::Behaviour, public platform::NamedActions {
 public:
  static constexpr size_t kLanguages = 8;

  /// The settings panel button's label: the chosen language's name, as its picker button has it.
  platform::Ref<platform::Text> chosenName;
  /// The picker (shown over the panel).
  platform::Ref<platform::GameObject> picker;
  /// The picker's buttons, in the order of platform::GameLanguages().
  std::array<platform::Ref<platform::Image>, kLanguages> choices;
  /// The faces of the chosen language's button and of the others, at rest and pressed.
  platform::AssetHandle<platform::Sprite> chosenNormal, chosenPressed, otherNormal, otherPressed;

  /// Button sound, then shows the picker.
  void OpenLanguages();
  /// Button sound, then hides the picker.
  void CloseLanguages();
  /// Button sound; keeps `code` as the player's language and shows it, then hides the picker.
  /// A code the game does not have changes nothing (logged).
  void ChooseLanguage(std::string_view code);

  /// Shows the chosen language (the picker hidden, as the panel opens).
  void OnEnable() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void ShowChosen();
};
