/*
 * Draws small scenes through the engine and checks the resulting pixels, bounds, hook calls and
 * log lines. A test builds its own RenderWorld, so no scene carries over to the next; it places
 * renderers, calls Step to draw a frame and only then reads Pixel from the result. The frame
 * starts at 40×40 and the default view shows four world units across it, so world x maps to pixel
 * 20 + 10x, and y likewise with rows counted from the bottom. Ordering, masking and background
 * cover run from tables of cases. The last test draws the same animated scene twice, with and
 * without kept layers, and compares whole frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "render_test_support.h"

namespace {

using namespace platform;
using rubout_test::kBlack;
using rubout_test::kBlue;
using rubout_test::kGreen;
using rubout_test::kRed;
using rubout_test::kWhite;
using rubout_test::RenderWorld;

// The first two pixels are opposite corners of the sprite and the next three lie just outside its
// left, right and top edges, so a shift or a growth by one pixel there fails the test.
TEST(FrameRendererTest, SpriteCoversItsWorldRectangleOnTheCameraBackground) {
  RenderWorld w;
  w.camera->backgroundColor = Color::Blue();
  w.AddSprite("s", kRed, {1, 0, 0});  // world x 0.5..1.5, y −0.5..0.5 → pixels 25..34, 15..24
  w.world.Step();
  EXPECT_EQ(w.Pixel(25, 15), kRed);
  EXPECT_EQ(w.Pixel(34, 24), kRed);
  EXPECT_EQ(w.Pixel(24, 20), kBlue);
  EXPECT_EQ(w.Pixel(35, 20), kBlue);
  EXPECT_EQ(w.Pixel(30, 25), kBlue);
  EXPECT_EQ(w.renderer->BackBuffer()->Width(), 40);
}

// One row of SortingTest: layer and order for sprite a, which is created first, then for sprite b,
// and whether a should end up on top.
struct OrderCase {
  const char* name;
  int layerA, orderA, layerB, orderB;
  bool aOnTop;
};

class SortingTest : public ::testing::TestWithParam<OrderCase> {};

// Both sprites cover the same square, so the centre pixel shows whichever was drawn last. In
// LayerBeatsOrder, a has layer 1 and order −100 against layer 0 and order 100, and red still wins
// because the order counts only within a layer.
TEST_P(SortingTest, LayerThenOrderDecideWhichSpriteIsOnTop) {
  const OrderCase& c = GetParam();
  RenderWorld w;
  SpriteRenderer* a = w.AddSprite("a", kRed, {0, 0, 0});
  SpriteRenderer* b = w.AddSprite("b", kGreen, {0, 0, 0});
  a->SortingLayer(c.layerA);
  a->SortingOrder(c.orderA);
  b->SortingLayer(c.layerB);
  b->SortingOrder(c.orderB);
  w.world.Step();
  EXPECT_EQ(w.Pixel(20, 20), c.aOnTop ? kRed : kGreen);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         ::testing::Values(OrderCase{"TiesGoToTheLaterOne", 0, 0, 0, 0, false},
                                           OrderCase{"HigherOrderOnTop", 0, 5, 0, 1, true},
                                           OrderCase{"LayerBeatsOrder", 1, -100, 0, 100, true},
                                           OrderCase{"LowerLayerUnder", -1, 9, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Layer and order are equal here, and by the tie rule in SortingTest the later sprite, the far
// green one, would win. Red at the centre therefore shows that distance is weighed before the
// order of creation.
TEST(FrameRendererTest, PerspectiveDrawsNearerSpritesOverFartherOnesOfTheSameOrder) {
  RenderWorld w;
  w.camera->orthographic = false;
  w.AddSprite("near", kRed, {0, 0, -5}, 3);  // created first: only distance can put it on top
  w.AddSprite("far", kGreen, {0, 0, 5}, 3);
  w.world.Step();
  EXPECT_EQ(w.Pixel(20, 20), kRed);
}

TEST(FrameRendererTest, TintAndAlphaBlendOverWhatIsBehind) {
  RenderWorld w;
  w.camera->backgroundColor = Color::Blue();
  SpriteRenderer* s = w.AddSprite("s", kWhite, {0, 0, 0});
  // The tint multiplies the white picture to red, and alpha 0.5 mixes it evenly with the blue
  // behind: 255 × 0.5 is 127.5 for both red and blue. The checks allow one step either way for
  // rounding.
  s->SetColor({1, 0, 0, 0.5f});
  w.world.Step();
  Color32 p = w.Pixel(20, 20);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 127, 1);
}

// The three sprites stand apart, over pixel columns 0..9, 15..24 and 30..39, so each way of
// leaving the scene has its own pixel to check.
TEST(FrameRendererTest, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
  RenderWorld w;
  SpriteRenderer* disabled = w.AddSprite("disabled", kRed, {-1.5f, 0, 0});
  SpriteRenderer* inactive = w.AddSprite("inactive", kRed, {0, 0, 0});
  SpriteRenderer* destroyed = w.AddSprite("destroyed", kRed, {1.5f, 0, 0});
  disabled->Enabled(false);
  inactive->gameObject().SetActive(false);
  Destroy(&destroyed->gameObject());
  // The second step makes the pixels come from a frame after the one in which the object was
  // destroyed.
  w.world.Step(2);
  EXPECT_EQ(w.Pixel(5, 20), kBlack);
  EXPECT_EQ(w.Pixel(20, 20), kBlack);
  EXPECT_EQ(w.Pixel(35, 20), kBlack);
  // Switching the renderer back on brings the sprite back, which also proves that pixel (5, 20)
  // was the right place to look for it.
  disabled->Enabled(true);
  w.world.Step();
  EXPECT_EQ(w.Pixel(5, 20), kRed);
}

TEST(FrameRendererTest, WithoutMainCameraTheFrameIsBlackAndHooksStillDraw) {
  RenderWorld w;
  w.AddSprite("s", kRed, {0, 0, 0});
  // The camera object stays alive; losing its tag is enough for the renderer to find no main
  // camera.
  w.camera->gameObject().Tag("Untagged");
  struct Hook : RenderHook {
    // Starts true so that the final false can only come from DrawFrame having run with a null
    // camera.
    bool sawCamera = true;
    void DrawFrame(FrameContext& f) override {
      sawCamera = f.mainCamera != nullptr;
      f.target.SetPixel32(0, 0, {9, 9, 9, 255});
    }
  };
  auto hook = std::make_shared<Hook>();
  w.renderer->AddHook(hook);
  w.world.Step();
  EXPECT_EQ(w.Pixel(20, 20), kBlack);
  EXPECT_EQ(w.Pixel(0, 0), (Color32{9, 9, 9, 255}));
  EXPECT_FALSE(hook->sawCamera);
}

// A hook that records its name when drawn and may throw.
struct NamedHook : RenderHook {
  // Keeps a reference to the caller's log, which must live as long as the hook can still be drawn.
  NamedHook(std::vector<std::string>& log, std::string name, int order, bool fail = false)
      : log(log), name(std::move(name)), order(order), fail(fail) {}
  int HookOrder() const override { return order; }
  void DrawFrame(FrameContext& frame) override {
    // Recorded before the throw, so a failing hook still leaves its place in the order, along with
    // the frame size it was given.
    log.push_back(name + "@" + std::to_string(frame.width) + "x" + std::to_string(frame.height));
    if (fail) throw std::runtime_error("hook broke");
  }
  std::vector<std::string>& log;
  std::string name;
  int order;
  bool fail;
};

// Hooks are added as late (10), failing (0), second (0), early (−5) and must run as early,
// failing, second, late: lower orders first, equal ones in the order they were added. The
// exception from failing must reach the log without stopping second and late.
TEST(FrameRendererTest, HooksRunAfterTheSceneByOrderThenAdditionAndFailuresAreLogged) {
  RenderWorld w;
  std::vector<std::string> log;
  auto late = std::make_shared<NamedHook>(log, "late", 10);
  auto failing = std::make_shared<NamedHook>(log, "failing", 0, true);
  auto second = std::make_shared<NamedHook>(log, "second", 0);
  auto early = std::make_shared<NamedHook>(log, "early", -5);
  w.renderer->AddHook(late);
  w.renderer->AddHook(failing);
  w.renderer->AddHook(second);
  w.renderer->AddHook(early);
  w.renderer->AddHook(early);  // twice keeps one
  w.world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"early@40x40", "failing@40x40", "second@40x40",
                                           "late@40x40"}));
  EXPECT_TRUE(rubout_test::LogMentions(w.world, "hook broke"));

  log.clear();
  // Removal goes by the hook's address; the test's own shared pointer keeps the object alive. The
  // failing hook must still be called in the next frame, so one failure does not drop it.
  w.renderer->RemoveHook(second.get());
  w.world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"early@40x40", "failing@40x40", "late@40x40"}));
}

// A renderer that fails while drawing.
class BrokenRenderer : public Renderer {
 public:
  void Draw(RenderContext&) override { throw std::runtime_error("cannot draw this"); }
};

// The sprites' orders, −1 and 1, leave order 0 between them for the broken renderer. Red shows
// that what was drawn earlier survives the exception, green that drawing goes on, and the log must
// name the object as well as the error.
TEST(FrameRendererTest, ARendererThatThrowsIsLoggedAndTheOthersStillDraw) {
  RenderWorld w;
  w.AddSprite("under", kRed, {-1, 0, 0})->SortingOrder(-1);
  w.world.engine.CreateObject("broken")->AddComponent<BrokenRenderer>();
  w.AddSprite("over", kGreen, {1, 0, 0})->SortingOrder(1);
  w.world.Step();
  EXPECT_EQ(w.Pixel(10, 20), kRed);
  EXPECT_EQ(w.Pixel(30, 20), kGreen);
  EXPECT_TRUE(rubout_test::LogMentions(w.world, "cannot draw this"));
  EXPECT_TRUE(rubout_test::LogMentions(w.world, "'broken'"));
}

TEST(FrameRendererTest, MeshRendererDrawsItsFilterMeshOnItsTransform) {
  RenderWorld w;
  GameObject* o = w.world.engine.CreateObject("quad");
  o->transform().Position({-1, 1, 0});
  auto mesh = std::make_shared<Mesh>();
  // With the object at (−1, 1) these corners land at pixel positions (10, 30), (10, 40) and (20,
  // 30), so the long edge runs from the top left to the bottom right.
  std::array<Vector3, 3> v{Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{1, 0, 0}};
  std::array<Color, 3> c{Color::Green(), Color::Green(), Color::Green()};
  std::array<int, 3> t{0, 1, 2};
  mesh->Vertices(v);
  mesh->Colors(c);
  mesh->Triangles(t);
  o->AddComponent<MeshFilter>()->SharedMesh(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SharedMaterial(std::make_shared<Material>(ShaderNames::Sprite));
  w.world.Step();
  EXPECT_EQ(w.Pixel(11, 31), kGreen);  // inside the triangle's corner at world (−1, 1)
  EXPECT_EQ(w.Pixel(19, 39), kBlack);  // beyond its long edge
  EXPECT_EQ(w.Pixel(9, 31), kBlack);
  // World bounds are the mesh's bounds moved by the transform: the least x is −1 + 0 and the
  // greatest y is 1 + 1 = 2.
  Bounds b = r->WorldBounds();
  EXPECT_FLOAT_EQ(b.Min().x, -1);
  EXPECT_FLOAT_EQ(b.Max().y, 2);
}

// The object stands at y = 1 while the points have y = 0. In world space the object's position is
// ignored and the line lies on row 20; in local space it is added and the line lies on row 30.
TEST(FrameRendererTest, LinePointsAreWorldOrLocalAndWidthAndColourRunAlongTheLine) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world ? "world space" : "local space");
    RenderWorld w;
    GameObject* o = w.world.engine.CreateObject("line");
    o->transform().Position({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    std::array<Vector3, 2> points{Vector3{-2, 0, 0}, Vector3{2, 0, 0}};
    line->SetPositions(points);
    line->UseWorldSpace(world);
    line->StartWidth(1.0f);
    line->EndWidth(0.2f);
    line->StartColor(Color::Red());
    line->EndColor(Color::Blue());
    w.world.Step();
    const int row = world ? 20 : 30;
    // Columns 1 and 38 lie just inside the ends at x = −2 and 2, where the colours are still close
    // to pure: at column 1 the blend is about 4% along, so red is near 245 and blue near 10.
    Color32 left = w.Pixel(1, row), right = w.Pixel(38, row);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 40);
    // Wide at the start, narrow at the end.
    EXPECT_NE(w.Pixel(1, row + 4), kBlack);
    // Four rows up is inside the start's half width of about five pixels but well outside the
    // end's, which is about one.
    EXPECT_EQ(w.Pixel(38, row + 4), kBlack);
    // The row where the line would lie under the other setting of UseWorldSpace must stay empty.
    EXPECT_EQ(w.Pixel(20, world ? 30 : 20), kBlack);
  }
}

// Two points make 0 and 1 the valid indices. Setting index 2 must neither grow the list nor touch
// point 1, and must leave an error in the log.
TEST(FrameRendererTest, LinePointIndexOutsideTheListIsRefusedWithAnError) {
  RenderWorld w;
  auto* line = w.world.engine.CreateObject("line")->AddComponent<LineRenderer>();
  line->PositionCount(2);
  line->SetPosition(1, {1, 2, 3});
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_TRUE(rubout_test::LogMentions(w.world, "point 2 is outside"));
}

// One row of SpriteMaskTest: how the sprite reacts to masks, whether the mask is enabled, and
// whether the sprite should be seen at a pixel under the mask's square and at one away from it.
struct MaskCase {
  const char* name;
  SpriteMaskInteraction interaction;
  bool maskOn;
  bool shownInside;
  bool shownOutside;
};

class SpriteMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SpriteMaskTest, InteractionDecidesWhereTheSpriteShows) {
  const MaskCase& c = GetParam();
  RenderWorld w;
  SpriteRenderer* s = w.AddSprite("picture", kRed, {0, 0, 0}, 4);  // the whole screen
  s->MaskInteraction(c.interaction);
  GameObject* m = w.world.engine.CreateObject("mask");
  m->transform().Position({1, 1, 0});  // covers world 0.5..1.5 → pixels 25..34
  auto* mask = m->AddComponent<SpriteMask>();
  mask->SetSprite(rubout_test::SolidSprite(kWhite));
  mask->Enabled(c.maskOn);
  w.world.Step();
  EXPECT_EQ(w.Pixel(30, 30), c.shownInside ? kRed : kBlack);
  EXPECT_EQ(w.Pixel(10, 10), c.shownOutside ? kRed : kBlack);
}

// A disabled mask counts as covering nothing: a sprite visible only inside a mask then vanishes
// altogether, and one visible only outside shows whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteMaskTest,
    ::testing::Values(MaskCase{"NoneIgnoresTheMask", SpriteMaskInteraction::None, true, true, true},
                      MaskCase{"InsideShowsOnlyInside", SpriteMaskInteraction::VisibleInsideMask,
                               true, true, false},
                      MaskCase{"InsideHiddenWhileMaskIsOff",
                               SpriteMaskInteraction::VisibleInsideMask, false, false, false},
                      MaskCase{"OutsideShowsOnlyOutside", SpriteMaskInteraction::VisibleOutsideMask,
                               true, false, true},
                      MaskCase{"OutsideWholeWhileMaskIsOff",
                               SpriteMaskInteraction::VisibleOutsideMask, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving reports failure by returning false and filling the error text, both before any frame
// exists and when the path cannot be written; in the second case the text must contain the path.
TEST(FrameRendererTest, ScreenshotNeedsAFrameAndWritesTheBackBuffer) {
  RenderWorld w;
  std::string error;
  EXPECT_FALSE(w.renderer->SaveScreenshot("/tmp/never.png", error));
  EXPECT_EQ(error, "no frame has been rendered yet");

  w.AddSprite("s", kRed, {1, 1, 0});
  w.world.Step();
  const std::string path =
      (std::filesystem::temp_directory_path() / "rubout_frame_renderer_shot.png").string();
  ASSERT_TRUE(w.renderer->SaveScreenshot(path, error)) << error;
  auto back = Texture::LoadFromFile(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Width(), 40);
  // The sprite covers rows 25..34. Had the rows been flipped on the way, row 30 would hold what
  // was row 9, which is black.
  EXPECT_EQ(back->GetPixel32(30, 30), kRed);  // bottom-up rows survive the PNG round trip
  EXPECT_EQ(back->GetPixel32(10, 10), kBlack);
  std::filesystem::remove(path);

  EXPECT_FALSE(w.renderer->SaveScreenshot("/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(FrameRendererTest, BackBufferFollowsTheScreenSize) {
  RenderWorld w;
  // A first frame at the old size makes sure that a back buffer already exists, so the second step
  // has to replace it and not merely create it.
  w.world.Step();
  w.world.engine.ScreenData().width = 30;
  w.world.engine.ScreenData().height = 50;
  w.world.Step();
  EXPECT_EQ(w.renderer->BackBuffer()->Width(), 30);
  EXPECT_EQ(w.renderer->BackBuffer()->Height(), 50);
}

TEST(SpriteRendererTest, DefaultMaterialShowsTheSpriteTextureAndBoundsFollowTheTransform) {
  RenderWorld w;
  SpriteRenderer* s = w.AddSprite("s", kRed, {1, 2, 0}, 2);
  ASSERT_TRUE(s->SharedMaterial());
  EXPECT_EQ(s->SharedMaterial()->MainTexture(), s->GetSprite()->GetTexture());
  // A one-unit sprite at scale 2 reaches one unit from its centre (1, 2), giving a least x of 0
  // and a greatest y of 3. Local bounds leave the transform out and stay one unit wide.
  Bounds b = s->WorldBounds();
  EXPECT_FLOAT_EQ(b.Min().x, 0);
  EXPECT_FLOAT_EQ(b.Max().y, 3);
  EXPECT_FLOAT_EQ(s->LocalBounds().Size().x, 1);
}

}  // namespace

// The clear is left out when the first sprite replaces every pixel; any sprite that leaves a
// pixel uncovered or lets the background through must still get it.
struct CoverCase {
  const char* name;
  Vector3 position;
  float scale;
  float alpha;
  bool holeInPicture;
  // The expected result: whether green, the second frame's background, shows in at least one
  // pixel.
  bool backgroundShows;
};
class CoverTest : public ::testing::TestWithParam<CoverCase> {};

// The three colours tell the sources apart: red is the sprite, green this frame's background, blue
// the frame before. Blue must never appear; green must appear exactly when the sprite leaves some
// background visible.
TEST_P(CoverTest, TheBackgroundShowsWhereverTheFirstSpriteDoesNotReplaceIt) {
  const CoverCase& c = GetParam();
  RenderWorld w;
  w.camera->backgroundColor = Color::Blue();
  w.world.Step();  // a first frame all blue, so a clear left out wrongly would show old pixels
  w.camera->backgroundColor = Color::Green();
  SpriteRenderer* s = w.AddSprite("background", kRed, c.position, c.scale);
  s->SetColor({1, 1, 1, c.alpha});
  if (c.holeInPicture) {
    auto texture = s->GetSprite()->GetTexture();
    texture->SetPixel32(0, 0, {0, 0, 0, 0});
  }
  w.world.Step();
  bool green = false, blue = false;
  // Every pixel is read because a gap may be a single column at one edge.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Color32 p = w.Pixel(x, y);
      green = green || p.g > 0;
      blue = blue || p.b > 0;
    }
  EXPECT_FALSE(blue) << "a pixel of the previous frame is left";
  EXPECT_EQ(green, c.backgroundShows);
}

// At scale 4 a centred sprite spans −2..2, exactly the frame. Scale 5 at (0.3, −0.2) spans
// −2.2..2.8 by −2.7..2.3 and still covers it, while scale 4 at x = 0.15 begins at −1.85 and leaves
// a strip at the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverTest,
    ::testing::Values(CoverCase{"CoversTheFrame", {0, 0, 0}, 4, 1, false, false},
                      CoverCase{"LargerThanTheFrame", {0.3f, -0.2f, 0}, 5, 1, false, false},
                      CoverCase{"ShortOfTheLeftEdge", {0.15f, 0, 0}, 4, 1, false, true},
                      CoverCase{"HalfTransparent", {0, 0, 0}, 4, 0.5f, false, true},
                      CoverCase{"PictureWithATransparentTexel", {0, 0, 0}, 5, 1, true, true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

TEST(FrameRendererTest, StillLeadingLayersComeFromTheKeptFrameWithTheSameBytes) {
  // A level: a background covering the frame, a translucent part, a surface through a mask and
  // a marker, then a line (not a sprite: nothing after it is kept). Frame after frame things
  // change one at a time (a stroke on the mask, the marker moving, a part fading, the background's
  // texels); every frame has the bytes of the same frame drawn in full, and the layers below
  // the lowest change come from the kept copy.
  auto noise = [](int w, int h, unsigned seed, bool soft) {
    // The fixed seed gives both runs the same texels; otherwise their frames could not be compared
    // byte for byte.
    std::mt19937 rng(seed);
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel32(
            x, y,
            {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), soft ? uint8_t(rng()) : uint8_t{255}});
    return t;
  };
  // Plays the whole 14-frame scene in a fresh world and returns a copy of each frame's pixels. The
  // kept-layer counts are collected only if a list is passed, so the run with keeping switched off
  // passes null.
  auto run = [&](bool keep, std::vector<int>* kept) {
    FrameRenderer::KeepStillLayers(keep);
    RenderWorld w;
    auto background = noise(16, 16, 1, false);
    // The background keeps its default order and the rest are numbered upwards, so a count of kept
    // layers reads from the bottom: 1 is the background, 2 adds the part, 3 the surface and 4 the
    // marker.
    SpriteRenderer* bg = w.AddSprite("background", kRed, {0, 0, 0});
    bg->SetSprite(Sprite::Create(background, 3.5f));  // 16 texels over 4.57 units: past the edges
    SpriteRenderer* part = w.AddSprite("part", kRed, {0.3f, 0.2f, 0}, 1.7f);
    part->SetSprite(Sprite::Create(noise(9, 7, 2, true), 4));
    part->SortingOrder(1);
    SpriteRenderer* surface = w.AddSprite("surface", kRed, {-0.4f, -0.6f, 0}, 1.3f);
    surface->SetSprite(Sprite::Create(noise(8, 8, 3, false), 4));
    auto mask = std::make_shared<Texture>(4, 4);
    mask->Fill({40, 40, 40, 40});
    auto material = std::make_shared<Material>(ShaderNames::ScratchMask);
    material->SetTexture("_MaskTex", mask);
    surface->SharedMaterial(material);
    surface->SortingOrder(2);
    SpriteRenderer* marker = w.AddSprite("marker", kGreen, {1, 1, 0}, 0.6f);
    marker->SortingOrder(3);
    GameObject* line = w.world.engine.CreateObject("line");
    auto* l = line->AddComponent<LineRenderer>();
    const std::vector<Vector3> points{{-1.5f, 1.5f, 0}, {1.5f, -1.2f, 0}};
    l->SetPositions(points);
    l->StartWidth(0.2f);
    l->EndWidth(0.2f);
    l->SortingOrder(4);
    std::vector<std::vector<Color32>> frames;
    for (int f = 0; f < 14; ++f) {
      // The value depends on the frame number, 204 and then 205, so the second stroke really
      // changes the mask instead of writing the same texel again.
      if (f == 4 || f == 5) mask->SetPixel32(1, 2, {uint8_t(200 + f), 0, 0, 255});  // a stroke
      if (f == 7) marker->transform().Position({0.8f, 1.1f, 0});
      if (f == 9) part->SetColor({1, 1, 1, 0.5f});
      if (f == 11) background->SetPixel32(3, 3, {0, 0, 0, 255});
      w.world.Step();
      // The pixels are copied out at once, because the next step draws another frame.
      const auto pixels = w.renderer->BackBuffer()->Pixels32();
      frames.emplace_back(pixels.begin(), pixels.end());
      if (kept) kept->push_back(w.renderer->KeptLayers());
    }
    // The switch belongs to the class, not to one renderer, so it is turned back on for whatever
    // runs after this.
    FrameRenderer::KeepStillLayers(true);
    return frames;
  };
  // In the expected counts a change first gives 0, and the layers beneath it are reused from the
  // next frame: the marker moves in frame 7 (0), then frame 8 reuses 3; the part fades in frame 9
  // (0), then frame 10 reuses 1. Frame 5 differs because its stroke hits the same layer as frame
  // 4's, so the two layers below are already kept. The background's change in frame 11 leaves
  // nothing still beneath it, so frame 12 is 0 as well.
  std::vector<int> kept;
  const auto full = run(false, nullptr);
  const auto withKept = run(true, &kept);
  for (size_t f = 0; f < full.size(); ++f)
    EXPECT_EQ(withKept[f], full[f]) << "frame " << f;
  // Kept once seen still (the surface's material takes its picture in the first draw, so it
  // stands still a frame later), down to the layers under each change and back up once it
  // stands still again.
  EXPECT_EQ(kept, (std::vector<int>{0, 0, 2, 4, 0, 2, 2, 0, 3, 0, 1, 0, 0, 4}));
}
