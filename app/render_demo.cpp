/*
 * Builds a fixed scene in code, painting its textures pixel by pixel instead of loading pictures.
 * RegisterRenderDemo gives the engine Build under a scene name, and Build then creates the camera
 * and the objects one after another. Sprites go through SpriteObject, which wraps a painted
 * texture in a sprite on a new object; the mesh, line, mask and particles are put together by
 * hand. Everything drawn sits at z 0, so sorting orders, from -10 for the backdrop to 10 for the
 * sparks, say what lies in front.
 */
#include "render_demo.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"

namespace rubout {

namespace {

using namespace platform;

// Colours are taken at row centres, so neither end is reached exactly: with h = 64, row 0 blends
// 0.5/64, about 0.008, of the way to top.
std::shared_ptr<Texture> Gradient(int w, int h, Color bottom, Color top) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, Color::Lerp(bottom, top, (y + 0.5f) / h));
  return t;
}

std::shared_ptr<Texture> Disc(int size, Color color) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1 across the picture: at size 128, x = 0 gives about -0.992 and
      // x = 127 about 0.992, so the circle touches all four edges.
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      Color c = color;
      c.a = dx * dx + dy * dy <= 1 ? color.a : 0;
      t->SetPixel(x, y, c);
    }
  return t;
}

// Multiplying before the integer division matters: x / size alone would be 0 for every pixel. With
// size 64 and 8 cells, x = 8 gives 1, so cells are 8 pixels wide, and the cell at (0, 0) is blue.
std::shared_ptr<Texture> Checker(int size, int cells) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y,
                  ((x * cells / size + y * cells / size) % 2) ? Color{0.95f, 0.8f, 0.2f, 1}
                                                              : Color{0.2f, 0.3f, 0.8f, 1});
  return t;
}

GameObject* SpriteObject(Engine& e, const char* name, std::shared_ptr<Texture> texture,
                         Vector3 position, int order, Color tint = Color::White()) {
  GameObject* o = e.CreateObject(name);
  o->transform().Position(position);
  auto* r = o->AddComponent<SpriteRenderer>();
  // At 100 pixels per unit a 128-pixel disc is 1.28 units wide.
  r->SetSprite(Sprite::Create(std::move(texture), 100));
  r->SortingOrder(order);
  r->SetColor(tint);
  return o;
}

bool Build(Engine& e, std::string&) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->Tag("MainCamera");
  cam->transform().Position({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  // Half the visible height, so y runs from -5 to 5.
  camera->orthographicSize = 5;
  camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};

  // 8 × 64 pixels make 0.08 × 0.64 units; the scale of 80 × 16 brings that to 6.4 × 10.24, just
  // over the 10 units in view from top to bottom.
  SpriteObject(e, "Background", Gradient(8, 64, {0.15f, 0.2f, 0.35f, 1}, {0.5f, 0.7f, 0.9f, 1}),
               {0, 0, 0}, -10)
      ->transform()
      .LocalScale({80, 16, 1});
  SpriteObject(e, "Sun", Disc(128, {1, 0.85f, 0.3f, 1}), {1.2f, 3, 0}, 0);
  SpriteObject(e, "Red", Disc(128, {0.9f, 0.2f, 0.2f, 1}), {-0.6f, 1.2f, 0}, 1);
  SpriteObject(e, "Faded green", Disc(128, Color::White()), {0.2f, 1.0f, 0}, 2,
               {0.2f, 0.9f, 0.3f, 0.5f});

  // A textured, turned quad mesh.
  GameObject* quad = e.CreateObject("Checker quad");
  quad->transform().Position({-1.3f, -1.2f, 0});
  quad->transform().Rotation(Quaternion::Euler(0, 0, 20));
  auto mesh = std::make_shared<Mesh>();
  std::array<Vector3, 4> v{Vector3{-1, -1, 0}, Vector3{-1, 1, 0}, Vector3{1, 1, 0},
                           Vector3{1, -1, 0}};
  // Matched to the corners by index, so both arrays must keep the same order; the two triangles
  // share the diagonal from corner 0 to corner 2.
  std::array<Vector2, 4> uv{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
  std::array<int, 6> tris{0, 1, 2, 0, 2, 3};
  mesh->Vertices(v);
  mesh->Uv(uv);
  mesh->Triangles(tris);
  quad->AddComponent<MeshFilter>()->SharedMesh(mesh);
  auto material = std::make_shared<Material>(ShaderNames::Sprite);
  material->MainTexture(Checker(64, 8));
  quad->AddComponent<MeshRenderer>()->SharedMaterial(material);

  // A wavy line, white to blue, thinning out.
  GameObject* lineObject = e.CreateObject("Wave");
  auto* line = lineObject->AddComponent<LineRenderer>();
  // 24 points have 23 gaps, hence the division by 23: the last x is exactly -2.5 + 5 = 2.5.
  std::array<Vector3, 24> points;
  for (int i = 0; i < 24; ++i)
    points[i] = {-2.5f + i * 5.0f / 23.0f, -3.6f + 0.4f * std::sin(i * 0.6f), 0};
  line->SetPositions(points);
  line->StartWidth(0.3f);
  line->EndWidth(0.05f);
  line->EndColor({0.3f, 0.5f, 1, 1});
  line->SortingOrder(5);

  // A masked picture: the checker shows only inside the round mask.
  GameObject* masked = SpriteObject(e, "Masked checker", Checker(128, 4), {1.4f, -1.2f, 0}, 3);
  masked->GetComponent<SpriteRenderer>()->MaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  GameObject* maskObject = e.CreateObject("Mask");
  // Set 0.2 right of and above the checker's centre, so the round cut-out is visibly off-centre.
  maskObject->transform().Position({1.6f, -1.0f, 0});
  maskObject->AddComponent<SpriteMask>()->SetSprite(Sprite::Create(Disc(100, Color::White())));

  // Sparks rising from the bottom.
  GameObject* sparks = e.CreateObject("Sparks");
  sparks->transform().Position({0, -2.6f, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->Main().startLifetime = {1.0f, 1.6f};
  ps->Main().startSpeed = {2.0f, 3.5f};
  ps->Main().startSize = {0.15f, 0.35f};
  ps->Main().startColor = {{1, 0.9f, 0.4f, 1}, {1, 0.5f, 0.2f, 1}};
  ps->Main().gravityModifier = 0.3f;
  // A fixed seed keeps the sparks' random choices repeatable between runs.
  ps->Main().randomSeed = 7;
  ps->Emission().rateOverTime = 40;
  ps->ColorOverLifetime().enabled = true;
  // Keys run over a spark's life from 0 to 1: alpha falls to 0 at the end, so sparks fade out
  // instead of vanishing abruptly.
  ps->ColorOverLifetime().keys = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  ps->SortingOrder(10);
  return true;
}

}  // namespace

void RegisterRenderDemo(Engine& engine) {
  engine.RegisterScene("render-demo", &Build);
}

}  // namespace rubout
