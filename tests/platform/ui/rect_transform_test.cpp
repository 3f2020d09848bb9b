/*
 * Places rectangles under a parent, a canvas or a camera and compares their world corners and
 * converted points with values worked out by hand. The plain rectangle tests use a root centred on
 * the origin, so the expected numbers follow from its half size. The canvas tests run on a 540 ×
 * 960 screen and step the world before reading any corners, so that the canvas has been laid out.
 * Corners come in the order lower left, upper left, upper right, lower right.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_scaler.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
  EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
  EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

// The parent built here spans x from -200 to 200 and y from -100 to 100; the expected corners
// below are counted from those edges.
class RectTransformTest : public rubout_test::UiTest {
 protected:
  // A 400 × 200 root rectangle centred on the world origin.
  RectTransform& Parent() {
    RectTransform& p = CreateUiObject(world.engine, "Parent", nullptr);
    p.SizeDelta({400, 200});
    return p;
  }
};

// Two opposite corners are enough, because the rectangles are not rotated and the other two can be
// put together from them.
struct CornerCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vector3 lowerLeft, upperRight;
};

// Size is the anchor span times the parent's size plus sizeDelta, and the pivot lies at
// anchoredPosition from the anchors. For the bottom strip, the width is 400 - 100 = 300 and the
// height 0 + 40 = 40; the pivot, in the middle of the lower edge, is at (0, -100 + 10), which
// gives (-150, -90) to (150, -50).
TEST_F(RectTransformTest, CornersFollowAnchorsPivotAndSize) {
  const CornerCase cases[] = {
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {-190, -80, 0},
       {190, 80, 0}},
      {"stretched, offset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {10, 5},
       {-190, -95, 0},
       {210, 105, 0}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {50, 30},
       {10, -10},
       {-190, 60, 0},
       {-140, 90, 0}},
      {"bottom strip",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {-100, 40},
       {0, 10},
       {-150, -90, 0},
       {150, -50, 0}},
      {"centre, off-centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0},
       {60, 20},
       {0, 0},
       {-60, 0, 0},
       {0, 20, 0}},
  };
  RectTransform& parent = Parent();
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = CreateUiObject(world.engine, c.name, &parent);
    r.AnchorMin(c.anchorMin);
    r.AnchorMax(c.anchorMax);
    r.Pivot(c.pivot);
    r.SizeDelta(c.sizeDelta);
    r.AnchoredPosition(c.anchoredPosition);
    auto corners = r.GetWorldCorners();
    ExpectNear(corners[0], c.lowerLeft);
    ExpectNear(corners[1], {c.lowerLeft.x, c.upperRight.y, 0});
    ExpectNear(corners[2], c.upperRight);
    ExpectNear(corners[3], {c.upperRight.x, c.lowerLeft.y, 0});
  }
}

TEST_F(RectTransformTest, NestedScalesRotationAndConversionsAgree) {
  RectTransform& parent = Parent();
  parent.LocalScale({2, 2, 1});
  parent.LocalPosition({100, 50, 0});
  RectTransform& child = CreateUiObject(world.engine, "Child", &parent);
  child.AnchorMin({1, 1});
  child.AnchorMax({1, 1});
  child.Pivot({1, 1});
  child.SizeDelta({40, 20});
  child.LocalScale({0.5f, 3, 1});
  // Parent's upper-right corner at (100 + 2·200, 50 + 2·100); the child hangs below-left.
  auto corners = child.GetWorldCorners();
  ExpectNear(corners[2], {500, 250, 0});
  // The scales multiply down the hierarchy: 2 · 0.5 = 1 across and 2 · 3 = 6 up, so the 40 × 20
  // child covers 40 × 120 and this corner is at (460, 130).
  ExpectNear(corners[0], {500 - 2 * 0.5f * 40, 250 - 2 * 3 * 20, 0});
  for (const Vector3& c : corners) {
    Vector3 local = child.InverseTransformPoint(c);
    ExpectNear(child.TransformPoint(local), c);
  }
  // Local points are measured from the pivot in unscaled units; with the pivot at the upper right,
  // the lower-left corner is minus the size.
  ExpectNear(child.InverseTransformPoint(corners[0]), {-40, -20, 0});

  // A quarter turn about the screen normal, counter-clockwise, about the pivot.
  child.RotateAboutNormal(90);
  corners = child.GetWorldCorners();
  ExpectNear(corners[2], {500, 250, 0});
  // The child's scale applies before its turn. The offset from pivot to corner was (-40, -120),
  // and a quarter turn maps (x, y) to (-y, x), giving (120, -40).
  ExpectNear(corners[0], {500 + 120, 250 - 40, 0});
}

TEST_F(RectTransformTest, WorldPositionSetterAndReparentingKeepPlacement) {
  RectTransform& parent = Parent();
  RectTransform& child = CreateUiObject(world.engine, "Child", &parent);
  child.AnchorMin({0, 0});
  child.AnchorMax({0, 0});
  child.Position({30, -20, 0});
  ExpectNear(child.Position(), {30, -20, 0});
  // The anchors sit at the parent's lower-left corner, (-200, -100), so the world position (30,
  // -20) is (230, 80) from there.
  ExpectNear(Vector3(child.AnchoredPosition()), {230, 80, 0});

  RectTransform& other = CreateUiObject(world.engine, "Other", nullptr);
  other.LocalPosition({-500, 0, 0});
  auto before = child.GetWorldCorners();
  // Passing true keeps the world placement, so the anchored position has to be worked out again
  // for the new parent, which lies 500 units to the left.
  child.SetParent(&other, true);
  auto after = child.GetWorldCorners();
  for (int i = 0; i < 4; ++i)
    ExpectNear(after[i], before[i]);
}

// An object has one transform: the rectangle takes over its local position and its first place in
// the component list. References to the old transform should not be kept across this call.
TEST_F(RectTransformTest, AddingARectangleReplacesThePlainTransform) {
  GameObject* o = world.engine.CreateObject("Plain");
  o->transform().LocalPosition({5, 6, 7});
  auto* rect = o->AddComponent<RectTransform>();
  EXPECT_EQ(&o->transform(), rect);
  ExpectNear(rect->LocalPosition(), {5, 6, 7});
  EXPECT_EQ(o->Components().front().get(), rect);
}

TEST_F(RectTransformTest, BoundsInAnotherRectangle) {
  RectTransform& parent = Parent();
  RectTransform& child = CreateUiObject(world.engine, "Child", &parent);
  child.SizeDelta({40, 20});
  child.AnchoredPosition({10, 30});
  Bounds b = RectTransformUtility::TransformBoundsTo(&child, parent);
  ExpectNear(b.center, {10, 30, 0});
  ExpectNear(b.Size(), {40, 20, 0});
  // A null rectangle yields bounds of zero size.
  Bounds empty = RectTransformUtility::TransformBoundsTo(nullptr, parent);
  ExpectNear(empty.Size(), {0, 0, 0});
}

struct ScalerCase {
  int width, height;
  float match;
  float factor;
};

// The width and height ratios to 1080 × 1920 are blended on a logarithmic scale. At 1080 × 1080
// they are 1 and 0.5625, and a match of 0.5 gives their geometric mean, 0.75, where a plain
// average would give 0.78125.
TEST(CanvasScalerTest, ScaleFactorFitsTheReferenceResolution) {
  const ScalerCase cases[] = {
      {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f},      {540, 960, 0.0f, 0.5f},
      {1080, 1080, 0.0f, 1.0f}, {1080, 1080, 1.0f, 0.5625f}, {1080, 1080, 0.5f, 0.75f},
      {2160, 1920, 0.0f, 2.0f},
  };
  CanvasScaler scaler;
  for (const ScalerCase& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(static_cast<float>(c.width), static_cast<float>(c.height)),
                c.factor, 1e-4f)
        << c.width << "x" << c.height << " match " << c.match;
  }
}

class ScaledCanvasTest : public rubout_test::UiTest {
 protected:
  // Half the reference resolution in both directions, so the scale factor is 0.5 whatever the
  // match value.
  ScaledCanvasTest() : UiTest(rubout_test::UiOptions(540, 960)) {}
};

TEST_F(ScaledCanvasTest, OverlayCanvasCoversTheScreenInReferenceUnits) {
  canvas->gameObject().AddComponent<CanvasScaler>();
  RectTransform& full = CreateUiObject(world.engine, "Full", canvas);
  full.AnchorMin({0, 0});
  full.AnchorMax({1, 1});
  full.SizeDelta({0, 0});
  RectTransform& corner = Box("Corner", 0, 0, 108, 192);
  world.Step();
  ExpectNear(Vector3(canvas->Size()), {1080, 1920, 0});
  auto c = full.GetWorldCorners();
  ExpectNear(c[0], {0, 0, 0});
  ExpectNear(c[2], {540, 960, 0});
  ExpectNear(corner.GetWorldCorners()[2], {54, 96, 0});
  // Screen points map into the rectangle's own units.
  Vector2 local;
  // An overlay canvas needs no camera, hence the null. Dividing by the factor of 0.5 turns (27,
  // 48) into (54, 96), counted from the box's lower-left pivot.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(corner, {27, 48}, nullptr, local));
  EXPECT_NEAR(local.x, 54, 1e-3f);
  EXPECT_NEAR(local.y, 96, 1e-3f);
}

TEST_F(ScaledCanvasTest, CameraCanvasFillsTheCameraView) {
  GameObject* camObject = world.engine.CreateObject("Camera");
  camObject->Tag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  // This is half the height of the view, so it reaches from y = 2 - 5 to 2 + 5.
  cam->orthographicSize = 5;
  camObject->transform().Position({3, 2, -10});
  auto* c = canvas->gameObject().GetComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  // The camera stands at z = -10, which puts the canvas plane at z = 0.
  c->planeDistance = 10;
  RectTransform& target = Box("Target", 100, 200, 50, 50);
  world.Step();
  auto corners = canvas->GetWorldCorners();
  // The view is 10 units high and 10 · 540 / 960 wide, centred on the camera, 10 in front.
  ExpectNear(corners[0], {3 - 5 * 540.0f / 960.0f, -3, 0});
  ExpectNear(corners[2], {3 + 5 * 540.0f / 960.0f, 7, 0});
  // Without a scaler, canvas units equal pixels: the target spans 100 to 150 across and 200 to 250
  // up, so x = 95 misses by 5 pixels.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(target, {125, 225}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(target, {95, 225}, cam));
}

}  // namespace
