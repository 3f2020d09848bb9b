// One frame of a fast stroke over four 512 × 512 scratch cards (High quality, 64 × 64
// brush): the input snapshot, the cards' frame steps (tracker, mapping, one line of 300
// dabs each) and their meters' measurements. The peer is the same work done with the
// device primitives alone: per card, one line mesh of 300 dabs drawn into the mask and
// one progress reduction read back. ratio = primitives / frame, so 1.0 means the game's
// layers add nothing on top of the drawing they ask for.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/material.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/shader.h"
#include "platform/gpu/sprite.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "scratch/ScratchAsset/Core/quad_layout.h"
#include "scratch/ScratchAsset/Tools/mesh_generator.h"
#include "scratch/erase_progress.h"
#include "scratch/scratch_card.h"
#include "scratch/scratch_card_manager.h"
#include "scratch/scratch_types.h"

using namespace platform;

namespace {

constexpr int kCards = 4;
constexpr int kPicture = 512;
constexpr int kBrush = 64;
constexpr int kDabsPerLine = 300;

// Four picture positions whose chained lines (see the tracker) are all 300 px long.
constexpr std::array<Vector2, 4> kPath = {Vector2{106, 106}, Vector2{406, 106}, Vector2{106, 406},
                                          Vector2{406, 406}};

std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture>(w, h, true);
  t->Fill(c);
  return t;
}

// The game side: four cards stacked on one spot, so one pointer scratches all of them.
struct StrokeScene {
  StrokeScene() : engine(Engine::Options{1080, 1920, ""}) {
    Log::AddSink(quiet);
    RegisterScratchTypes(ComponentRegistry::Global());
    RegisterRenderTypes(ComponentRegistry::Global());
    engine.SetInputSource(&input);
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;  // 100 screen px per world unit, as the picture
    auto picture = Sprite::Create(Solid(kPicture, kPicture, Color32(90, 140, 200, 255)), 100);
    auto brush = Solid(kBrush, kBrush, Color32(255, 255, 255, 128));
    for (int i = 0; i < kCards; ++i) {
      Template t;
      GameObject* root = t.CreateObject("Part");
      auto* card = root->AddComponent<SCR_ScratchCard>();
      auto* meter = root->AddComponent<SCR_EraseProgress>();
      auto* manager = root->AddComponent<SCR_ScratchCardManager>();
      meter->Card = card;
      manager->Card = card;
      manager->RenderType = SCR_ScratchCardManager::ScratchCardRenderType::SpriteRenderer;
      manager->ScratchSurfaceSprite = picture;
      manager->EraseTexture = brush;
      GameObject* surface = t.CreateObject("SpriteCard", root);
      surface->AddComponent<SpriteRenderer>();
      manager->SpriteCard = surface;
      GameObject* copy = engine.Instantiate(*root);
      meters[i] = copy->GetComponent<SCR_EraseProgress>();
      meters[i]->OnProgress.Subscribe([](float) {});
    }
    engine.Step(1.0f / 60);
    // The pointer sits 10 px right of and 20 px below the scratch point.
    input.PointerDown(Screen(kPath[0]));
    engine.Step(1.0f / 60);
  }
  ~StrokeScene() { Log::RemoveSink(quiet); }

  Vector2 Screen(Vector2 picture) const {
    Vector3 world{(picture.x - kPicture / 2.0f) / 100, (picture.y - kPicture / 2.0f) / 100, 0};
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2{s.x, s.y} + Vector2{10, -20};
  }

  void Frame() {
    step = (step + 1) % kPath.size();
    input.PointerMove(Screen(kPath[step]));
    engine.Step(1.0f / 60);
    for (auto* m : meters)
      m->ResetProgress();
  }

  std::shared_ptr<CaptureLogSink> quiet = std::make_shared<CaptureLogSink>();
  Engine engine;
  ScriptedInput input;
  Camera* camera = nullptr;
  std::array<SCR_EraseProgress*, kCards> meters{};
  size_t step = 0;
};

void OursStrokeFrame(benchmark::State& state) {
  StrokeScene scene;
  for (auto _ : state)
    scene.Frame();
}

// The device side: the same dabs and measurements, straight on the primitives.
void PeerStrokeFrame(benchmark::State& state) {
  struct Card {
    std::shared_ptr<RenderTarget> mask = std::make_shared<RenderTarget>(kPicture, kPicture);
    std::shared_ptr<RenderTarget> percent = std::make_shared<RenderTarget>(1, 1);
    std::shared_ptr<Material> brush = std::make_shared<Material>(ShaderNames::ScratchBrush);
    std::shared_ptr<Material> progress = std::make_shared<Material>(ShaderNames::ScratchProgress);
    std::shared_ptr<Mesh> line = std::make_shared<Mesh>();
    std::shared_ptr<Texture> readBack = std::make_shared<Texture>(1, 1, true);
    CommandList draw{"ScratchCardRenderer"};
    CommandList measure{"EraseProgress"};
  };
  std::array<Card, kCards> cards;
  auto brushTexture = Solid(kBrush, kBrush, Color32(255, 255, 255, 128));
  auto quad = ScratchAsset::Tools::SCR_MeshGenerator::GenerateQuad({1, 1, 1}, {0, 0, 0});
  const Matrix4x4 unit = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  for (Card& c : cards) {
    c.mask->Create();
    c.percent->Create();
    c.brush->MainTexture(brushTexture);
    c.brush->SetInt("_BlendOpValue", 0);
    c.progress->MainTexture(c.mask);
  }
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  size_t step = 0;
  for (auto _ : state) {
    // The lines the tracker chains from the pointer's path, in the same order.
    static constexpr int kLines[4][2] = {{0, 1}, {2, 0}, {2, 3}, {0, 2}};
    Vector2 from = kPath[kLines[step][0]], to = kPath[kLines[step][1]];
    step = (step + 1) % kPath.size();
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    for (int i = 0; i < kDabsPerLine; ++i) {
      Vector2 c = from + (to - from) / static_cast<float>(kDabsPerLine) * static_cast<float>(i);
      Rect r((c.x - kBrush / 2.0f) / kPicture, (c.y - kBrush / 2.0f) / kPicture,
             static_cast<float>(kBrush) / kPicture, static_cast<float>(kBrush) / kPicture);
      Vector3 corners[4];
      ScratchAsset::Core::QuadLayout::Corners(r, corners);
      for (int k = 0; k < 4; ++k) {
        vertices.push_back(corners[k]);
        uv.push_back(ScratchAsset::Core::QuadLayout::kUv[k]);
        colors.push_back(Color::White());
      }
      for (int index : ScratchAsset::Core::QuadLayout::kTriangles)
        triangles.push_back(4 * i + index);
    }
    for (Card& c : cards) {
      c.line->Clear(false);
      c.line->Vertices(vertices);
      c.line->Uv(uv);
      c.line->Triangles(triangles);
      c.line->Colors(colors);
      c.draw.Clear();
      c.draw.SetViewProjectionMatrices(Matrix4x4::Identity(), unit);
      c.draw.SetRenderTarget(c.mask);
      c.draw.DrawMesh(c.line, Matrix4x4::Identity(), c.brush);
      c.draw.Execute();
      c.measure.Clear();
      c.measure.SetViewProjectionMatrices(Matrix4x4::Identity(), unit);
      c.measure.SetRenderTarget(c.percent);
      c.measure.ClearRenderTarget(false, true, Color::Clear());
      c.measure.DrawMesh(quad, Matrix4x4::Identity(), c.progress);
      c.measure.Execute();
      RenderTarget::Active(c.percent);
      c.readBack->ReadPixels(Rect(0, 0, 1, 1), 0, 0);
      benchmark::DoNotOptimize(c.readBack->GetPixel32(0, 0));
    }
  }
  RenderTarget::Active(nullptr);
}

}  // namespace

BENCHMARK(OursStrokeFrame)->Name("stroke-frame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerStrokeFrame)->Name("stroke-frame/peer")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
