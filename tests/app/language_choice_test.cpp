// The settings panel's language choice on the real menu: the picker names each language in
// its own words, a press keeps the language in the profile and shows it at once.
#include <gtest/gtest.h>

#include <string>

#include "floor/language_choice.h"
#include "main_menu_fixture.h"
#include "menu/language_menu.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/button.h"

namespace {

using menu_screen::MenuScreen;

// Drives the settings panel through its own buttons: a test names an action string, the fixture
// finds the shown button bound to it, presses it and steps the engine, then reads captions, the
// store and the current language. The constructor leaves the settings panel open with English in
// use, so each test starts from there. Lookups see only shown buttons, so the picker has to be
// opened before a language can be pressed or its caption read.
class LanguageChoice : public ::testing::Test {
 protected:
  LanguageChoice() {
    UseLanguage("en", RUBOUT_CONTENT_DIR);
    menu.NextFreeSpinIn(3600);  // no wheel over the menu
    manager = &menu.Open();
    manager->UIShowSettingShowHide();
    menu.Step(2);
    languages = menu.Engine().FindObjectOfType<SCR_LanguageMenu>();
  }
  // The language is set through a free function, not held by the fixture, so it is put back even
  // when an assertion ends a test early.
  ~LanguageChoice() override { UseLanguage("en", RUBOUT_CONTENT_DIR); }

  /// The shown button that runs `action` when pressed.
  platform::Button* ButtonFor(const std::string& action) {
    // The whole action string must match, argument included: "ChooseLanguage fr" finds one
    // language's button, "ChooseLanguage" alone would not.
    for (platform::Button* button : menu.Engine().FindObjectsOfType<platform::Button>())
      for (const platform::PressAction& call : button->onClick.persistentCalls)
        if (call.method == action && button->gameObject().ActiveInHierarchy()) return button;
    ADD_FAILURE() << "no shown button runs " << action;
    return nullptr;
  }
  void Press(const std::string& action) {
    platform::Button* button = ButtonFor(action);
    // A fatal assertion here leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_NE(button, nullptr);
    button->Press();
    menu.Step(2);
  }
  /// What the player reads on the shown button that runs `action`.
  std::string Caption(const std::string& action) {
    // With no such button the caption is empty, after ButtonFor has recorded the failure.
    platform::Button* button = ButtonFor(action);
    auto* text = button ? button->gameObject().GetComponentInChildren<platform::Text>() : nullptr;
    return text ? text->ShownText() : std::string();
  }

  MenuScreen menu;
  SCR_MainMenuManager* manager = nullptr;
  SCR_LanguageMenu* languages = nullptr;
};

TEST_F(LanguageChoice, APickedLanguageIsKeptAndShownAtOnce) {
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(Caption("OpenLanguages"), "English");
  Press("OpenLanguages");
  ASSERT_TRUE(languages->picker->ActiveInHierarchy());
  const struct {
    const char* code;
    const char* name;
  } names[] = {{"en", "English"},          {"es", "Español"},   {"pt_BR", "Português (Brasil)"},
               {"fr", "Français"},         {"de", "Deutsch"},   {"it", "Italiano"},
               {"id", "Bahasa Indonesia"}, {"vi", "Tiếng Việt"}};
  for (const auto& n : names)
    EXPECT_EQ(Caption(std::string("ChooseLanguage ") + n.code), n.name)
        << "named in its own words, whatever the language shown";

  // The expected label comes from the catalogue itself, so rewording the French translation does
  // not break the test.
  std::string error;
  const auto french = platform::Catalogue::Load(RUBOUT_CONTENT_DIR "/locale/fr.po", error);
  ASSERT_TRUE(french) << error;
  Press("ChooseLanguage fr");
  EXPECT_EQ(menu.store->GetString(kLanguageKey), "fr") << "kept in the profile";
  EXPECT_EQ(CurrentLanguage(), "fr");
  EXPECT_FALSE(languages->picker->ActiveSelf()) << "the picker closes";
  EXPECT_EQ(Caption("OpenLanguages"), "Français");
  EXPECT_EQ(Caption("OpenPrivacyPolicyBrowser"), french->Translate("Privacy policy"))
      << "the panel's own labels answer in the new language without a reload";

  // The choice closed the picker, so it is opened again to bring its buttons back into view.
  Press("OpenLanguages");
  const auto face = [&](const char* code) {
    return ButtonFor(std::string("ChooseLanguage ") + code)
        ->gameObject()
        .GetComponent<platform::Image>()
        ->GetSprite();
  };
  EXPECT_EQ(face("fr"), languages->chosenNormal.Get()) << "the chosen one stands out";
  EXPECT_EQ(face("en"), languages->otherNormal.Get());
  Press("ChooseLanguage en");
  EXPECT_EQ(menu.store->GetString(kLanguageKey), "en");
  EXPECT_EQ(Caption("OpenPrivacyPolicyBrowser"), "Privacy policy");
}

TEST_F(LanguageChoice, AClosedPickerOrAnUnknownCodeChangesNothing) {
  ASSERT_NE(languages, nullptr);
  // A known stored value, so the last check can tell that the unknown code did not overwrite it.
  ASSERT_TRUE(menu.store->SetString(kLanguageKey, "en"));
  Press("OpenLanguages");
  Press("CloseLanguages");
  EXPECT_FALSE(languages->picker->ActiveSelf());
  // Called directly, as Press needs a shown button and the picker is closed.
  languages->ChooseLanguage("xx");
  EXPECT_EQ(CurrentLanguage(), "en");
  EXPECT_EQ(menu.store->GetString(kLanguageKey), "en");
}

}  // namespace
