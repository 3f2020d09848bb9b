/*
 * Simulates particles on the CPU and draws them as one mesh of camera-facing quads. Play seeds the
 * generator and starts the cycle clock, Simulate ages and moves the live particles before it emits
 * new ones, and Draw rebuilds the mesh from whatever is alive. Emitting and playing are separate
 * states: a system that has stopped emitting keeps playing until its last particle dies. Random
 * values come from a single generator per system, so the order of draws is part of what a seed
 * reproduces.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_types.h"

namespace platform {

void RegisterParticleTypes(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem");
}

namespace {

constexpr float kGravity = 9.81f;

// A soft round dot, made once: what particles look like without a material of their own.
std::shared_ptr<Texture> DotTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map to -1..1 on both axes, so the distance from the middle is 1 at the
        // edge of the dot. Doubling the falloff keeps the inner half opaque: distance 0.75 gives
        // 0.25, then alpha 0.5.
        float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        t->SetPixel(x, y, Color{1, 1, 1, Mathf::Clamp01(a * 2.0f)});
      }
    return t;
  }();
  return dot;
}

// Shared by all systems, so each automatically seeded start gets a different seed.
uint32_t autoSeedCounter = 0x9E3779B9u;

}  // namespace

void ParticleRange::Visit(FieldVisitor& v) {
  v.Field("min", min);
  v.Field("max", max);
}
void ParticleColorRange::Visit(FieldVisitor& v) {
  v.Field("min", min);
  v.Field("max", max);
}
void ParticleBurst::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("count", count);
}
void ParticleColorKey::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("color", color);
}
void ParticleMainModule::Visit(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("gravityModifier", gravityModifier);
  v.Field("maxParticles", maxParticles);
  v.Field("simulationSpace", simulationSpace);
  v.Field("randomSeed", randomSeed);
  v.Field("useAutoRandomSeed", useAutoRandomSeed);
}
void ParticleEmissionModule::Visit(FieldVisitor& v) {
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
}
void ParticleShapeModule::Visit(FieldVisitor& v) {
  v.Field("radius", radius);
  v.Field("angle", angle);
}
void ParticleColorOverLifetime::Visit(FieldVisitor& v) {
  v.Field("enabled", enabled);
  v.Field("keys", keys);
}

Color ParticleColorOverLifetime::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const ParticleColorKey& a = keys[i - 1];
      const ParticleColorKey& b = keys[i];
      float span = b.time - a.time;
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

float ParticleSystem::Random01() {
  // xorshift32: small, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and always
  // below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Pick(const ParticleRange& range) {
  // Uses up one draw even when min equals max, so such a range does not shift the values picked
  // after it.
  return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::Reseed() {
  uint32_t seed = main_.useAutoRandomSeed ? (autoSeedCounter += 0x9E3779B9u)
                                          : static_cast<uint32_t>(main_.randomSeed);
  // Mix so that neighbouring seeds give unrelated sequences; xorshift needs a non-zero state.
  seed = (seed ^ 61u) ^ (seed >> 16);
  seed *= 9u;
  seed ^= seed >> 4;
  seed *= 0x27d4eb2du;
  seed ^= seed >> 15;
  // A zero state would stay zero through every shift and xor.
  rng_ = seed != 0 ? seed : 1u;
}

void ParticleSystem::Awake() {
  if (!main_.playOnAwake) return;
  // Play once every Awake of this creation has run, so a component that stops the
  // systems in its own Awake wins whichever of the two woke first.
  gameObject().GetEngine()->AfterCreation(*this, [this] {
    if (!playOrStopCalled_) Play();
  });
}

void ParticleSystem::Play() {
  playOrStopCalled_ = true;
  if (emitting_) return;
  // Only a full stop restarts the cycle. Playing again while old particles are still dying resumes
  // the clock, the emission carry and the random sequence where they were.
  if (!playing_) {
    Reseed();
    time_ = 0;
    emitCarry_ = 0;
  }
  // Code can set the maximum through Main() without the clamp in Visit, so a negative one is
  // caught before the cast to an unsigned size.
  particles_.reserve(static_cast<size_t>(std::max(0, main_.maxParticles)));
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  playOrStopCalled_ = true;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  // With particles left the system still counts as playing; Simulate ends that once the last one
  // dies.
  playing_ = !particles_.empty();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    EmitOne();
}

void ParticleSystem::EmitOne() {
  // A particle dropped here uses no random draws, so the maximum also affects the sequence that
  // later particles see.
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  Particle p;
  // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
  // radius, which encloses a quarter of the area.
  float r = shape_.radius * std::sqrt(Random01());
  float around = Random01() * 2.0f * Mathf::PI;
  p.position = {r * std::cos(around), r * std::sin(around), 0};
  // The draw maps to -1..1 times the angle, so with 25 degrees a draw of 0.5 heads straight up and
  // 0 turns by -25.
  float turn = (Random01() * 2.0f - 1.0f) * shape_.angle * Mathf::Deg2Rad;
  Vector3 direction{-std::sin(turn), std::cos(turn), 0};
  p.velocity = direction * Pick(main_.startSpeed);
  // The lower bound keeps the lifetime positive, because Draw divides the age by it.
  p.lifetime = std::max(1e-3f, Pick(main_.startLifetime));
  p.size = std::max(0.0f, Pick(main_.startSize));
  p.color = Color::Lerp(main_.startColor.min, main_.startColor.max, Random01());
  // World particles are converted once, at birth, and then ignore the object's movement; local
  // ones stay in object space until Draw.
  if (main_.simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.TransformPoint(p.position);
    p.velocity = t.TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Move and age what is out, then emit, so a new particle starts this frame at age 0.
  const Vector3 pull{0, -kGravity * main_.gravityModifier * seconds, 0};
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // Fills the gap with the last particle instead of shifting the rest. The index stays put
      // because the moved particle has not been aged yet. Particles therefore do not stay in birth
      // order.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes first, so the move below already includes this step's gravity.
    p.velocity += pull;
    p.position += p.velocity * seconds;
    ++i;
  }
  if (emitting_) {
    float remaining = seconds;
    const float duration = std::max(1e-3f, main_.duration);
    while (remaining > 0 && emitting_) {
      // Cuts the step at the end of the cycle, so a long frame can cross several cycles. With
      // duration 5 and the clock at 4.9, 0.3 seconds become 0.1 in this cycle and 0.2 in the next
      // when looping.
      const float step = std::min(remaining, duration - time_);
      const float from = time_, to = time_ + step;
      for (const ParticleBurst& b : emission_.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
      // The fraction of a particle carries over to later steps: 10 per second over 0.25 seconds
      // makes 2.5, so 2 are emitted and 0.5 waits.
      emitCarry_ += std::max(0.0f, emission_.rateOverTime) * step;
      const int whole = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(whole);
      Emit(whole);
      time_ = to;
      remaining -= step;
      if (time_ >= duration) {
        if (main_.looping) {
          time_ = 0;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

std::shared_ptr<Material> ParticleSystem::SharedMaterial() const {
  if (material_) return material_;
  // Built on first use and kept, so clearing the assigned material later returns to the same
  // default.
  if (!defaultMaterial_) {
    defaultMaterial_ = std::make_shared<Material>(ShaderNames::Sprite);
    defaultMaterial_->MainTexture(DotTexture());
  }
  return defaultMaterial_;
}

Bounds ParticleSystem::WorldBounds() const {
  const bool local = main_.simulationSpace == ParticleSimulationSpace::Local;
  const Transform& t = transform();
  if (particles_.empty()) return Renderer::WorldBounds();
  // Local positions need the object's transform; world ones were transformed when emitted.
  auto world = [&](Vector3 p) { return local ? t.TransformPoint(p) : p; };
  Bounds b(world(particles_.front().position), Vector3::Zero());
  for (const Particle& p : particles_)
    b.Encapsulate(world(p.position));
  return b;
}

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  const Matrix4x4 model = main_.simulationSpace == ParticleSimulationSpace::Local
                              ? transform().LocalToWorldMatrix()
                              : Matrix4x4::Identity();
  const Vector3 right = context.CameraRight(), up = context.CameraUp();
  // The buffers are members so that their storage can be reused from frame to frame.
  vertices_.clear();
  uvs_.clear();
  colors_.clear();
  triangles_.clear();
  for (const Particle& p : particles_) {
    // Only the centre goes through the object's matrix. The corners are added along the camera's
    // axes in world space, so the object's rotation and scale do not tilt or resize the quads, and
    // the finished mesh is drawn with an identity matrix.
    const Vector3 centre = model.MultiplyPoint3x4(p.position);
    const float h = p.size * 0.5f;
    const Vector3 dx = right * h, dy = up * h;
    Color c = p.color;
    if (colorOverLifetime_.enabled) c = c * colorOverLifetime_.Evaluate(p.age / p.lifetime);
    // Offsets the shared index pattern to this particle's four corners: the second quad starts at
    // 4 and gets 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(centre - dx - dy);
    vertices_.push_back(centre - dx + dy);
    vertices_.push_back(centre + dx + dy);
    vertices_.push_back(centre + dx - dy);
    for (Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
      uvs_.push_back(uv);
    for (int k = 0; k < 4; ++k)
      colors_.push_back(c);
    for (int k : {0, 1, 2, 0, 2, 3})
      triangles_.push_back(base + k);
  }
  mesh_.Clear();
  mesh_.Vertices(vertices_);
  mesh_.Uv(uvs_);
  mesh_.Colors(colors_);
  mesh_.Triangles(triangles_);
  context.DrawMesh(mesh_, Matrix4x4::Identity(), *SharedMaterial());
}

void ParticleSystem::Visit(FieldVisitor& v) {
  Renderer::Visit(v);
  v.Field("main", main_);
  v.Field("emission", emission_);
  v.Field("shape", shape_);
  v.Field("colorOverLifetime", colorOverLifetime_);
  v.Field("material", material_);
  // Evaluate needs the keys sorted, so the order is restored whenever a visitor may have written
  // them.
  if (v.Writes()) {
    main_.maxParticles = std::max(0, main_.maxParticles);
    std::sort(colorOverLifetime_.keys.begin(), colorOverLifetime_.keys.end(),
              [](const ParticleColorKey& a, const ParticleColorKey& b) { return a.time < b.time; });
  }
}

}  // namespace platform
