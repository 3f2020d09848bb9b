/*
 * Checks how particles are emitted, moved, aged, coloured, drawn and cloned, and when a system
 * counts as playing. Many tests drive a system by hand: they change its settings, call Play or
 * Emit, then Simulate with chosen time steps, so the expected counts follow from simple
 * arithmetic. Others go through the engine, where object creation decides whether a system plays
 * and frame steps update and draw it. The component types go into one global registry shared by
 * the tests, but each test builds its own world, so no particles carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/fx/particle_types.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "support/test_world.h"

namespace {

using namespace platform;

// A system that emits nothing by itself unless a test asks: no rate, no bursts, long lives.
struct ParticleWorld {
  // The particle types are registered before the component is added. AddComponent runs Awake at
  // once, so clearing playOnAwake afterwards comes too late for this object, and the final Stop is
  // what leaves it stopped and empty.
  ParticleWorld() {
    RegisterParticleTypes(ComponentRegistry::Global());
    GameObject* o = world.engine.CreateObject("fx");
    system = o->AddComponent<ParticleSystem>();
    system->Main().playOnAwake = false;
    system->Main().startLifetime = {10, 10};
    system->Main().startSpeed = {1, 3};
    system->Emission().rateOverTime = 0;
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);  // Awake already played it
  }
  rubout_test::TestWorld world;
  // Not owned: it points at a component living in `world`, so it is valid only as long as this
  // struct is.
  ParticleSystem* system = nullptr;
};

// Copies the velocities out, so the result outlives the system and a later Clear. Comparing two
// results also compares the order of the particles.
std::vector<Vector3> Velocities(const ParticleSystem& s) {
  std::vector<Vector3> out;
  for (const Particle& p : s.Particles())
    out.push_back(p.velocity);
  return out;
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  // Each run has a world of its own, so equal results can come only from the seed. The speed range
  // of 1 to 3 and the wide angle give the random numbers something to vary; with fixed values,
  // seeds 7 and 8 could look alike.
  auto run = [](int seed) {
    ParticleWorld w;
    w.system->Main().randomSeed = seed;
    w.system->Shape().angle = 40;
    w.system->Play();
    w.system->Emit(20);
    return Velocities(*w.system);
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, ReplayAfterStopRepeatsTheSequence) {
  ParticleWorld w;
  w.system->Play();
  w.system->Emit(5);
  auto first = Velocities(*w.system);
  // Clearing matters here: particles left from the first run would be listed along with the five
  // new ones, and the comparison would fail.
  w.system->Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(w.system->IsStopped());
  w.system->Play();
  w.system->Emit(5);
  EXPECT_EQ(Velocities(*w.system), first);
}

TEST(ParticleSystemTest, BurstsFireOncePerCycleAndLoopingRepeatsThem) {
  ParticleWorld w;
  w.system->Main().duration = 1;
  w.system->Emission().bursts = {{0.0f, 5}, {0.5f, 3}};
  w.system->Play();
  // The clock reads 0.25, 0.75 and 1.25 s after the three calls: 5 from the burst at 0, then 3
  // from the one at 0.5, then 5 again at 1.0. The second cycle's 0.5 burst, due at 1.5 s, is not
  // reached. Lives of 10 s keep the count cumulative.
  w.system->Simulate(0.25f);
  EXPECT_EQ(w.system->ParticleCount(), 5);
  w.system->Simulate(0.5f);
  EXPECT_EQ(w.system->ParticleCount(), 8);
  w.system->Simulate(0.5f);  // crosses into the second cycle, past its time-0 burst
  EXPECT_EQ(w.system->ParticleCount(), 13);
}

TEST(ParticleSystemTest, ANonLoopingSystemStopsEmittingAfterItsDurationAndEndsWhenEmpty) {
  ParticleWorld w;
  w.system->Main().looping = false;
  w.system->Main().duration = 1;
  w.system->Main().startLifetime = {0.5f, 0.5f};
  w.system->Emission().rateOverTime = 10;
  w.system->Play();
  // Ten steps of 0.1 s use up the duration of 1 s. Particles born in the last half second are
  // still alive then, about 5 at 10 a second, and the 0.6 s step below outlasts their 0.5 s lives.
  for (int i = 0; i < 10; ++i)
    w.system->Simulate(0.1f);
  EXPECT_FALSE(w.system->IsEmitting());
  EXPECT_TRUE(w.system->IsPlaying());  // its last particles are still out
  int left = w.system->ParticleCount();
  EXPECT_GT(left, 0);
  w.system->Simulate(0.6f);
  EXPECT_EQ(w.system->ParticleCount(), 0);
  EXPECT_FALSE(w.system->IsPlaying());
}

TEST(ParticleSystemTest, ContinuousEmissionFollowsTheRateAcrossUnevenFrames) {
  ParticleWorld w;
  w.system->Emission().rateOverTime = 10;
  w.system->Play();
  // Fractions of a particle must carry over between frames. Rounding down in each frame would give
  // 0 + 1 + 0 + 2 + 5 = 8, outside the tolerance of 1.
  for (float dt : {0.03f, 0.17f, 0.05f, 0.25f, 0.5f})
    w.system->Simulate(dt);  // 1 s in all
  EXPECT_NEAR(w.system->ParticleCount(), 10, 1);
}

TEST(ParticleSystemTest, ParticlesMoveUnderGravityAndDieAtTheEndOfTheirLife) {
  ParticleWorld w;
  w.system->Main().startSpeed = {2, 2};
  w.system->Main().startLifetime = {1, 1};
  w.system->Main().gravityModifier = 1;
  w.system->Shape().angle = 0;
  // Emit and Simulate work without Play: a stopped system still moves and ages the particles it
  // was given.
  w.system->Emit(1);
  w.system->Simulate(0.5f);
  ASSERT_EQ(w.system->ParticleCount(), 1);
  // This reference is used only before the next Simulate, which removes the particle. The expected
  // velocity is 2 - 4.905 = -2.905, already falling; angle 0 keeps x at 0.
  const Particle& p = w.system->Particles()[0];
  EXPECT_NEAR(p.velocity.y, 2 - 9.81f * 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.x, 0, 1e-5f);
  // The age now equals the lifetime of 1 s exactly, and that already counts as dead.
  w.system->Simulate(0.5f);
  EXPECT_EQ(w.system->ParticleCount(), 0);
}

TEST(ParticleSystemTest, StopKeepsOrClearsParticlesAndClearKeepsPlaying) {
  ParticleWorld w;
  w.system->Play();
  w.system->Emit(4);
  w.system->Stop();
  EXPECT_FALSE(w.system->IsEmitting());
  EXPECT_EQ(w.system->ParticleCount(), 4);
  // A system that no longer emits stays alive while it has particles; once they are cleared, it is
  // not.
  EXPECT_TRUE(w.system->IsAlive());
  w.system->Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(w.system->ParticleCount(), 0);
  EXPECT_FALSE(w.system->IsAlive());

  w.system->Play();
  w.system->Emit(3);
  w.system->Clear();
  EXPECT_EQ(w.system->ParticleCount(), 0);
  EXPECT_TRUE(w.system->IsEmitting());
}

TEST(ParticleSystemTest, EmissionStopsAtTheMaximumCount) {
  ParticleWorld w;
  w.system->Main().maxParticles = 6;
  // The limit binds a direct Emit too: ten are asked for and six exist afterwards.
  w.system->Emit(10);
  EXPECT_EQ(w.system->ParticleCount(), 6);
}

TEST(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndUpdateUsesFrameTime) {
  rubout_test::TestWorld world;
  // Built without ParticleWorld, whose constructor would stop the system.
  auto* s = world.engine.CreateObject("fx")->AddComponent<ParticleSystem>();
  EXPECT_TRUE(s->IsPlaying());
  s->Emission().rateOverTime = 60;
  world.Step(30);  // half a second at 60 frames a second
  EXPECT_NEAR(s->ParticleCount(), 30, 1);
}

// Stops every particle system at creation, as the level effects do.
struct StopsEverySystem : Behaviour {
  void Awake() override {
    for (ParticleSystem* s : FindObjectsOfType<ParticleSystem>())
      s->Stop(ParticleStopBehavior::StopEmittingAndClear);
  }
};

// A system set to play on awake must not settle that in its own Awake, since another object's
// Awake in the same creation may still stop it. A Stop that arrives before the system has woken
// must hold as well, which is the stopper-first case.
TEST(ParticleSystemTest, PlayOnAwakeWaitsForEveryAwakeOfItsCreation) {
  RegisterParticleTypes(ComponentRegistry::Global());
  ComponentRegistry::Global().Register<StopsEverySystem>("StopsEverySystem");
  struct Case {
    const char* name;
    bool withStopper;
    bool stopperFirst;
    bool bySceneLoad;
    bool playing;
  } cases[] = {
      {"no stopper", false, false, false, true},
      {"stopper woken before the system", true, true, false, false},
      {"stopper woken after the system", true, false, false, false},
      {"scene load, stopper after the system", true, false, true, false},
      {"scene load, no stopper", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rubout_test::TestWorld world;
    auto t = std::make_shared<Template>();
    GameObject* root = t->CreateObject("effects");
    // Children wake in the order they are added to the template, so calling this before or after
    // adding "sparks" picks which of the two wakes first.
    auto addStopper = [&] {
      if (c.withStopper) t->CreateObject("stopper", root)->AddComponent<StopsEverySystem>();
    };
    if (c.stopperFirst) addStopper();
    t->CreateObject("sparks", root)->AddComponent<ParticleSystem>();
    if (!c.stopperFirst) addStopper();

    GameObject* copy = nullptr;
    if (c.bySceneLoad) {
      // The loader captures the shared pointer by value, so the template lives as long as the
      // registered scene does.
      world.engine.RegisterScene("effects", [t](Engine& e, std::string&) {
        e.InstantiateScene(*t);
        return true;
      });
      ASSERT_TRUE(world.engine.LoadSceneNow("effects"));
      copy = world.engine.Find("effects");
    } else {
      copy = world.engine.Instantiate(*t);
    }
    ASSERT_NE(copy, nullptr);
    auto* system = copy->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->IsPlaying(), c.playing) << "decided when the creation returns";
    // A few more frames show that no delayed play starts a stopped system later.
    world.Step(3);
    EXPECT_EQ(system->IsPlaying(), c.playing);
  }
}

// The stopper is a separate root here, not a sibling under one parent, so waiting for the Awakes
// of a single root's tree would not be enough.
TEST(ParticleSystemTest, SceneDataInstantiatedInAFrameWaitsForEveryRoot) {
  RegisterParticleTypes(ComponentRegistry::Global());
  ComponentRegistry::Global().Register<StopsEverySystem>("StopsEverySystem");
  rubout_test::TestWorld world;
  Template data;
  data.CreateObject("sparks")->AddComponent<ParticleSystem>();
  data.CreateObject("stopper")->AddComponent<StopsEverySystem>();  // a later root
  world.engine.InstantiateScene(data);
  auto* system = world.engine.FindObjectOfType<ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->IsPlaying());
}

TEST(ParticleSystemTest, ColourOverLifeIsInterpolatedBetweenKeys) {
  ParticleColorOverLifetime c;
  c.keys = {{0, Color::Red()}, {0.5f, Color::Green()}, {1, Color{0, 0, 1, 0}}};
  EXPECT_EQ(c.Evaluate(0), Color::Red());
  // 0.25 lies halfway between the keys at 0 and 0.5, so red and green mix equally. 0.75 is halfway
  // to the last key, and alpha is blended like the other channels, from 1 to 0. Times past the
  // last key keep its colour.
  EXPECT_EQ(c.Evaluate(0.25f), (Color{0.5f, 0.5f, 0, 1}));
  EXPECT_EQ(c.Evaluate(0.75f), (Color{0, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(c.Evaluate(2), (Color{0, 0, 1, 0}));
}

// A 40x40 frame drawn by the frame renderer through a camera over black, and a stopped system
// at its centre whose particles stand still, cover the middle and live 1 s.
struct DrawnSystem {
  // `world` is declared before `renderer`, so it is complete when AddRenderer uses it; swapping
  // the members would break this. AddRenderer also registers the render types before the camera is
  // added below.
  DrawnSystem() : world(Options()), renderer(AddRenderer(world)) {
    GameObject* cam = world.engine.CreateObject("cam");
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Half the view height, so 4 units span 40 pixels, 10 pixels a unit. A particle of size 2
    // covers about pixels 10 to 30: (20, 20) is inside it and (2, 2) is background.
    camera->orthographicSize = 2;
    camera->backgroundColor = Color::Black();
    system = world.engine.CreateObject("fx")->AddComponent<ParticleSystem>();
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);  // Awake played it
    system->Main().startSpeed = {0, 0};
    system->Main().startSize = {2, 2};
    system->Main().startLifetime = {1, 1};
  }
  static Engine::Options Options() {
    Engine::Options options;
    options.screenWidth = 40;
    options.screenHeight = 40;
    return options;
  }
  // The engine takes ownership of the renderer, and the returned reference is good only while
  // `world` lives.
  static FrameRenderer& AddRenderer(rubout_test::TestWorld& world) {
    RegisterRenderTypes(ComponentRegistry::Global());
    return world.engine.AddSystem(std::make_unique<FrameRenderer>(world.engine));
  }
  rubout_test::TestWorld world;
  FrameRenderer& renderer;
  ParticleSystem* system = nullptr;
};

TEST(ParticleSystemTest, DrawnByTheFrameRendererWithStartAndLifeColour) {
  DrawnSystem drawn;
  rubout_test::TestWorld& world = drawn.world;
  FrameRenderer& renderer = drawn.renderer;
  ParticleSystem* s = drawn.system;
  s->Main().startColor = {Color::Red(), Color::Red()};
  s->ColorOverLifetime().enabled = true;
  s->ColorOverLifetime().keys = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  auto square = std::make_shared<Material>(ShaderNames::Sprite);  // untextured: a flat quad
  s->SharedMaterial(square);
  s->Emit(1);
  // The life colour multiplies the start colour: red times white at alpha 0.5 over black gives 255
  // * 0.5, about 128, and green stays 0.
  world.engine.Step(0.5f);  // half its life: half alpha
  Color32 p = renderer.BackBuffer()->GetPixel32(20, 20);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(renderer.BackBuffer()->GetPixel32(2, 2), (Color32{0, 0, 0, 255}));
}

// A system with no particles (a level's confetti waiting for the win) leaves the frame still;
// once it emits, every frame draws until the frame after its last particle died.
TEST(ParticleSystemTest, AnEmptySystemLeavesTheFrameIdleAndParticlesDrawUntilTheyDie) {
  DrawnSystem drawn;
  rubout_test::TestWorld& world = drawn.world;
  FrameRenderer& renderer = drawn.renderer;
  ParticleSystem* s = drawn.system;
  s->SharedMaterial(std::make_shared<Material>(ShaderNames::Sprite));
  std::vector<bool> idle;
  std::vector<bool> lit;
  for (int f = 0; f < 10; ++f) {
    if (f == 3) s->Emit(1);
    // Emitting before the step means the particle is aged by 0.3 s when first drawn. It is seen at
    // 0.3, 0.6 and 0.9 s, and at 1.2 s it is past its life.
    world.engine.Step(0.3f);
    idle.push_back(renderer.LastFrameIdle());
    lit.push_back(renderer.BackBuffer()->GetPixel32(20, 20) != Color32{0, 0, 0, 255});
  }
  // Emitted in frame 3, it lives 1 s: frames 3 to 5, gone in 6 (drawn without it), idle from 7.
  EXPECT_EQ(idle,
            (std::vector<bool>{false, true, true, false, false, false, false, true, true, true}));
  // Frame 6 is dark yet not idle: it has to be redrawn to wipe the dead particle from the picture.
  // Frame 0 is likewise drawn although nothing is in it.
  EXPECT_EQ(lit,
            (std::vector<bool>{false, false, false, true, true, true, false, false, false, false}));
}

TEST(ParticleSystemTest, DescribedInSceneDataAndCloned) {
  rubout_test::TestWorld world;
  RegisterParticleTypes(ComponentRegistry::Global());
  auto* s = world.engine.CreateObject("fx")->AddComponent<ParticleSystem>();
  s->Main().randomSeed = 42;
  s->Emission().bursts = {{0.2f, 7}};
  // The later key is given first, so a copy that merely kept the order would have red at index 0.
  s->ColorOverLifetime().keys = {{1, Color::Red()}, {0, Color::Green()}};
  GameObject* copy = world.engine.Instantiate(s->gameObject());
  auto* c = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(c->Main().randomSeed, 42);
  ASSERT_EQ(c->Emission().bursts.size(), 1u);
  EXPECT_EQ(c->Emission().bursts[0].count, 7);
  ASSERT_EQ(c->ColorOverLifetime().keys.size(), 2u);
  EXPECT_EQ(c->ColorOverLifetime().keys[0].color, Color::Green());  // sorted by time on load
}

}  // namespace
