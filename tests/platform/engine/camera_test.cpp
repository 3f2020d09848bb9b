// Transforms and camera conversions on known values.
#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;

namespace {

// The tolerance is absolute and applies to each axis alone, for world units and pixels alike. A
// failure is reported at these lines, so the axis is clear but the calling check is not.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, WorldPlacementThroughParents) {
  rubout_test::TestWorld world;
  GameObject* parent = world.engine.CreateObject("parent");
  parent->transform().Position({10, 0, 0});
  parent->transform().LocalScale({2, 3, 1});
  parent->transform().LocalEulerAngles({0, 0, 90});
  GameObject* child = world.engine.CreateObject("child", &parent->transform());
  child->transform().LocalPosition({1, 0, 0});
  child->transform().LocalScale({0.5f, 1, 1});

  ExpectNear(child->transform().Position(), {10, 2, 0});  // scaled by 2, turned 90° about z
  // Scales multiply down the chain, axis by axis: 2 × 0.5, 3 × 1 and 1 × 1.
  ExpectNear(child->transform().LossyScale(), {1, 3, 1});
  ExpectNear(child->transform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
  ExpectNear(parent->transform().TransformPoint({1, 0, 0}), {10, 2, 0});
  // The child has no rotation of its own, so the parent's quarter turn alone carries +x onto +y.
  ExpectNear(child->transform().Right(), {0, 1, 0});

  // Reparenting keeps the world placement unless told otherwise.
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().Position(), {10, 2, 0});
  ExpectNear(child->transform().LossyScale(), {1, 3, 1});
}

TEST(Transform, TiltedSurfaceFacesItsForward) {
  rubout_test::TestWorld world;
  GameObject* plane = world.engine.CreateObject("plane");
  // A negative turn about x raises the forward axis: y becomes sin 30° and z becomes cos 30°.
  plane->transform().LocalEulerAngles({-30, 0, 0});
  ExpectNear(plane->transform().Forward(), {0, 0.5f, 0.8660254f});
}

class CameraConversions : public ::testing::Test {
 protected:
  // The 1000 by 500 screen fixes the 2:1 aspect that the expected numbers below rely on. With the
  // camera at z = -10 looking along +z, a point at world z has depth z + 10, which is the third
  // screen coordinate.
  CameraConversions() : world(Engine::Options{1000, 500, ""}) {
    GameObject* go = world.engine.CreateObject("cam");
    go->Tag("MainCamera");
    go->transform().Position({0, 0, -10});
    cam = go->AddComponent<Camera>();
  }
  rubout_test::TestWorld world;
  Camera* cam;
};

TEST_F(CameraConversions, OrthographicMapsTheViewToThePixels) {
  cam->orthographicSize = 5;  // 10 units high, 20 wide at 2:1
  EXPECT_EQ(Camera::Main(), cam);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {500, 250, 10});
  // 500 pixels over 10 units gives 50 pixels per unit, so x is 500 + 10 × 50 and y is 250 + 5 ×
  // 50.
  ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {1000, 500, 10});
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-10, -5, 0});
  // This pixel is 250 right of and 125 above the centre, which at 50 pixels per unit is 5 and 2.5
  // units.
  Ray ray = cam->ScreenPointToRay({750, 375, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  Plane ground(Vector3{0, 0, -1}, Vector3{0, 0, 0});
  auto d = ground.Raycast(ray);
  ASSERT_TRUE(d);
  ExpectNear(ray.GetPoint(*d), {5, 2.5f, 0});
}

TEST_F(CameraConversions, KeepWidthGrowsTheViewOnlyWhereTheScreenIsTooNarrowForIt) {
  cam->orthographicSize = 5;  // at 2:1, 20 units wide
  struct Case {
    // A width of 20 fits exactly and changes nothing; 30 needs a half width of 15, hence a half
    // height of 15 / 2 = 7.5.
    float keepWidth, halfHeight;
  } cases[] = {{0, 5}, {10, 5}, {20, 5}, {30, 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepWidth);
    cam->keepWidth = c.keepWidth;
    EXPECT_NEAR(cam->ViewHalfHeight(), c.halfHeight, 1e-5f);
    const float halfWidth = c.halfHeight * 2;
    // The view's corner is the screen's corner, both ways.
    ExpectNear(cam->WorldToScreenPoint({halfWidth, c.halfHeight, 0}), {1000, 500, 10});
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-halfWidth, -c.halfHeight, 0});
  }
}

TEST_F(CameraConversions, PerspectiveRaysMeetATiltedPlaneWhereTheyShould) {
  cam->orthographic = false;
  cam->fieldOfView = 90;  // at distance 10 the half height is 10, half width 20
  ExpectNear(cam->WorldToScreenPoint({20, 10, 0}), {1000, 500, 10});
  ExpectNear(cam->ScreenToWorldPoint({1000, 500, 10}), {20, 10, 0});
  // The depth here is 15, so the view's half height is 15 and its half width 30.
  ExpectNear(cam->WorldToScreenPoint({5, -2, 5}),
             {500 + 500 * 5 / 30.0f, 250 - 250 * 2 / 15.0f, 15});

  // A plane through the origin tilted 45° about x.
  Plane tilted(Quaternion::Euler(-45, 0, 0) * Vector3{0, 0, -1}, Vector3{0, 0, 0});
  // The ray climbs half a unit per unit of depth and the plane is y + z = 0, so they meet at about
  // (0, 3.33, -3.33).
  Ray ray = cam->ScreenPointToRay({500, 250 + 125, 0});  // up by a quarter of the view
  auto d = tilted.Raycast(ray);
  ASSERT_TRUE(d);
  Vector3 hit = ray.GetPoint(*d);
  EXPECT_NEAR(tilted.GetDistanceToPoint(hit), 0, 1e-4f);
  ExpectNear(cam->WorldToScreenPoint(hit), {500, 375, hit.z + 10});
}

}  // namespace
