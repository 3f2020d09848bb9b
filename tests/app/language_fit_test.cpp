// Every label of both screens, in every language the game ships, fits its place at the
// reference size the way the label itself fits a text: smaller within its limits first, then
// on more lines. A label that still runs over is named with its language, its place and both
// sizes.
#include <gtest/gtest.h>

#include <string>

#include "floor/language_choice.h"
#include "main_menu_fixture.h"
#include "platform/locale/language.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using menu_screen::MenuScreen;

std::string PlaceOf(const platform::GameObject& object) {
  std::string place = object.Name();
  for (const platform::Transform* t = object.transform().Parent(); t; t = t->Parent())
    place = t->gameObject().Name() + "/" + place;
  return place;
}

TEST(LanguageFit, EveryLabelOfEveryLanguageFitsItsPlace) {
  int measured = 0;
  for (std::string_view code : platform::GameLanguages()) {
    ASSERT_TRUE(UseLanguage(std::string(code), RUBOUT_CONTENT_DIR)) << code;
    for (const char* scene : {"SCN_MainMenu", "SCN_MainGame"}) {
      MenuScreen screen(1080, 1920);  // the reference: a canvas unit is a pixel
      std::string error;
      ASSERT_TRUE(screen.Engine().LoadSceneNow(scene, &error)) << error;
      screen.Step(2);
      for (platform::Text* text : screen.Engine().FindObjectsOfType<platform::Text>(true)) {
        if (text->ShownText().empty()) continue;
        const platform::Text::Fitting fit = text->Fit();
        ++measured;
        const platform::Vector2 room = text->GetRectTransform()->Size();
        EXPECT_TRUE(fit.fits) << code << ": " << scene << ": " << PlaceOf(text->gameObject())
                              << " \"" << text->ShownText() << "\" needs " << fit.width << " x "
                              << fit.height << " at " << fit.size << (fit.wrap ? " wrapped" : "")
                              << "; its place is " << room.x << " x " << room.y;
      }
    }
  }
  UseLanguage("en", RUBOUT_CONTENT_DIR);
  EXPECT_GT(measured, 8 * 2 * 20) << "the screens' labels were found";
}

}  // namespace
