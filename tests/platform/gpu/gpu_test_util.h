#pragma once
// Small helpers shared by the device tests: quads in the layout the scratch code uses, the
// unit-square projection and reading one pixel back.

#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/texture.h"

namespace gputest {

using namespace platform;

/// Appends a quad in the scratch layout: upper-left, upper-right, lower-right, lower-left,
/// uv (0,1) (1,1) (1,0) (0,0), triangles (0,1,2) (2,3,0).
inline void AppendQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<int>& tri,
                       Rect r, float z = 0) {
  const int base = static_cast<int>(v.size());
  v.insert(v.end(), {{r.XMin(), r.YMax(), z},
                     {r.XMax(), r.YMax(), z},
                     {r.XMax(), r.YMin(), z},
                     {r.XMin(), r.YMin(), z}});
  uv.insert(uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  tri.insert(tri.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

/// A mesh of one quad per rectangle.
inline std::shared_ptr<Mesh> QuadMesh(const std::vector<Rect>& rects, float z = 0) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  for (const Rect& r : rects)
    AppendQuad(v, uv, tri, r, z);
  auto mesh = std::make_shared<Mesh>();
  mesh->Vertices(v);
  mesh->Uv(uv);
  mesh->Colors(std::vector<Color>(v.size(), Color::White()));
  mesh->Triangles(tri);
  return mesh;
}

/// The projection that maps the unit square onto a whole target.
inline Matrix4x4 UnitSquare() {
  return Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
}

/// Draws mesh with material into target through a command list, in unit-square coordinates.
inline void Draw(const std::shared_ptr<RenderTarget>& target, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material) {
  CommandList list("test");
  list.SetRenderTarget(target);
  list.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
  list.DrawMesh(mesh, Matrix4x4::Identity(), material);
  list.Execute();
}

/// A texture of one colour.
inline std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill(c);
  return t;
}

/// A target of one colour.
inline std::shared_ptr<RenderTarget> Target(int w, int h, Color32 c = {}) {
  auto t = std::make_shared<RenderTarget>(w, h);
  t->Create();
  t->Fill(c);
  return t;
}

/// Reads the whole active target into a new texture the way the progress meter does, and
/// restores the previously active target.
inline std::shared_ptr<Texture> ReadBack(const std::shared_ptr<RenderTarget>& target) {
  auto previous = RenderTarget::Active();
  RenderTarget::Active(target);
  auto tex = std::make_shared<Texture>(target->Width(), target->Height(), true);
  tex->ReadPixels(
      Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())), 0, 0);
  tex->Apply();
  RenderTarget::Active(previous);
  return tex;
}

}  // namespace gputest
