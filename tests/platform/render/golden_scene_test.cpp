// One golden image: a small scene of every renderer kind, compared with a checked-in PNG.
// RUBOUT_UPDATE_GOLDEN=1 rewrites the reference instead (look at it before committing).

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "render_test_support.h"
#include "support/golden_image.h"

namespace {

using namespace platform;
using rubout_test::RenderWorld;

// Builds a fixed scene in code, renders one frame of it and compares the back buffer with a stored
// image. Checker and Disc paint the textures pixel by pixel, so the scene reads no picture files.
// BuildScene places overlapping objects with differing sorting orders, so draw order, tint,
// blending and masking all show in the picture. The test must step the world after building, since
// the step draws the frame that is compared.
std::shared_ptr<Texture> Checker() {
  auto t = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      t->SetPixel32(x, y,
                    (x / 2 + y / 2) % 2 ? Color32{240, 200, 40, 255} : Color32{40, 70, 200, 255});
  t->Filter(FilterMode::Point);
  return t;
}

std::shared_ptr<Texture> Disc(int size) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps texel centres to −1..1, so the disc is symmetric. With size 16, x = 0 gives −0.9375;
      // the corner sums to about 1.76 and stays transparent, while (0, 7) sums to about 0.88 and
      // is white.
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      t->SetPixel32(x, y, dx * dx + dy * dy <= 1 ? Color32{255, 255, 255, 255} : Color32{});
    }
  return t;
}

void BuildScene(RenderWorld& w) {
  w.camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1};
  SpriteRenderer* back = w.AddSprite("back", {60, 90, 140, 255}, {0, 0.5f, 0}, 3);
  back->SortingOrder(-5);
  SpriteRenderer* red = w.AddSprite("red", {220, 40, 40, 255}, {-0.6f, 0.8f, 0});
  red->gameObject().transform().Rotation(Quaternion::Euler(0, 0, 30));
  // The texture is white so that the colour set next is the only tint; its half alpha lets the red
  // sprite show through where the two overlap.
  SpriteRenderer* green = w.AddSprite("green", {255, 255, 255, 255}, {0.2f, 0.5f, 0});
  green->SetColor({0.2f, 0.9f, 0.3f, 0.5f});
  green->SortingOrder(1);

  GameObject* quad = w.world.engine.CreateObject("checker");
  quad->transform().Position({1.2f, 1.2f, 0});
  auto mesh = std::make_shared<Mesh>();
  std::array<Vector3, 4> v{Vector3{-0.6f, -0.6f, 0}, Vector3{-0.6f, 0.6f, 0},
                           Vector3{0.6f, 0.6f, 0}, Vector3{0.6f, -0.6f, 0}};
  std::array<Vector2, 4> uv{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
  // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
  std::array<int, 6> tris{0, 1, 2, 0, 2, 3};
  mesh->Vertices(v);
  mesh->Uv(uv);
  mesh->Triangles(tris);
  quad->AddComponent<MeshFilter>()->SharedMesh(mesh);
  auto material = std::make_shared<Material>(ShaderNames::Sprite);
  material->MainTexture(Checker());
  quad->AddComponent<MeshRenderer>()->SharedMaterial(material);

  auto* line = w.world.engine.CreateObject("line")->AddComponent<LineRenderer>();
  std::array<Vector3, 4> points{Vector3{-1.8f, -1.6f, 0}, Vector3{-0.6f, -0.9f, 0},
                                Vector3{0.6f, -1.6f, 0}, Vector3{1.8f, -0.9f, 0}};
  line->SetPositions(points);
  line->StartWidth(0.4f);
  line->EndWidth(0.1f);
  line->EndColor({0.3f, 0.6f, 1, 1});
  line->SortingOrder(2);

  SpriteRenderer* masked = w.AddSprite("masked", {250, 150, 30, 255}, {-1.2f, -0.3f, 0});
  masked->MaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  GameObject* m = w.world.engine.CreateObject("mask");
  m->transform().Position({-1.0f, -0.1f, 0});
  // 16 texels at 16 per unit make a disc one unit wide. Its centre lies 0.2 right of and above the
  // masked sprite's, so the visible part has both curved and straight edges.
  m->AddComponent<SpriteMask>()->SetSprite(Sprite::Create(Disc(16), 16));
}

TEST(GoldenSceneTest, SmallSceneMatchesTheReferenceImage) {
  RenderWorld w(64);
  BuildScene(w);
  w.world.Step();
  const Texture& frame = *w.renderer->BackBuffer();
  // Small rounding differences are tolerated; a moved edge or a wrong colour is not.
  rubout_test::ExpectMatchesReference(
      frame, std::string(RUBOUT_TEST_DATA_DIR) + "/data/golden_scene.png", {3, 8});
}

}  // namespace
