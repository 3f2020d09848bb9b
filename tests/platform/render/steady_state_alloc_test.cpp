// The frame must not allocate once every buffer has grown to the scene: counts every
// operator new while frames are rendered.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "render_test_support.h"

// The replacement pair below is malloc/free on purpose; the compiler sees new/free and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Replaces the global operator new and delete for the whole test program, so allocations made
// inside the renderer are seen as well as the test's own. Allocate forwards to malloc and adds to
// the counter while the flag is on. The test warms the scene up with the flag off, then raises it
// around direct Render calls and expects a count of zero.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  // malloc may return null for size 0, which the callers would take for a failure, while operator
  // new must return a real pointer; hence one byte.
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every plain form is replaced, so each allocation and its release meet the same pair.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// The nothrow forms hand a null back to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using namespace platform;
using rubout_test::RenderWorld;

// Counts the frames drawn, which shows that the measured calls really rendered.
struct CountingHook : RenderHook {
  int frames = 0;
  void DrawFrame(FrameContext&) override { ++frames; }
};

TEST(SteadyStateAllocationTest, RenderingAFrameAgainAllocatesNothing) {
  RenderWorld w;
  w.AddSprite("a", rubout_test::kRed, {0, 0, 0});
  // The masked sprite, mask, line and mesh bring the other renderer kinds into the measured
  // frames.
  w.AddSprite("b", rubout_test::kGreen, {1, 0, 0})
      ->MaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  w.world.engine.CreateObject("mask")->AddComponent<SpriteMask>()->SetSprite(
      rubout_test::SolidSprite(rubout_test::kWhite));
  auto* line = w.world.engine.CreateObject("line")->AddComponent<LineRenderer>();
  std::array<Vector3, 3> points{Vector3{-1, -1, 0}, Vector3{0, -1.5f, 0}, Vector3{1, -1, 0}};
  line->SetPositions(points);
  GameObject* quad = w.world.engine.CreateObject("quad");
  auto mesh = std::make_shared<Mesh>();
  std::array<Vector3, 3> v{Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{1, 0, 0}};
  std::array<int, 3> t{0, 1, 2};
  mesh->Vertices(v);
  mesh->Triangles(t);
  quad->AddComponent<MeshFilter>()->SharedMesh(mesh);
  quad->AddComponent<MeshRenderer>()->SharedMaterial(
      std::make_shared<Material>(ShaderNames::Sprite));
  auto hook = std::make_shared<CountingHook>();
  w.renderer->AddHook(hook);

  w.world.Step(3);  // first frames size the buffers
  // Clears the counter before counting starts; counting stops before the checks, so allocations
  // made by GoogleTest stay out of the result.
  allocations = 0;
  counting = true;
  for (int i = 0; i < 5; ++i)
    w.renderer->Render();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // Three frames from Step and five from Render.
  EXPECT_EQ(hook->frames, 8);
}

}  // namespace
