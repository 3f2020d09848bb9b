/*
 * Checks the engine's geometry and colour arithmetic against results worked out by hand. The tests
 * share no state and can run in any order. Floating-point results are compared within a tolerance,
 * while the colour channels, being whole numbers after rounding, must match exactly.
 */
#include "platform/engine/math.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Plane, RayHitsOnlyAtPositiveDistance) {
  // The slanted ray shows that directions are normalised: (0, 3, 4) has length 5, so z grows by
  // 0.8 per unit and the plane at z = 5 is met at 5 / 0.8 = 6.25.
  Plane plane(Vector3{0, 0, -1}, Vector3{0, 0, 5});
  struct Case {
    const char* what;
    Ray ray;
    std::optional<float> distance;
  } cases[] = {
      {"straight ahead", Ray({0, 0, 0}, {0, 0, 1}), 5.0f},
      {"slanted", Ray({0, 0, 0}, {0, 3, 4}), 6.25f},
      {"facing away", Ray({0, 0, 0}, {0, 0, -1}), std::nullopt},
      {"parallel", Ray({0, 0, 0}, {1, 0, 0}), std::nullopt},
      {"origin on the plane", Ray({0, 0, 5}, {0, 0, 1}), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = plane.Raycast(c.ray);
    // Stops on a mismatch, so the expected distance is read below only when there is one.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
      EXPECT_NEAR(*hit, *c.distance, 1e-5f);
    }
  }
}

TEST(Quaternion, EulerRoundTripsAndRotatesInZXYOrder) {
  Quaternion q = Quaternion::Euler(30, 45, 60);
  ExpectNear(q.EulerAngles(), {30, 45, 60}, 1e-3f);
  // 90° about y turns forward into right.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  // z is applied before x: (1,0,0) -z90-> (0,1,0) -x90-> (0,0,1).
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
}

TEST(Matrix4x4, InverseUndoesTRS) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{0.5f, -7, 2};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Matrix4x4, PerspectiveMapsFrustumCornersToClipCorners) {
  Matrix4x4 proj = Matrix4x4::Perspective(90, 2.0f, 1, 100);
  // At z = 10 the visible half-height is 10 and half-width 20.
  ExpectNear(proj.MultiplyPoint({20, 10, 10}), {1, 1, proj.MultiplyPoint({20, 10, 10}).z});
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1}).z, -1, 1e-5f);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
}

TEST(Bounds, GrowsAndReportsMinMax) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate({3, -4, 0});
  ExpectNear(b.Min(), {-1, -4, -1});
  ExpectNear(b.Max(), {3, 1, 1});
  // Expand adds to the whole size, half on each side: (4, 5, 2) becomes (6, 7, 4). The upper x
  // moves from 3 to 4, which lets 3.5 in.
  b.Expand(2);
  ExpectNear(b.Size(), {6, 7, 4});
  EXPECT_TRUE(b.Contains({3.5f, 0, 0}));
}

TEST(Color32, RoundsAndClampsChannels) {
  // 0.5 * 255 = 127.5 rounds up to 128, and 0.002 * 255 = 0.51 to 1.
  EXPECT_EQ(Color32::From({1.2f, 0.5f, -1, 0.002f}), Color32(255, 128, 0, 1));
}
