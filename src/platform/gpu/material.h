#pragma once
// Materials: a shader plus values for its properties.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gpu/shader.h"
#include "platform/gpu/texture.h"

namespace platform {

/// Appends the bits of n floats to words, two a word (what AppendState and the frame's
/// still-layer words compare).
void AppendFloatBits(std::vector<uint64_t>& words, const float* f, size_t n);

/// How many leading draw records of this frame are word for word last frame's. A frame's
/// records are runs of `words`, record i ending at `ends[i]`; the first starts at `firstBegin`
/// in both frames (after frame-wide words the caller compared itself, or 0).
size_t LeadingRecordsUnchanged(const std::vector<uint64_t>& words, const std::vector<size_t>& ends,
                               const std::vector<uint64_t>& lastWords,
                               const std::vector<size_t>& lastEnds, size_t firstBegin);

/// A shader with property values set and read by name. Values of the shader's declared
/// properties start at their defaults; values set under other names are kept but the shader
/// never reads them (and HasProperty says false for them).
class Material {
 public:
  /// A material of the given shader (null gives a material that draws nothing).
  explicit Material(std::shared_ptr<const Shader> shader);
  /// A material of the registered shader shaderName (see Shader::Find).
  explicit Material(std::string_view shaderName);

  /// The shader.
  const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
  /// Whether the shader declares a property of this name.
  bool HasProperty(std::string_view name) const;

  /// Texture property, or null.
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  /// Sets a texture property (render targets are textures too).
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  /// Int property (a float property reads truncated), or 0.
  int GetInt(std::string_view name) const;
  /// Sets an int property.
  void SetInt(std::string_view name, int value);
  /// Float property (an int property reads converted), or 0.
  float GetFloat(std::string_view name) const;
  /// Sets a float property.
  void SetFloat(std::string_view name, float value);
  /// Colour property, or opaque white.
  Color GetColor(std::string_view name) const;
  /// Sets a colour property.
  void SetColor(std::string_view name, Color value);

  /// The main texture ("_MainTex").
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  /// Sets the main texture ("_MainTex").
  void MainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  /// The tint ("_Color").
  Color GetColor() const { return GetColor("_Color"); }

  /// Appends everything a draw with this material reads: the shader and every value, textures
  /// by id, version, filter and wrap (texels change through the setters or Touch()). Two draws
  /// whose words are equal draw alike.
  void AppendState(std::vector<uint64_t>& words) const;

  /// Value slots by declared index, for fragment functions (no name lookup). A texture without
  /// texels (a released target) reads as none, like an unbound sampler.
  const Texture* TextureAt(int index) const {
    const Texture* t = values_[index].texture.get();
    return t != nullptr && t->Readable() ? t : nullptr;
  }
  /// Int value of declared property index.
  int IntAt(int index) const { return values_[index].i; }
  /// Float value of declared property index.
  float FloatAt(int index) const { return values_[index].f; }
  /// Colour value of declared property index.
  Color ColorAt(int index) const { return values_[index].c; }

 private:
  struct Value {
    std::string name;
    PropertyType type = PropertyType::Float;
    std::shared_ptr<Texture> texture;
    int i = 0;
    float f = 0;
    Color c = Color::White();
  };
  Value* Find(std::string_view name);
  const Value* Find(std::string_view name) const;
  Value& FindOrAdd(std::string_view name, PropertyType type);

  std::shared_ptr<const Shader> shader_;
  std::vector<Value> values_;  // declared properties first, in order; then undeclared ones
};

}  // namespace platform
