#include "platform/gpu/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gpu/blend.h"
#include "platform/gpu/shader.h"

namespace platform {

namespace {

bool quadFastPath = true;

// Screen positions are snapped to 1/256 pixel so that edges shared by two triangles, and the
// quad fast path, decide coverage exactly alike.
constexpr int64_t kSub = 256;

struct ClipVertex {
  Vector4 pos;
  Vector2 uv;
  Color color;
  Vector2 screen;  // target pixels, when pos.w > 0 (the quad path needs nothing else)
};

ClipVertex LerpVertex(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex r;
  r.pos = a.pos + (b.pos - a.pos) * t;
  r.uv = a.uv + (b.uv - a.uv) * t;
  r.color = Color{a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return r;
}

// Planes of the view volume: near and far, w kept positive, and a guard band far outside the
// target in x and y so snapped coordinates stay small. The target edges themselves are handled
// by the raster bounds, which is exact.
constexpr float kGuard = 8.0f;
float PlaneDistance(int plane, const Vector4& p) {
  switch (plane) {
    case 0:
      return p.z + p.w;
    case 1:
      return p.w - p.z;
    case 2:
      return p.w - 1e-6f;
    case 3:
      return p.x + kGuard * p.w;
    case 4:
      return kGuard * p.w - p.x;
    case 5:
      return p.y + kGuard * p.w;
    default:
      return kGuard * p.w - p.y;
  }
}
constexpr int kPlanes = 7;

// Snaps a pixel coordinate to 1/256 pixel, rounding half away from zero (as llround, inline).
int64_t Snap(float v) {
  const double x = static_cast<double>(v) * kSub;
  return static_cast<int64_t>(x >= 0 ? x + 0.5 : x - 0.5);
}

int64_t FirstCovered(int64_t snapped) {
  // Smallest pixel index i with i * kSub + kSub / 2 >= snapped.
  int64_t n = snapped - kSub / 2;
  return n >= 0 ? (n + kSub - 1) / kSub : -((-n) / kSub);
}

struct Rasterizer {
  RenderTarget& target;
  const Material& material;
  const Shader& shader;
  const DrawState& state;
  BlendState blend;

  void Fragment(int x, int y, Vector2 uv, Color color) {
    Varyings in{uv, color, x, y};
    Color out = shader.Fragment()(material, state, in);
    BlendTexel(target.Data()[static_cast<size_t>(y) * target.Width() + x], out, blend);
  }

  // One triangle in clip space, already inside the clip volume.
  void Triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    const ClipVertex* v[3] = {&a, &b, &c};
    const float width = static_cast<float>(target.Width()),
                height = static_cast<float>(target.Height());
    int64_t snappedX[3], snappedY[3];
    float invW[3];
    for (int i = 0; i < 3; ++i) {
      invW[i] = 1.0f / v[i]->pos.w;
      // The same arithmetic as the vertex loop's, so both paths snap alike.
      const float sx = (v[i]->pos.x * invW[i] + 1.0f) * (0.5f * width);
      const float sy = (v[i]->pos.y * invW[i] + 1.0f) * (0.5f * height);
      snappedX[i] = Snap(sx);
      snappedY[i] = Snap(sy);
    }
    int64_t area = (snappedX[1] - snappedX[0]) * (snappedY[2] - snappedY[0]) -
                   (snappedY[1] - snappedY[0]) * (snappedX[2] - snappedX[0]);
    if (area == 0) return;
    int i1 = 1, i2 = 2;
    if (area < 0) {
      std::swap(i1, i2);
      area = -area;
    }
    const int idx[3] = {0, i1, i2};
    int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
      x[i] = snappedX[idx[i]];
      y[i] = snappedY[idx[i]];
    }
    // Edge e runs from vertex e+1 to e+2 (opposite vertex e); inside is > 0 for CCW.
    int64_t dx[3], dy[3], bias[3];
    for (int e = 0; e < 3; ++e) {
      const int p = (e + 1) % 3, q = (e + 2) % 3;
      dx[e] = x[q] - x[p];
      dy[e] = y[q] - y[p];
      // Top-left rule in a y-up target: left edges (going down) and bottom edges (going right)
      // own their pixel centres; the others don't.
      const bool owns = dy[e] < 0 || (dy[e] == 0 && dx[e] > 0);
      bias[e] = owns ? 0 : -1;
    }
    const int64_t minX = std::max<int64_t>(0, FirstCovered(std::min({x[0], x[1], x[2]})));
    const int64_t maxX =
        std::min<int64_t>(target.Width(), FirstCovered(std::max({x[0], x[1], x[2]})) + 1);
    const int64_t minY = std::max<int64_t>(0, FirstCovered(std::min({y[0], y[1], y[2]})));
    const int64_t maxY =
        std::min<int64_t>(target.Height(), FirstCovered(std::max({y[0], y[1], y[2]})) + 1);
    if (minX >= maxX || minY >= maxY) return;

    const ClipVertex* s[3] = {v[idx[0]], v[idx[1]], v[idx[2]]};
    if (quadFastPath && shader.Span() && Spans(s, x, y, dx, dy, bias, minX, maxX, minY, maxY))
      return;
    const float iw[3] = {invW[idx[0]], invW[idx[1]], invW[idx[2]]};
    const float invArea = 1.0f / static_cast<float>(area);
    for (int64_t py = minY; py < maxY; ++py) {
      const int64_t sy = py * kSub + kSub / 2;
      const int64_t sx0 = minX * kSub + kSub / 2;
      int64_t edge[3];
      for (int e = 0; e < 3; ++e) {
        const int p = (e + 1) % 3;
        edge[e] = dx[e] * (sy - y[p]) - dy[e] * (sx0 - x[p]);
      }
      for (int64_t px = minX; px < maxX; ++px) {
        if (edge[0] + bias[0] >= 0 && edge[1] + bias[1] >= 0 && edge[2] + bias[2] >= 0) {
          // Perspective-correct: interpolate attribute / w and 1 / w linearly on screen.
          const float b0 = static_cast<float>(edge[0]) * invArea * iw[0];
          const float b1 = static_cast<float>(edge[1]) * invArea * iw[1];
          const float b2 = static_cast<float>(edge[2]) * invArea * iw[2];
          const float norm = 1.0f / (b0 + b1 + b2);
          const float w0 = b0 * norm, w1 = b1 * norm, w2 = b2 * norm;
          const Vector2 uv = s[0]->uv * w0 + s[1]->uv * w1 + s[2]->uv * w2;
          const Color col{s[0]->color.r * w0 + s[1]->color.r * w1 + s[2]->color.r * w2,
                          s[0]->color.g * w0 + s[1]->color.g * w1 + s[2]->color.g * w2,
                          s[0]->color.b * w0 + s[1]->color.b * w1 + s[2]->color.b * w2,
                          s[0]->color.a * w0 + s[1]->color.a * w1 + s[2]->color.a * w2};
          Fragment(static_cast<int>(px), static_cast<int>(py), uv, col);
        }
        for (int e = 0; e < 3; ++e)
          edge[e] -= dy[e] * kSub;
      }
    }
  }

  // The triangle as rows for the shader's span routine, when its attributes are affine on
  // screen (the same w at every corner) and it has one colour. Rows hold exactly the pixels the
  // edge functions cover. False when the shader declines or the triangle doesn't qualify.
  bool Spans(const ClipVertex* const s[3], const int64_t x[3], const int64_t y[3],
             const int64_t dx[3], const int64_t dy[3], const int64_t bias[3], int64_t minX,
             int64_t maxX, int64_t minY, int64_t maxY) {
    if (s[0]->pos.w != s[1]->pos.w || s[0]->pos.w != s[2]->pos.w) return false;
    if (!(s[0]->color == s[1]->color) || !(s[0]->color == s[2]->color)) return false;
    thread_local std::vector<SpanRow> rows;
    rows.clear();
    for (int64_t py = minY; py < maxY; ++py) {
      const int64_t sy = py * kSub + kSub / 2, sx0 = minX * kSub + kSub / 2;
      int64_t lo = minX, hi = maxX - 1;
      for (int e = 0; e < 3; ++e) {
        const int p = (e + 1) % 3;
        // Inside where a − b · k ≥ 0, k pixels right of minX.
        const int64_t a = dx[e] * (sy - y[p]) - dy[e] * (sx0 - x[p]) + bias[e];
        const int64_t b = dy[e] * kSub;
        if (b == 0) {
          if (a < 0) hi = lo - 1;
        } else if (b > 0) {
          hi = std::min(hi, minX + FloorDiv(a, b));
        } else {
          lo = std::max(lo, minX + CeilDiv(-a, -b));
        }
      }
      if (lo <= hi)
        rows.push_back({static_cast<int>(py), static_cast<int>(lo), static_cast<int>(hi + 1)});
    }
    if (rows.empty()) return true;
    // Texture coordinates as planes over the snapped corners, as the barycentric weights see
    // them.
    const double x0 = static_cast<double>(x[0]) / kSub, y0 = static_cast<double>(y[0]) / kSub;
    const double ex1 = static_cast<double>(x[1] - x[0]) / kSub,
                 ey1 = static_cast<double>(y[1] - y[0]) / kSub;
    const double ex2 = static_cast<double>(x[2] - x[0]) / kSub,
                 ey2 = static_cast<double>(y[2] - y[0]) / kSub;
    const double det = ex1 * ey2 - ex2 * ey1;
    if (det == 0) return false;
    auto plane = [&](float a0, float a1, float a2, double& ddx, double& ddy) {
      const double d1 = a1 - a0, d2 = a2 - a0;
      ddx = (d1 * ey2 - d2 * ey1) / det;
      ddy = (d2 * ex1 - d1 * ex2) / det;
      return a0 - ddx * x0 - ddy * y0;
    };
    SpanDraw d;
    d.target = &target;
    d.u = plane(s[0]->uv.x, s[1]->uv.x, s[2]->uv.x, d.dudx, d.dudy);
    d.v = plane(s[0]->uv.y, s[1]->uv.y, s[2]->uv.y, d.dvdx, d.dvdy);
    d.color = s[0]->color;
    d.blend = blend;
    d.rows = rows;
    return shader.Span()(material, state, d);
  }

  static int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
  }
  static int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

  // Clips against the view volume (Sutherland–Hodgman) and fans the rest into triangles.
  void ClippedTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    bool inside = true;
    for (int p = 0; p < kPlanes && inside; ++p)
      inside = PlaneDistance(p, a.pos) >= 0 && PlaneDistance(p, b.pos) >= 0 &&
               PlaneDistance(p, c.pos) >= 0;
    if (inside) {
      Triangle(a, b, c);
      return;
    }
    ClipVertex bufA[16], bufB[16];
    int n = 3;
    bufA[0] = a;
    bufA[1] = b;
    bufA[2] = c;
    ClipVertex* in = bufA;
    ClipVertex* out = bufB;
    for (int p = 0; p < kPlanes && n > 0; ++p) {
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const ClipVertex& cur = in[i];
        const ClipVertex& next = in[(i + 1) % n];
        const float dc = PlaneDistance(p, cur.pos), dn = PlaneDistance(p, next.pos);
        if (dc >= 0) out[m++] = cur;
        if ((dc >= 0) != (dn >= 0)) out[m++] = LerpVertex(cur, next, dc / (dc - dn));
      }
      n = m;
      std::swap(in, out);
    }
    for (int i = 1; i + 1 < n; ++i)
      Triangle(in[0], in[i], in[i + 1]);
  }

  enum class QuadShape { NotAQuad, Empty, Quad };

  // The quad's covered pixels and texture coordinates from its rectangle: [xa, xb] × [ya, yb]
  // on screen, u from ua to ub across it and v from va to vb up it.
  QuadShape PlaceQuad(float xa, float xb, float ya, float yb, float ua, float ub, float va,
                      float vb, const Color& color, QuadDraw& d) {
    d.target = &target;
    d.x0 = static_cast<int>(std::max<int64_t>(0, FirstCovered(Snap(xa))));
    d.x1 = static_cast<int>(std::min<int64_t>(target.Width(), FirstCovered(Snap(xb))));
    d.y0 = static_cast<int>(std::max<int64_t>(0, FirstCovered(Snap(ya))));
    d.y1 = static_cast<int>(std::min<int64_t>(target.Height(), FirstCovered(Snap(yb))));
    if (d.x0 >= d.x1 || d.y0 >= d.y1) return QuadShape::Empty;
    d.dudx = (ub - ua) / (xb - xa);
    d.dvdy = (vb - va) / (yb - ya);
    d.u0 = ua + (static_cast<float>(d.x0) + 0.5f - xa) * d.dudx;
    d.v0 = va + (static_cast<float>(d.y0) + 0.5f - ya) * d.dvdy;
    d.color = color;
    d.blend = blend;
    return QuadShape::Quad;
  }

  // The layout the painter's strokes use, (a, b, c), (c, e, a), going round a rectangle whose
  // first side a–b is horizontal, with texture coordinates that follow its sides: checked
  // with a few compares and placed as MakeQuad's general test would place it (for equal
  // corners it takes its coordinate from the same corner). False when the triangles are
  // anything else, for the general test to decide.
  bool LeanQuad(const ClipVertex* const q[6], QuadDraw& d, QuadShape& shape) {
    if (q[3] != q[2] || q[5] != q[0]) return false;
    const ClipVertex &a = *q[0], &b = *q[1], &c = *q[2], &e = *q[4];
    const float w = a.pos.w;
    if (!(w > 0) || b.pos.w != w || c.pos.w != w || e.pos.w != w) return false;
    if (!(a.screen.y == b.screen.y && b.screen.x == c.screen.x && c.screen.y == e.screen.y &&
          e.screen.x == a.screen.x && a.screen.x != b.screen.x && b.screen.y != c.screen.y))
      return false;
    if (!(a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == e.uv.y && e.uv.x == a.uv.x))
      return false;
    for (const ClipVertex* v : {&a, &b, &c, &e})
      if (v->pos.z < -w || v->pos.z > w) return false;
    if (!(b.color == a.color) || !(c.color == a.color) || !(e.color == a.color)) return false;
    // Corners a and d share the left or the right side, a and b the bottom or the top.
    const bool aLeft = a.screen.x < b.screen.x, aBottom = a.screen.y < c.screen.y;
    const float xa = aLeft ? a.screen.x : b.screen.x, xb = aLeft ? b.screen.x : a.screen.x;
    const float ya = aBottom ? a.screen.y : c.screen.y, yb = aBottom ? c.screen.y : a.screen.y;
    const float ua = aLeft ? e.uv.x : c.uv.x, ub = aLeft ? c.uv.x : e.uv.x;
    const float va = aBottom ? b.uv.y : e.uv.y, vb = aBottom ? e.uv.y : b.uv.y;
    shape = PlaceQuad(xa, xb, ya, yb, ua, ub, va, vb, a.color, d);
    return true;
  }

  // Two triangles that make one screen-aligned rectangle with affine, axis-aligned texture
  // coordinates and one colour, as the quad the fast path draws.
  QuadShape MakeQuad(const ClipVertex* const q[6], QuadDraw& d) {
    if (QuadShape shape; LeanQuad(q, d, shape)) return shape;
    // The four distinct corners, and which of them each triangle leaves out.
    const ClipVertex* corner[4];
    int m0 = -1, m1 = -1;
    if (q[3] == q[2] && q[5] == q[0] && q[4] != q[0] && q[4] != q[1] && q[4] != q[2] &&
        q[0] != q[1] && q[1] != q[2] && q[0] != q[2]) {
      // (a, b, c), (c, d, a): the layout of every quad the scratch code makes.
      corner[0] = q[0];
      corner[1] = q[1];
      corner[2] = q[2];
      corner[3] = q[4];
      m0 = 3;
      m1 = 1;
    } else {
      int n = 0;
      for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int k = 0; k < n; ++k)
          seen = seen || corner[k] == q[i];
        if (!seen) {
          if (n == 4) return QuadShape::NotAQuad;
          corner[n++] = q[i];
        }
      }
      if (n != 4) return QuadShape::NotAQuad;
      auto missing = [&](int t) {
        for (int i = 0; i < 4; ++i)
          if (corner[i] != q[3 * t] && corner[i] != q[3 * t + 1] && corner[i] != q[3 * t + 2])
            return i;
        return -1;
      };
      m0 = missing(0);
      m1 = missing(1);
      if (m0 < 0 || m1 < 0) return QuadShape::NotAQuad;
    }
    const float w = corner[0]->pos.w;
    if (!(w > 0)) return QuadShape::NotAQuad;
    for (int i = 0; i < 4; ++i) {
      const Vector4& p = corner[i]->pos;
      if (p.w != w || p.z < -w || p.z > w) return QuadShape::NotAQuad;
      if (!(corner[i]->color == corner[0]->color)) return QuadShape::NotAQuad;
    }
    float sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
      sx[i] = corner[i]->screen.x;
      sy[i] = corner[i]->screen.y;
    }
    const float xa = *std::min_element(sx, sx + 4), xb = *std::max_element(sx, sx + 4);
    const float ya = *std::min_element(sy, sy + 4), yb = *std::max_element(sy, sy + 4);
    if (!(xa < xb) || !(ya < yb)) return QuadShape::NotAQuad;
    float ua = 0, ub = 0, va = 0, vb = 0;
    int na = 0, nb = 0, ma = 0, mb = 0;
    for (int i = 0; i < 4; ++i) {
      if (sx[i] == xa) {
        ++na;
        ua = corner[i]->uv.x;
      } else if (sx[i] == xb) {
        ++nb;
        ub = corner[i]->uv.x;
      }
      if (sy[i] == ya) {
        ++ma;
        va = corner[i]->uv.y;
      } else if (sy[i] == yb) {
        ++mb;
        vb = corner[i]->uv.y;
      }
    }
    if (na != 2 || nb != 2 || ma != 2 || mb != 2) return QuadShape::NotAQuad;
    for (int i = 0; i < 4; ++i) {
      if (corner[i]->uv.x != (sx[i] == xa ? ua : ub)) return QuadShape::NotAQuad;
      if (corner[i]->uv.y != (sy[i] == ya ? va : vb)) return QuadShape::NotAQuad;
    }
    // Both triangles must cover half the rectangle each: the corners missing from each
    // triangle are opposite, so the shared edge is a diagonal.
    if (sx[m0] == sx[m1] || sy[m0] == sy[m1]) return QuadShape::NotAQuad;

    return PlaceQuad(xa, xb, ya, yb, ua, ub, va, vb, corner[0]->color, d);
  }

  // The quad fast path for one pair of triangles; false when they are not a quad.
  bool Quad(const ClipVertex* const q[6]) {
    QuadDraw d;
    const QuadShape shape = MakeQuad(q, d);
    if (shape != QuadShape::Quad) return shape == QuadShape::Empty;
    DrawQuad(d);
    return true;
  }

  void DrawQuad(const QuadDraw& d) {
    if (shader.Quad() && shader.Quad()(material, state, d)) return;
    for (int y = d.y0; y < d.y1; ++y) {
      const float v = d.v0 + static_cast<float>(y - d.y0) * d.dvdy;
      for (int x = d.x0; x < d.x1; ++x)
        Fragment(x, y, {d.u0 + static_cast<float>(x - d.x0) * d.dudx, v}, d.color);
    }
  }

  // The whole draw as quads handed to the shader at once; false when some pair of triangles
  // is not a quad or the shader declines.
  bool QuadBatch(const std::vector<ClipVertex>& clip, const std::vector<int>& tris, size_t n) {
    thread_local std::vector<QuadDraw> quads;
    quads.clear();
    if (n % 6 != 0) return false;
    for (size_t t = 0; t < n; t += 6) {
      const ClipVertex* q[6];
      for (int k = 0; k < 6; ++k)
        q[k] = &clip[tris[t + k]];
      QuadDraw d;
      const QuadShape shape = MakeQuad(q, d);
      if (shape == QuadShape::NotAQuad) return false;
      if (shape == QuadShape::Quad) quads.push_back(d);
    }
    if (quads.empty()) return true;
    if (shader.QuadBatch()(material, state, quads)) return true;
    for (const QuadDraw& d : quads)
      DrawQuad(d);
    return true;
  }
};

}  // namespace

bool Graphics::QuadFastPath() {
  return quadFastPath;
}
void Graphics::QuadFastPath(bool enabled) {
  quadFastPath = enabled;
}

void Graphics::DrawMesh(RenderTarget& target, const Mesh& mesh, const Matrix4x4& model,
                        const Matrix4x4& viewProjection, const Material& material) {
  const std::shared_ptr<const Shader>& shader = material.GetShader();
  if (!shader || !shader->Fragment()) return;
  if (!target.IsCreated()) target.Create();
  if (target.Width() == 0 || target.Height() == 0) return;

  // Reused from draw to draw, so steady drawing doesn't allocate.
  thread_local std::vector<ClipVertex> clip;
  // The painter and the meter draw with the identity model: spare the product then.
  const Matrix4x4 mvp = model.IsIdentityBits() ? viewProjection : viewProjection * model;
  const float halfW = 0.5f * static_cast<float>(target.Width());
  const float halfH = 0.5f * static_cast<float>(target.Height());
  const auto& vertices = mesh.Vertices();
  const auto& uv = mesh.Uv();
  const auto& colors = mesh.Colors();
  const bool hasUv = uv.size() == vertices.size(), hasColors = colors.size() == vertices.size();
  clip.resize(vertices.size());
  const auto& m = mvp.m;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = vertices[i];
    clip[i].pos = {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                   m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                   m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3],
                   m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3]};
    clip[i].uv = hasUv ? uv[i] : Vector2{};
    clip[i].color = hasColors ? colors[i] : Color::White();
    // Orthographic draws have w = 1, where the division would change nothing.
    if (clip[i].pos.w == 1.0f) {
      clip[i].screen = {(clip[i].pos.x + 1.0f) * halfW, (clip[i].pos.y + 1.0f) * halfH};
    } else if (clip[i].pos.w > 0) {
      const float invW = 1.0f / clip[i].pos.w;
      clip[i].screen = {(clip[i].pos.x * invW + 1.0f) * halfW,
                        (clip[i].pos.y * invW + 1.0f) * halfH};
    }
  }

  DrawState state;
  if (shader->Prepare()) shader->Prepare()(material, state);
  Rasterizer r{target, material, *shader, state, ResolveBlend(shader->Blend(), material)};
  const auto& tris = mesh.Triangles();
  const size_t n = tris.size() - tris.size() % 3;
  if (quadFastPath && shader->QuadBatch() && n >= 12 && r.QuadBatch(clip, tris, n)) {
    target.Touch();
    return;
  }
  size_t t = 0;
  while (t < n) {
    if (quadFastPath && t + 6 <= n) {
      const ClipVertex* q[6];
      for (int k = 0; k < 6; ++k)
        q[k] = &clip[tris[t + k]];
      if (r.Quad(q)) {
        t += 6;
        continue;
      }
    }
    r.ClippedTriangle(clip[tris[t]], clip[tris[t + 1]], clip[tris[t + 2]]);
    t += 3;
  }
  target.Touch();
}

void Graphics::ClearRenderTarget(RenderTarget& target, Color color) {
  if (!target.IsCreated()) target.Create();
  target.Fill(Color32::From(color));
}

namespace {
// A quad over the whole of clip space, texture coordinates (0, 0)–(1, 1) scaled and shifted.
const Mesh& FullScreenQuad(Vector2 scale, Vector2 offset) {
  thread_local Mesh mesh;
  const Vector3 positions[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
  const Vector2 uv[4] = {{offset.x, scale.y + offset.y},
                         {scale.x + offset.x, scale.y + offset.y},
                         {scale.x + offset.x, offset.y},
                         {offset.x, offset.y}};
  const int triangles[6] = {0, 1, 2, 2, 3, 0};
  mesh.Vertices(positions);
  mesh.Uv(uv);
  mesh.Triangles(triangles);
  return mesh;
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination) {
  thread_local Material blit(ShaderNames::Blit);
  Blit(source, destination, blit);
  blit.MainTexture(nullptr);  // don't keep the source alive
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination,
                    Material& material, Vector2 scale, Vector2 offset) {
  material.MainTexture(source);
  DrawMesh(destination, FullScreenQuad(scale, offset), Matrix4x4::Identity(), Matrix4x4::Identity(),
           material);
}

}  // namespace platform
