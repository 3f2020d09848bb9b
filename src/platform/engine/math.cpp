/*
 * Rotation, matrix and ray arithmetic for the engine, with angles given and returned in degrees.
 * Matrices are indexed m[row][column] and multiply column vectors, so in a product the right-hand
 * factor acts first and translation sits in the last column. Most builders start from a default
 * matrix and set only some cells, so they depend on the default being the identity. Quaternions
 * become matrices through Rotate, which TRS and EulerAngles both use; it expects unit length and
 * does not normalize.
 */
#include "platform/engine/math.h"

namespace platform {

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  // A length near zero has no direction to keep, and dividing by it would give infinities or NaN.
  if (n < Mathf::Epsilon) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
  // Read the angles off the rotation matrix R = Ry * Rx * Rz.
  Matrix4x4 r = Matrix4x4::Rotate(*this);
  // In this order m[1][2] is -sin x. Rounding can push it just past 1, where asin returns NaN,
  // hence the clamp. x comes out between -90 and 90 degrees before wrapping.
  float sx = Mathf::Clamp(-r.m[1][2], -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  // The four cells read here all carry a factor cos x, which atan2 cancels. Near 90 degrees that
  // factor vanishes and only noise would be left; the limit lies at about 89.7 degrees.
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(r.m[0][2], r.m[2][2]);
    az = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn about the vertical into y.
    ay = std::atan2(-r.m[2][0], r.m[0][0]);
    // Only the difference of y and z (their sum at x = -90) can be recovered here, so Euler(90,
    // 30, 10) reads back as (90, 20, 0).
    az = 0;
  }
  // Brings an angle into 0 to 360, so -90 becomes 270. The last step turns a tiny negative angle,
  // which would land just under 360, into 0.
  auto wrap = [](float rad) {
    float deg = rad * Mathf::Rad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9999f) deg = 0;
    return deg;
  };
  return {wrap(ax), wrap(ay), wrap(az)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign is dropped and the result is the shorter turn, 0
  // to 180. Both inputs must be unit length. The min below keeps rounding from taking acos out of
  // its domain.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// For 90 degrees about y, yy and wy are both 0.5, so m[0][2] is 1 and m[2][2] is 0: forward (0, 0,
// 1) turns to (1, 0, 0).
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy - wz);
  r.m[0][2] = 2 * (xz + wy);
  r.m[1][0] = 2 * (xy + wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz - wx);
  r.m[2][0] = 2 * (xz - wy);
  r.m[2][1] = 2 * (yz + wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // Scaling the columns of the rotation equals Translate * Rotate * Scale without the two
  // products: a point is scaled, then turned, then moved.
  Matrix4x4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r.m[row][0] *= s.x;
    r.m[row][1] *= s.y;
    r.m[row][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  // Maps each range onto -1 to 1, with zNear at -1. For left 0 and right 800 the x scale is 0.0025
  // and the offset -1, so 800 lands on 1. The two ends of a range must differ.
  Matrix4x4 r;
  r.m[0][0] = 2.0f / (right - left);
  r.m[1][1] = 2.0f / (top - bottom);
  r.m[2][2] = 2.0f / (zFar - zNear);
  r.m[0][3] = -(right + left) / (right - left);
  r.m[1][3] = -(top + bottom) / (top - bottom);
  r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r.m[0][0] = f / aspect;
  r.m[1][1] = f;
  r.m[2][2] = (zFar + zNear) / (zFar - zNear);
  r.m[2][3] = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies z into w, so dividing by w shrinks distant points; the camera looks along +z. Depth
  // runs from -1 at zNear to 1 at zFar.
  r.m[3][2] = 1.0f;
  // The default 1 here would add itself to w.
  r.m[3][3] = 0.0f;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
          m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the last row and the divide, so it suits matrices such as those of TRS, not Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as directions and offsets do not move with the origin.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = m[j][i];
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // The largest entry left in the column becomes the pivot, which avoids a zero divisor and
    // limits rounding error.
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // Scale(0, 1, 1), for instance, has nothing but zeros in column 0 and ends here.
    if (std::fabs(a[pivot][col]) < 1e-20) return Matrix4x4{};  // singular: identity
    if (pivot != col)
      for (int j = 0; j < 8; ++j)
        std::swap(a[pivot][j], a[col][j]);
    double inv = 1.0 / a[col][col];
    for (int j = 0; j < 8; ++j)
      a[col][j] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Copied first, because the loop below overwrites a[r][col] with zero. Once all columns are
      // done, the left half is the identity and the right half the inverse.
      double f = a[r][col];
      if (f == 0.0) continue;
      for (int j = 0; j < 8; ++j)
        a[r][j] -= f * a[col][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = static_cast<float>(a[i][j + 4]);
  return r;
}

// Exact comparison without tolerance: matrices that differ only by rounding are unequal, and one
// holding NaN is not equal to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != o.m[i][j]) return false;
  return true;
}

void Bounds::Encapsulate(Vector3 p) {
  Vector3 mn = Min(), mx = Max();
  // Each axis grows on its own: for corners (0, 0, 0) and (1, 1, 1), the point (2, 0.5, -1) gives
  // (0, 0, -1) and (2, 1, 1).
  mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
  mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  SetMinMax(mn, mx);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  float denom = Vector3::Dot(ray.direction, normal);
  if (std::fabs(denom) < Mathf::Epsilon) return std::nullopt;  // parallel
  // Points on the plane satisfy dot(p, normal) + distance = 0. With normal (0, 1, 0) and distance
  // -2, a ray from y = 5 straight down at unit length gives t = 3. t counts in lengths of the
  // direction, and either face can be hit.
  float t = -(Vector3::Dot(ray.origin, normal) + distance) / denom;
  // A plane behind the origin, or one passing through it, is no hit.
  if (t <= 0.0f) return std::nullopt;
  return t;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
  return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, Color32 c) {
  // The casts print channels as numbers; a byte type would be streamed as a character.
  return os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
            << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

}  // namespace platform
