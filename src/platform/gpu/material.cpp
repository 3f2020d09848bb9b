/*
 * Keeps a shader's property values in one list of slots and turns them into words that can be
 * compared between frames. The constructor fills the slots from the shader's declared defaults, in
 * declared order, and setters overwrite a slot by name or append one. Getters search by name and
 * fall back to a fixed value when nothing matches. AppendState writes the slots as 64-bit words,
 * and LeadingRecordsUnchanged compares runs of such words.
 */
#include "platform/gpu/material.h"

#include <algorithm>

#include "platform/engine/std_compat.h"

namespace platform {

// With a null shader the list starts empty, so getters return their fallbacks until a setter adds
// a slot. Slots are pushed in declared order because TextureAt, IntAt, FloatAt and ColorAt index
// them directly.
Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) return;
  for (const ShaderProperty& p : shader_->Properties()) {
    Value v;
    v.name = p.name;
    v.type = p.type;
    v.i = p.defaultInt;
    v.f = p.type == PropertyType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat;
    // Keeps both number fields in step: a float default of 2.7 also reads as int 2.
    if (p.type == PropertyType::Float) v.i = static_cast<int>(p.defaultFloat);
    v.c = p.defaultColor;
    values_.push_back(std::move(v));
  }
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

bool Material::HasProperty(std::string_view name) const {
  return shader_ && shader_->PropertyIndex(name) >= 0;
}

Material::Value* Material::Find(std::string_view name) {
  for (Value& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

const Material::Value* Material::Find(std::string_view name) const {
  for (const Value& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

// An existing slot keeps its first type, whichever setter finds it. New slots go at the end, so
// declared indices don't shift. The reference holds only until the next append, which may move the
// storage.
Material::Value& Material::FindOrAdd(std::string_view name, PropertyType type) {
  if (Value* v = Find(name)) return *v;
  Value v;
  v.name = std::string(name);
  v.type = type;
  values_.push_back(std::move(v));
  return values_.back();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  FindOrAdd(name, PropertyType::Texture).texture = std::move(texture);
}

int Material::GetInt(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->i : 0;
}

void Material::SetInt(std::string_view name, int value) {
  // Ints and floats are one number seen two ways, as on a GPU where both are floats.
  Value& v = FindOrAdd(name, PropertyType::Int);
  v.i = value;
  v.f = static_cast<float>(value);
}

float Material::GetFloat(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->f : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  Value& v = FindOrAdd(name, PropertyType::Float);
  v.f = value;
  v.i = static_cast<int>(value);
}

Color Material::GetColor(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->c : Color::White();
}

void Material::SetColor(std::string_view name, Color value) {
  FindOrAdd(name, PropertyType::Color).c = value;
}

// The even-indexed float takes the low half of a word and the next one the high half; an odd last
// float leaves the high half 0. Comparing bits makes 0.0 and -0.0 differ.
void AppendFloatBits(std::vector<uint64_t>& words, const float* f, size_t n) {
  for (size_t i = 0; i < n; i += 2)
    words.push_back(BitCast<uint32_t>(f[i]) |
                    (i + 1 < n ? uint64_t{BitCast<uint32_t>(f[i + 1])} << 32 : 0));
}

size_t LeadingRecordsUnchanged(const std::vector<uint64_t>& words, const std::vector<size_t>& ends,
                               const std::vector<uint64_t>& lastWords,
                               const std::vector<size_t>& lastEnds, size_t firstBegin) {
  size_t still = 0;
  while (still < ends.size() && still < lastEnds.size()) {
    const size_t begin = still == 0 ? firstBegin : ends[still - 1];
    const size_t lastBegin = still == 0 ? firstBegin : lastEnds[still - 1];
    // Lengths are compared first, since std::equal takes its length from this frame's record
    // alone. With firstBegin 2, ends {5, 9} and lastEnds {5, 8}, record 0 has 3 words in both, but
    // record 1 has 4 against 3, so at most 1 is returned.
    if (ends[still] - begin != lastEnds[still] - lastBegin ||
        !std::equal(words.begin() + static_cast<ptrdiff_t>(begin),
                    words.begin() + static_cast<ptrdiff_t>(ends[still]),
                    lastWords.begin() + static_cast<ptrdiff_t>(lastBegin)))
      break;
    ++still;
  }
  return still;
}

void Material::AppendState(std::vector<uint64_t>& words) const {
  words.push_back(reinterpret_cast<uintptr_t>(shader_.get()));
  for (const Value& v : values_) {
    const Texture* t = v.texture.get();
    // Type sits in the low bits, readability in bit 4, filter from bit 8 and wrap from bit 16.
    // Readability counts because TextureAt gives null for an unreadable texture.
    words.push_back(static_cast<uint64_t>(v.type) | (t != nullptr && t->Readable() ? 16u : 0u) |
                    (t != nullptr ? static_cast<uint64_t>(t->Filter()) << 8 |
                                        static_cast<uint64_t>(t->Wrap()) << 16
                                  : 0));
    words.push_back(t != nullptr ? t->Id() : 0);
    words.push_back(t != nullptr ? t->Version() : 0);
    // Going through uint32_t stops sign extension, so -1 fills only the low 32 bits.
    words.push_back(static_cast<uint64_t>(static_cast<uint32_t>(v.i)));
    const float f[] = {v.f, v.c.r, v.c.g, v.c.b, v.c.a};
    // Five floats make three words, so each slot adds seven.
    AppendFloatBits(words, f, 5);
  }
}

}  // namespace platform
