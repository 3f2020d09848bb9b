// Drawing that repeats every frame (dabs, strokes, the progress measure, a composed frame)
// must not touch the heap once warmed up.

// GCC sees malloc behind the counting new and free behind delete once inlined, and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "gpu_test_util.h"
#include "platform/gpu/material.h"

namespace {
// Running count of heap requests, kept by the replaced operator new below. The test reads it
// before and after a stretch of drawing and compares the two. Relaxed order is enough because no
// other data depends on the count.
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of this test program; the counting is all they add.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here and throw; asking for one byte
  // keeps a zero-sized new valid.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may call this sized form when it knows the size. It must free the same way, since
// the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

using namespace platform;
using namespace gputest;

TEST(SteadyState, RepeatedDrawingDoesNotAllocate) {
  auto mask = Target(256, 256);
  auto brushTexture = Solid(32, 32, {255, 255, 255, 128});
  auto brush = std::make_shared<Material>(ShaderNames::ScratchBrush);
  brush->MainTexture(brushTexture);
  // An empty quad, because each step gives it new vertices before drawing.
  auto hole = QuadMesh({Rect(0, 0, 0, 0)});
  auto line = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  CommandList list("ScratchCardRenderer");

  auto progress = std::make_shared<Material>(ShaderNames::ScratchProgressCutOff);
  progress->MainTexture(mask);
  progress->SetTexture("_SourceTex", Solid(256, 256, {1, 2, 3, 200}));
  auto one = Target(1, 1);
  auto unit = QuadMesh({Rect(0, 0, 1, 1)});
  CommandList measure("EraseProgress");
  Texture readBack(1, 1);

  auto surface = std::make_shared<Material>(ShaderNames::ScratchMask);
  surface->MainTexture(Solid(256, 256, {200, 100, 50, 255}));
  surface->SetTexture("_MaskTex", mask);
  auto screen = Target(300, 300);
  CommandList frame("Frame");

  auto step = [&](int i) {
    // Over i = 0 to 199, x runs from 0.1 to 0.697. Even the last quad of the stroke ends at 0.697
    // + 0.078 + 0.125 = 0.9, inside the unit square.
    const float x = 0.1f + 0.003f * i;
    const Rect dab(x, 0.3f, 0.125f, 0.125f);
    hole->Vertices(QuadMeshVertices(dab));
    list.Clear();
    list.SetRenderTarget(mask);
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
    list.DrawMesh(hole, Matrix4x4::Identity(), brush);
    list.Execute();

    // clear() keeps the capacity of the vectors, so after the first step the 40 quads fit in
    // storage they already own.
    v.clear();
    uv.clear();
    tri.clear();
    for (int k = 0; k < 40; ++k)
      AppendQuad(v, uv, tri, Rect(x + 0.002f * k, 0.5f, 0.125f, 0.125f));
    line->Clear(false);
    line->Vertices(v);
    line->Uv(uv);
    line->Triangles(tri);
    list.Clear();
    list.SetRenderTarget(mask);
    list.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
    list.DrawMesh(line, Matrix4x4::Identity(), brush);
    list.Execute();

    measure.Clear();
    measure.SetRenderTarget(one);
    measure.ClearRenderTarget(false, true, Color::Clear());
    measure.SetViewProjectionMatrices(Matrix4x4::Identity(), UnitSquare());
    measure.DrawMesh(unit, Matrix4x4::Identity(), progress);
    measure.Execute();
    RenderTarget::Active(one);
    readBack.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    RenderTarget::Active(nullptr);

    frame.Clear();
    frame.SetRenderTarget(screen);
    frame.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, 300, 0, 300, -1, 1));
    frame.DrawMesh(unit, Matrix4x4::TRS({20, 30, 0}, Quaternion::Identity(), {256, 256, 1}),
                   surface);
    frame.Execute();
  };
  // Warm up: every offset of the brush filtered, every buffer at its size.
  for (int i = 0; i < 200; ++i)
    step(i);
  // The second loop repeats the same 200 offsets, so an allocation counted from here on is a cost
  // of repeated drawing and not of something new.
  const long before = allocations.load();
  // If the replacement were not linked in, both counts would be zero and the final comparison
  // would pass without testing anything.
  ASSERT_GT(before, 0) << "the counting operator new is not in use";
  for (int i = 0; i < 200; ++i)
    step(i);
  EXPECT_EQ(allocations.load() - before, 0);
}
