// Nothing a player needs sits under the banner advertisement: on the real "SCN_MainMenu" and
// "SCN_MainGame", with a live ads manager showing its banner, no control that is shown (with
// its labels and pictures, as far as its scroll view lets them be seen) meets the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_overlay_view.h"
#include "flow/game_manager.h"
#include "main_menu_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace {

using menu_screen::MenuScreen;
using platform::Rect;

Rect ScreenRect(const platform::RectTransform& rect) {
  platform::Vector3 c[4];
  rect.GetWorldCorners(c);
  return Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                      std::max(c[0].y, c[2].y));
}

// Whether two rectangles share more than an edge. A banner laid edge to edge with a bar meets
// it exactly, and float rounding of that shared edge may put the two a hair into each other:
// half a pixel, less than any finger can press, does not count.
bool Meet(const Rect& a, const Rect& b) {
  constexpr float kEdge = 0.5f;
  return a.XMin() + kEdge < b.XMax() && b.XMin() + kEdge < a.XMax() &&
         a.YMin() + kEdge < b.YMax() && b.YMin() + kEdge < a.YMax();
}

Rect Clip(const Rect& r, const Rect& by) {
  const float x0 = std::max(r.XMin(), by.XMin()), y0 = std::max(r.YMin(), by.YMin());
  const float x1 = std::min(r.XMax(), by.XMax()), y1 = std::min(r.YMax(), by.YMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

/// What the player sees of a control: its own rectangle and each shown picture or text in it,
/// each cut to the viewports of the scroll views it sits in.
std::vector<Rect> SeenParts(const platform::Selectable& control) {
  std::vector<Rect> parts;
  std::vector<Rect> views;
  for (const platform::Transform* t = control.transform().Parent(); t; t = t->Parent())
    if (const auto* scroll = t->gameObject().GetComponent<platform::ScrollRect>())
      if (const platform::RectTransform* view = scroll->viewport.Get())
        views.push_back(ScreenRect(*view));
  auto add = [&](const platform::RectTransform& rect) {
    Rect r = ScreenRect(rect);
    for (const Rect& view : views)
      r = Clip(r, view);
    if (r.width > 0 && r.height > 0) parts.push_back(r);
  };
  if (const auto* own = control.gameObject().GetComponent<platform::RectTransform>()) add(*own);
  for (const platform::Graphic* g :
       control.gameObject().GetComponentsInChildren<platform::Graphic>())
    if (const auto* rect = g->gameObject().GetComponent<platform::RectTransform>()) add(*rect);
  return parts;
}

struct Shape {
  const char* name;
  int width, height;
};

class BannerClear : public ::testing::TestWithParam<Shape> {
 protected:
  BannerClear() : screen(GetParam().width, GetParam().height) {
    screen.Profile(3, 4, 100);
    screen.NextFreeSpinIn(3600);  // no wheel over the menu
    screen.StartAds();
  }

  /// The rectangles of the banners on screen (at least one, or the test fails).
  std::vector<Rect> Banners() {
    std::vector<Rect> banners;
    auto* view = screen.Engine().FindObjectOfType<ads::AdOverlayView>();
    EXPECT_NE(view, nullptr);
    if (!view) return banners;
    for (const auto& strip : view->bannerStrips)
      if (strip && strip->ActiveInHierarchy())
        banners.push_back(ScreenRect(*strip->GetComponent<platform::RectTransform>()));
    EXPECT_FALSE(banners.empty()) << "no banner is shown";
    return banners;
  }

  /// Every shown control of the active screen, outside the ads overlay, clear of every banner.
  void ExpectNothingUnderTheBanner() {
    platform::Canvas::ForceUpdateCanvases();
    const std::vector<Rect> banners = Banners();
    int controls = 0;
    for (platform::Selectable* control :
         screen.Engine().FindObjectsOfType<platform::Selectable>()) {
      if (!control->gameObject().ActiveInHierarchy() || !control->Enabled()) continue;
      if (control->GetComponentInParent<ads::AdOverlayView>()) continue;
      ++controls;
      for (const Rect& part : SeenParts(*control))
        for (const Rect& banner : banners)
          EXPECT_FALSE(Meet(part, banner))
              << control->gameObject().Name() << ": a part at y " << part.YMin() << ".."
              << part.YMax() << " under the banner at y " << banner.YMin() << ".." << banner.YMax();
    }
    EXPECT_GT(controls, 3) << "the screen's controls were found";
  }

  MenuScreen screen;
};

TEST_P(BannerClear, TheMenusLevelTabShopTabAndCountdownStayClearOfTheBanner) {
  SCR_MainMenuManager& menu = screen.Open();
  screen.Seconds(1);  // the banner loads
  {
    SCOPED_TRACE("level tab, extra spin offered");
    ExpectNothingUnderTheBanner();
  }
  {
    SCOPED_TRACE("shop tab");
    menu.UIShowShopTab();
    screen.Step(30);
    ExpectNothingUnderTheBanner();
  }
  {
    SCOPED_TRACE("the extra spins used up: the countdown");
    SCR_PlayerProfile::WatchAdsSpinnerAvailable(0);
    menu.UIShowLevelTab();
    screen.Step(30);
    ExpectNothingUnderTheBanner();
  }
}

TEST_P(BannerClear, TheGameScreensButtonsStayClearOfTheBanner) {
  std::string error;
  ASSERT_TRUE(screen.Engine().LoadSceneNow("SCN_MainGame", &error)) << error;
  screen.Step(3);
  AdServiceScript::instance->ShowBanner(AnalyticManager::game_location_main_screen);
  screen.Seconds(1);
  {
    SCOPED_TRACE("playing");
    ExpectNothingUnderTheBanner();
  }
  {
    SCOPED_TRACE("solved: the next-level button");
    SCR_GameManager* game = screen.Engine().FindObjectOfType<SCR_GameManager>();
    ASSERT_NE(game, nullptr);
    game->CheatCompleteLevel();
    screen.Step(30);
    ExpectNothingUnderTheBanner();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerClear,
                         ::testing::Values(Shape{"phone_9x16", 540, 960},
                                           Shape{"phone_9x19_5", 390, 844},
                                           Shape{"tablet_3x4", 768, 1024},
                                           Shape{"landscape", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
