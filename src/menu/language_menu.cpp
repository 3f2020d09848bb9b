/*
 * Keeps the picker's buttons in step with the language in use and applies a new choice. ShowChosen
 * repaints the faces and copies the chosen button's label; it runs on enabling, on opening and
 * after a choice. Field names, action names, choices and platform::GameLanguages() are matched by
 * index, so their orders have to agree. A new choice is checked, stored and switched to before the
 * faces are repainted.
 */
#include "menu/language_menu.h"

#include <algorithm>
#include <string>

#include "floor/game_services.h"
#include "floor/language_choice.h"
#include "menu/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/locale/language.h"
#include "platform/ui/button.h"

namespace {
// Index 3 gives choice_fr here and "ChooseLanguage fr" in the next table. Reordering one table
// alone would make a button choose a language other than the one it shows.
constexpr std::array<const char*, SCR_LanguageMenu::kLanguages> kChoiceFields = {
    "choice_en", "choice_es", "choice_pt_BR", "choice_fr",
    "choice_de", "choice_it", "choice_id",    "choice_vi"};
constexpr std::array<const char*, SCR_LanguageMenu::kLanguages> kChooseActions = {
    "ChooseLanguage en", "ChooseLanguage es", "ChooseLanguage pt_BR", "ChooseLanguage fr",
    "ChooseLanguage de", "ChooseLanguage it", "ChooseLanguage id",    "ChooseLanguage vi"};

void PressSound() {
  if (SCR_SoundManager* sound = SCR_SoundManager::Instance()) sound->PlaySfxButtonPress();
}
}  // namespace

void SCR_LanguageMenu::OnEnable() {
  if (platform::GameObject* list = picker.Get()) list->SetActive(false);
  ShowChosen();
}

void SCR_LanguageMenu::ShowChosen() {
  const auto languages = platform::GameLanguages();
  for (size_t i = 0; i < kLanguages && i < languages.size(); ++i) {
    platform::Image* face = choices[i].Get();
    // If the missing face is the chosen one, chosenName keeps its previous text.
    if (!face) continue;
    const bool chosen = languages[i] == CurrentLanguage();
    face->SetSprite(chosen ? chosenNormal : otherNormal);
    if (auto* button = face->gameObject().GetComponent<platform::Button>())
      button->spriteState.pressedSprite = chosen ? chosenPressed : otherPressed;
    if (!chosen) continue;
    // The name is the picker's own: the scene names each language once.
    if (platform::Text* name = chosenName.Get())
      if (auto* label = face->gameObject().GetComponentInChildren<platform::Text>(true))
        name->SetText(label->GetText());
  }
}

void SCR_LanguageMenu::OpenLanguages() {
  PressSound();
  ShowChosen();
  if (platform::GameObject* list = picker.Get()) list->SetActive(true);
}

void SCR_LanguageMenu::CloseLanguages() {
  PressSound();
  if (platform::GameObject* list = picker.Get()) list->SetActive(false);
}

void SCR_LanguageMenu::ChooseLanguage(std::string_view code) {
  PressSound();
  const auto languages = platform::GameLanguages();
  if (std::find(languages.begin(), languages.end(), code) == languages.end()) {
    platform::Debug::LogError("SCR_LanguageMenu: the game has no language '" + std::string(code) +
                              "'");
    return;
  }
  // Choosing the language already in use skips the write and the switch, but still repaints and
  // closes the picker.
  if (code != CurrentLanguage()) {
    // Kept first: a language that shows but is not kept would be lost at the next start
    // without a word, while a store that refuses the write already says so on screen.
    if (auto settings = GameServices::Settings();
        !settings || !settings->SetString(kLanguageKey, code))
      platform::Debug::LogWarning("Language: cannot keep the language '" + std::string(code) + "'");
    UseLanguage(std::string(code), platform::Engine::Current().Assets().ContentRoot());
    platform::Debug::Log("Language: the player chose " + CurrentLanguage());
  }
  // This has to follow UseLanguage, because ShowChosen marks the button whose code equals
  // CurrentLanguage().
  ShowChosen();
  if (platform::GameObject* list = picker.Get()) list->SetActive(false);
}

void SCR_LanguageMenu::PressActions(platform::ActionTable& table) {
  table.Add("OpenLanguages", [this] { OpenLanguages(); });
  table.Add("CloseLanguages", [this] { CloseLanguages(); });
  const auto languages = platform::GameLanguages();
  for (size_t i = 0; i < kLanguages && i < languages.size(); ++i) {
    // The action holds a view and not a copy of the text, so the characters behind it must outlive
    // the action table.
    const std::string_view code = languages[i];
    table.Add(kChooseActions[i], [this, code] { ChooseLanguage(code); });
  }
}

void SCR_LanguageMenu::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("chosenName", chosenName);
  v.Field("picker", picker);
  for (size_t i = 0; i < kLanguages; ++i)
    v.Field(kChoiceFields[i], choices[i]);
  v.Field("chosen_normal", chosenNormal);
  v.Field("chosen_pressed", chosenPressed);
  v.Field("other_normal", otherNormal);
  v.Field("other_pressed", otherPressed);
}
