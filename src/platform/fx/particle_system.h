#pragma once
// Particle systems: emit, move and fade camera-facing quads, drawn by the frame renderer.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"

namespace platform {

/// A value picked uniformly between min and max for each particle.
struct ParticleRange {
  float min = 1;
  float max = 1;
  void Visit(FieldVisitor& v);
};

/// A colour picked between min and max (one blend factor for all channels) for each particle.
struct ParticleColorRange {
  Color min = Color::White();
  Color max = Color::White();
  void Visit(FieldVisitor& v);
};

/// count particles emitted at once when the cycle's clock passes time.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  void Visit(FieldVisitor& v);
};

/// A colour at a share of a particle's life (0 birth, 1 death).
struct ParticleColorKey {
  float time = 0;
  Color color = Color::White();
  void Visit(FieldVisitor& v);
};

/// Where particles live once emitted.
enum class ParticleSimulationSpace {
  Local = 0,  ///< they move with the object
  World = 1,  ///< they stay where they were emitted
};

/// What Stop() does with particles already out.
enum class ParticleStopBehavior {
  StopEmitting = 0,          ///< they live out their lives
  StopEmittingAndClear = 1,  ///< they vanish at once
};

/// The system's timing and the particles' start values.
struct ParticleMainModule {
  float duration = 5;  ///< length of one emission cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{5, 5};  ///< seconds
  ParticleRange startSpeed{5, 5};     ///< units per second
  ParticleRange startSize{1, 1};      ///< quad side, units
  ParticleColorRange startColor;
  float gravityModifier = 0;  ///< multiples of 9.81 units/s² pulling towards −y
  int maxParticles = 1000;    ///< emission beyond this many live particles is dropped
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int randomSeed = 0;  ///< seed of every play when useAutoRandomSeed is off
  bool useAutoRandomSeed = false;
  void Visit(FieldVisitor& v);
};

/// How many particles are emitted.
struct ParticleEmissionModule {
  float rateOverTime = 10;  ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  void Visit(FieldVisitor& v);
};

/// Where and in which direction particles start: within radius of the origin in the object's
/// x-y plane, heading up (+y) turned by up to angle degrees either way.
struct ParticleShapeModule {
  float radius = 0;
  float angle = 25;
  void Visit(FieldVisitor& v);
};

/// A colour multiplied over each particle's life, linear between the keys (sorted by time).
struct ParticleColorOverLifetime {
  bool enabled = false;
  std::vector<ParticleColorKey> keys;
  /// The colour at life share t (white without keys).
  Color Evaluate(float t) const;
  void Visit(FieldVisitor& v);
};

/// One live particle.
struct Particle {
  Vector3 position;  ///< in the simulation space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::White();  ///< start colour
};

/// A particle system: Play starts emission cycles; particles move each frame under gravity and
/// die at the end of their lifetime. The same seed gives the same particles.
class ParticleSystem : public Renderer {
 public:
  /// Timing and start values.
  ParticleMainModule& Main() { return main_; }
  /// Timing and start values (read only).
  const ParticleMainModule& Main() const { return main_; }
  /// Emission rate and bursts.
  ParticleEmissionModule& Emission() { return emission_; }
  /// Emission rate and bursts (read only).
  const ParticleEmissionModule& Emission() const { return emission_; }
  /// Start area and direction.
  ParticleShapeModule& Shape() { return shape_; }
  /// Start area and direction (read only).
  const ParticleShapeModule& Shape() const { return shape_; }
  /// Colour over life.
  ParticleColorOverLifetime& ColorOverLifetime() { return colorOverLifetime_; }
  /// Colour over life (read only).
  const ParticleColorOverLifetime& ColorOverLifetime() const { return colorOverLifetime_; }

  /// Starts emitting (from the start of a cycle, reseeded, when stopped; no change while
  /// already playing). With playOnAwake the system plays by itself once every creation
  /// callback of its Instantiate or scene load has run, unless Play or Stop was called by then.
  void Play();
  /// Stops emitting; particles already out live on unless the behaviour clears them.
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every particle (emission goes on if playing).
  void Clear();
  /// Emits count particles now, playing or not (up to the maximum).
  void Emit(int count);
  /// Advances the system by seconds (Update does this with the frame's scaled time).
  void Simulate(float seconds);

  /// Playing: emitting, or stopped by the end of a cycle with particles still alive.
  bool IsPlaying() const { return playing_; }
  /// Whether new particles are being emitted.
  bool IsEmitting() const { return emitting_; }
  /// Whether the system is stopped and has no particles.
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  /// Playing or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle.
  float Time() const { return time_; }
  /// Number of live particles.
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// The live particles.
  std::span<const Particle> Particles() const { return particles_; }

  /// The material drawn with (the system's own soft-dot sprite material when none is set).
  std::shared_ptr<Material> SharedMaterial() const override;
  /// Sets the material (null returns to the default one).
  void SharedMaterial(AssetHandle<Material> material) { material_ = std::move(material); }
  /// The box around the live particles in world space.
  Bounds WorldBounds() const override;

  void Awake() override;
  void Update() override;
  void Draw(RenderContext& context) override;
  bool DrawsNothing() const override { return particles_.empty(); }
  void Visit(FieldVisitor& v) override;

 private:
  float Random01();
  float Pick(const ParticleRange& range);
  void EmitOne();
  void Reseed();

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleShapeModule shape_;
  ParticleColorOverLifetime colorOverLifetime_;
  AssetHandle<Material> material_;
  mutable std::shared_ptr<Material> defaultMaterial_;

  std::vector<Particle> particles_;
  bool playOrStopCalled_ = false;  // by then playOnAwake leaves the system as it is
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 1;
  Mesh mesh_;
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
};

}  // namespace platform
