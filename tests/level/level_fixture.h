#pragma once
// The test level on a stand-in game screen: the level template and the eraser marker come
// from tests/level/data (content that is pure data), the screen around them is built here
// the way the game screen's scene would hold it: camera, eraser modifier, effects with
// their coin group, an eraser picker and a driver that forwards the finger to the level.
//
// Geometry (orthographic camera, 100 pixels per world unit, screen 1080 × 1920): the two
// parts to erase, "Cloud" at (−3, 3) and "Rug" at (3, 3), and the part that must stay,
// "Tree" at (0, −3), are 2 × 2 units with a 64-pixel round brush.

#include <memory>
#include <string>
#include <vector>

#include "floor/game_screen_context.h"
#include "floor/game_services.h"
#include "level/coin_effect.h"
#include "level/effects.h"
#include "level/erase_modifier.h"
#include "level/erase_object.h"
#include "level/eraser_marker.h"
#include "level/level.h"
#include "level/level_types.h"
#include "level/normal_object.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/fx/animation_clip.h"
#include "platform/fx/fx_types.h"
#include "platform/fx/particle_types.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/memory_settings_store.h"
#include "profile/player_profile.h"
#include "scratch/scratch_types.h"
#include "support/test_world.h"

namespace level_test {

using namespace platform;

/// The game screen's part of a stroke, as the game screen loop does it: touch down,
/// drag and lift forwarded to the level, the first surface's input switched with the
/// finger, and after the lift either the level tidied up or completed.
class TestGameScreen : public GameScreenContext {
 public:
  int completions = 0;
  int wrongAnswers = 0;
  void SetIndex(int index) { currentIndexLevel = index; }

  void Update() override {
    SCR_Level* level = SCR_Level::StoredInstance();
    if (!level || level->IsCompleteLevel()) return;
    if (Input::GetMouseButtonDown(0)) {
      level->TouchDown();
      if (level->cardInput) level->cardInput->InputEnabled = true;
    } else if (Input::GetMouseButton(0)) {
      level->TouchDrag();
    } else if (Input::GetMouseButtonUp(0)) {
      level->TouchUp();
      if (level->cardInput) level->cardInput->InputEnabled = false;
      if (level->GetResultLevel().maskComplete() != 0) {
        ++wrongAnswers;
        level->ReloadLevel();
      } else {
        ++completions;
        level->ShowCompleteLevel();
      }
    }
  }
};

/// An eraser picker that reports one eraser.
class TestPicker : public EraserPicker {
 public:
  Eraser picked;
  Eraser GetCurrentEraser() const override { return picked; }
};

/// Counts physics steps, so a test knows whether a frame had one.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

inline std::shared_ptr<Texture> Solid(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, true);
  t->Fill(Color32(255, 255, 255, 255));
  return t;
}

/// Whether one of a check's problems holds the text.
inline bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const auto& p : problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

class LevelWorld {
 public:
  /// A screen of width × height pixels (the camera's orthographic size stays 9.6, so the
  /// pixels per world unit follow the height; Screen() holds for the default size only).
  explicit LevelWorld(int brushCount = 2, int width = 1080, int height = 1920)
      : world({width, height, ""}) {
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterScratchTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterFxTypes(registry);
    RegisterParticleTypes(registry);
    RegisterLevelTypes(registry);
    registry.Register<TestGameScreen>("TestGameScreen");
    registry.Register<TestPicker>("TestPicker");
    registry.Register<StepCounter>("StepCounter");
    world.engine.Assets().ContentRoot(RUBOUT_TEST_DATA_DIR "/data");
    RegisterRenderAssetLoaders(world.engine.Assets());
    RegisterFxLoaders(world.engine.Assets());
    physics = &PhysicsSystem::Install(world.engine);

    catalogue = std::make_shared<SCR_EraserInfo>();
    for (const char* id : {"0000", "0001"}) {
      Eraser e;
      e.id = id;
      e.image = Sprite::Create(Solid(40, 40), 100.0f);
      catalogue->erasers.push_back(e);
    }
    SCR_PlayerProfile::LoadProfile(*catalogue, true);
    for (int i = 0; i < brushCount; ++i)
      brushes.push_back(Solid(64, 64));
    BuildScreen();
  }

  /// Points a game screen at this world's eraser catalogue, effects and eraser picker.
  void WireScreen(GameScreenContext& context) const {
    context.eraserInfo = catalogue;
    context.effects = effects;
    context.playerErasers = picker;
  }

  /// Loads a data file of tests/level/data.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    std::string error;
    auto asset = world.engine.Assets().Load<T>(path, &error);
    EXPECT_TRUE(asset) << path << ": " << error;
    return asset;
  }

  /// A level template of its own, read afresh rather than shared through the asset database,
  /// for a test to break; null (and a test failure) when it does not load.
  std::shared_ptr<Template> FreshTemplate(const std::string& path = "test_level.json") {
    std::string error;
    auto level = LoadTemplateFile(world.engine.Assets(), path, error);
    EXPECT_TRUE(level) << path << ": " << error;
    return level;
  }

  /// Instantiates the test level and runs its first frame.
  SCR_Level* StartLevel(const std::string& name = "") {
    return StartLevel(*Load<Template>("test_level.json"), name);
  }
  /// Instantiates a level (named `name` when one is given) and runs its first frame.
  SCR_Level* StartLevel(const Template& level, const std::string& name = "") {
    GameObject* root = world.engine.Instantiate(level);
    controller = root->GetComponent<SCR_Level>();
    if (!name.empty()) controller->level = name;
    world.Step();
    return controller;
  }

  SCR_Erase* Erase(const std::string& name) const { return Find<SCR_Erase>(name); }
  SCR_Normal* Normal(const std::string& name) const { return Find<SCR_Normal>(name); }
  template <class T>
  T* Find(const std::string& name) const {
    for (T* t : world.engine.FindObjectsOfType<T>(true))
      if (t->gameObject().Name() == name) return t;
    return nullptr;
  }

  /// The screen point over a world point.
  static Vector2 Screen(Vector2 world) { return {540 + 100 * world.x, 960 + 100 * world.y}; }

  /// A stroke through the given world points: down at the first, one frame per point,
  /// `settle` frames held still at the last, then the lift (and one frame after it).
  void Stroke(const std::vector<Vector2>& points, int settle = 2) {
    world.input.PointerDown(Screen(points.front()));
    world.Step();
    for (size_t i = 1; i < points.size(); ++i) {
      world.input.PointerMove(Screen(points[i]));
      world.Step();
    }
    for (int i = 0; i < settle; ++i)
      world.Step();
    world.input.PointerUp();
    world.Step();
  }
  /// A rub that covers nearly the whole part centred at c: three passes across it.
  static std::vector<Vector2> RubAll(Vector2 c) {
    std::vector<Vector2> path;
    for (float dy : {0.65f, 0.0f, -0.65f})
      for (float dx : {-0.9f, -0.3f, 0.3f, 0.9f})
        path.push_back({c.x + (dy == 0.0f ? -dx : dx), c.y + dy});
    return path;
  }
  /// One short pass through the middle of the part centred at c (about a third).
  static std::vector<Vector2> RubSome(Vector2 c) {
    return {{c.x - 0.9f, c.y}, {c.x, c.y}, {c.x + 0.9f, c.y}};
  }

  static constexpr Vector2 kCloud{-3, 3};
  static constexpr Vector2 kRug{3, 3};
  static constexpr Vector2 kTree{0, -3};
  static constexpr Vector2 kNothing{0, 7};

  rubout_test::TestWorld world;
  std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
  ScopedGameServices services{[this] {
    GameServiceSet set;
    set.settings = store;
    return set;
  }()};
  PhysicsSystem* physics = nullptr;
  std::shared_ptr<SCR_EraserInfo> catalogue;
  std::vector<std::shared_ptr<Texture>> brushes;
  Camera* camera = nullptr;
  TestGameScreen* screen = nullptr;
  TestPicker* picker = nullptr;
  SCR_Effects* effects = nullptr;
  SCR_CoinEffect* coinEffect = nullptr;
  SCR_EraseModifier* modifier = nullptr;
  SCR_Level* controller = nullptr;

 private:
  void BuildScreen() {
    GameObject* cam = world.engine.CreateObject("Main Camera");
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;

    Template t;
    GameObject* root = t.CreateObject("GameScreen");
    root->AddComponent<TestGameScreen>();

    GameObject* effectsObject = t.CreateObject("Effects", root);
    auto* animator = effectsObject->AddComponent<Animator>();
    animator->states = {{"idle", Load<AnimationClip>("anim/idle.json"), 1.0f},
                        {"complete", Load<AnimationClip>("anim/complete.json"), 1.0f}};
    auto* fx = effectsObject->AddComponent<SCR_Effects>();
    fx->completeAnim = animator;

    GameObject* coins = t.CreateObject("Coins", root);
    coins->SetActive(false);
    auto* flight = coins->AddComponent<SCR_CoinEffect>();
    flight->speedMove = 2;
    for (float x : {-1.0f, 1.0f}) {
      GameObject* coin = t.CreateObject("Coin", coins);
      coin->transform().Position({x, -6, 0});
      flight->coins.push_back(&coin->transform());
    }
    GameObject* counter = t.CreateObject("CoinCounter", root);
    counter->transform().Position({1040, 1880, 0});  // screen pixels
    flight->endCoinPos = &counter->transform();
    fx->coinGroup = coins;

    GameObject* pickerObject = t.CreateObject("Picker", root);
    pickerObject->AddComponent<TestPicker>();

    auto* mod = root->AddComponent<SCR_EraseModifier>();
    for (const auto& brush : brushes)
      mod->listBrushTexture.push_back(brush);
    mod->listEraser = {Load<Template>("eraser_marker.json"), Load<Template>("eraser_marker.json")};
    root->AddComponent<StepCounter>();

    GameObject* copy = world.engine.Instantiate(*root);
    screen = copy->GetComponent<TestGameScreen>();
    picker = copy->GetComponentInChildren<TestPicker>(true);
    effects = copy->GetComponentInChildren<SCR_Effects>(true);
    coinEffect = copy->GetComponentInChildren<SCR_CoinEffect>(true);
    modifier = copy->GetComponent<SCR_EraseModifier>();
    steps = copy->GetComponent<StepCounter>();
    WireScreen(*screen);
  }

 public:
  StepCounter* steps = nullptr;
};

}  // namespace level_test
