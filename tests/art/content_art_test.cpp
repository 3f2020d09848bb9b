// The game's own art under content/, as the build renders it: the eraser catalogue with its
// pictures and brushes, brushes that stamp their shape (not a square), and interface pieces
// whose states share one canvas so a control can swap pictures without moving.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/engine/asset.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/gpu/texture.h"
#include "platform/render/render_types.h"
#include "platform/ui/font.h"
#include "profile/eraser_check.h"
#include "profile/profile_types.h"

using namespace platform;

namespace {

struct Content {
  Content() {
    RegisterRenderAssetLoaders(assets);
    RegisterProfileLoaders(assets);
  }
  std::shared_ptr<Texture> Picture(const std::string& path) {
    auto asset = assets.Load<TextureAsset>(path);
    return asset ? asset->Value() : nullptr;
  }
  AssetDatabase assets{RUBOUT_CONTENT_DIR};
};

int Strength(Color32 c) {
  return c.r * c.a / 255;
}

}  // namespace

TEST(ContentArt, TheEraserCatalogueMeetsItsRules) {
  Content content;
  std::string error;
  auto catalogue = content.assets.Load<SCR_EraserInfo>("catalogue/erasers.json", &error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_GE(catalogue->erasers.size(), 8u);
  auto problems = CheckEraserCatalogue(
      *catalogue, [&](const std::string& path) { return content.Picture(path) != nullptr; });
  for (const std::string& p : problems)
    ADD_FAILURE() << p;
}

TEST(ContentArt, BrushesStampTheirShapeAtFullStrength) {
  // Full strength somewhere, nothing on the border (else a dab leaves a square edge), and
  // strength only where the texture is white.
  Content content;
  auto catalogue = content.assets.Load<SCR_EraserInfo>("catalogue/erasers.json");
  ASSERT_TRUE(catalogue);
  for (const Eraser& e : catalogue->erasers) {
    SCOPED_TRACE(e.id);
    auto brush = content.Picture(EraserBrushPath(e.id));
    ASSERT_TRUE(brush);
    int strongest = 0, borderStrongest = 0, covered = 0;
    for (int y = 0; y < brush->Height(); ++y) {
      for (int x = 0; x < brush->Width(); ++x) {
        const Color32 c = brush->GetPixel32(x, y);
        const int s = Strength(c);
        strongest = std::max(strongest, s);
        covered += s > 127;
        if (x == 0 || y == 0 || x == brush->Width() - 1 || y == brush->Height() - 1)
          borderStrongest = std::max(borderStrongest, s);
        if (c.a > 0) {
          EXPECT_GE(c.r, 250) << "at " << x << ", " << y;
        }
      }
    }
    EXPECT_GE(strongest, 250);
    EXPECT_EQ(borderStrongest, 0);
    const int area = brush->Width() * brush->Height();
    EXPECT_GT(covered, area / 5);       // a shape, not a speck
    EXPECT_LT(covered, area * 9 / 10);  // a shape, not the square
  }
}

TEST(ContentArt, EveryStateOfAControlHasTheSameCanvas) {
  Content content;
  const char* families[] = {"ui/button_yellow",    "ui/button_red",        "ui/button_green",
                            "ui/button_blue",      "ui/button_round_blue", "ui/icon_button_hint",
                            "ui/icon_button_next", "ui/icon_button_close", "ui/wheel_button"};
  for (const char* family : families) {
    SCOPED_TRACE(family);
    auto normal = content.Picture(std::string("art/") + family + "_normal.png");
    ASSERT_TRUE(normal);
    for (const char* state : {"_pressed", "_disabled"}) {
      auto other = content.Picture(std::string("art/") + family + state + ".png");
      ASSERT_TRUE(other) << state;
      EXPECT_EQ(other->Width(), normal->Width()) << state;
      EXPECT_EQ(other->Height(), normal->Height()) << state;
    }
  }
}

TEST(ContentArt, TheGamesFontLoads) {
  std::string error;
  auto font =
      Font::LoadFromFile(std::string(RUBOUT_CONTENT_DIR) + "/fonts/Quicksand-Bold.ttf", error);
  ASSERT_TRUE(font) << error;
  EXPECT_GT(font->LineHeight(64), 60);
}

TEST(ContentArt, EverySvgRendersAtTheDesktopDensityAndEveryPictureHasItsSvg) {
  // A PNG without its SVG is left over from a deleted source: it exists here but not in a
  // fresh checkout. Text in an SVG would render with whatever fonts the machine has. Each
  // picture is its SVG's size times the density it states, which is the desktop's.
  namespace fs = std::filesystem;
  const fs::path root(RUBOUT_CONTENT_DIR);
  const std::regex sizeAttribute(R"re(<svg[^>]*?\swidth="(\d+)"[^>]*?\sheight="(\d+)")re");
  int svgs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    const std::string shown = fs::relative(path, root).string();
    if (path.extension() == ".png") {
      fs::path source = path;
      EXPECT_TRUE(fs::exists(source.replace_extension(".svg"))) << shown << " has no SVG";
      continue;
    }
    if (path.extension() != ".svg") continue;
    ++svgs;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("<text"), std::string::npos) << shown << " draws text";
    std::smatch size;
    if (!std::regex_search(text, size, sizeAttribute)) {
      ADD_FAILURE() << shown << " gives no width and height in whole pixels";
      continue;
    }
    fs::path png = path;
    auto picture = Texture::LoadFromFile(png.replace_extension(".png").string());
    if (!picture) {
      ADD_FAILURE() << shown << " was not rendered";
      continue;
    }
    EXPECT_FLOAT_EQ(picture->Density(), RUBOUT_DESKTOP_ART_DENSITY) << shown;
    EXPECT_EQ(picture->Width(), std::lround(std::stoi(size[1]) * RUBOUT_DESKTOP_ART_DENSITY))
        << shown;
    EXPECT_EQ(picture->Height(), std::lround(std::stoi(size[2]) * RUBOUT_DESKTOP_ART_DENSITY))
        << shown;
  }
  EXPECT_GT(svgs, 100);
}
