/*
 * Makes the rendering components creatable by name and turns picture, material and mesh files into
 * assets. Each loader reads its file, checks it and returns either an asset or a null one with a
 * message; a material loads its textures back through the same database. Shaders are looked up by
 * name while a material loads, so RegisterRenderTypes has to run before any material naming one of
 * the frame renderer's shaders is loaded.
 */
#include "platform/render/render_types.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/json_text.h"
#include "platform/engine/scene_data.h"
#include "platform/gpu/shader.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_shaders.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/view_cover.h"

namespace platform {

void RegisterRenderTypes(ComponentRegistry& registry) {
  RegisterRenderShaders();
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<ViewCover>("ViewCover");
  registry.Register<SpriteMask>("SpriteMask");
  registry.Register<MeshFilter>("MeshFilter");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<LineRenderer>("LineRenderer");
}

namespace {

// A content picture: a PNG stating its density. The art pipeline writes one into every picture;
// without it the picture's size in the world would be a guess (a picture rendered at twice the
// reference would show twice as large), so one without is refused, naming the file.
AssetLoadResult LoadPicture(const std::string& fullPath, std::shared_ptr<Texture>& texture) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return {nullptr, "cannot open the picture '" + fullPath + "'"};
  // The header and the chunks before the picture data are enough to find the density.
  std::vector<unsigned char> head(4096);
  // A file shorter than the buffer makes this read fail, but gcount still tells how many bytes
  // arrived. Cutting head to that count keeps the zero padding out of the density search: a
  // 100-byte file leaves 100 bytes.
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const Texture::StatedDensity density = Texture::ReadStatedDensity(head.data(), head.size());
  if (density.state == Texture::StatedDensity::State::Bad)
    return {nullptr, "'" + fullPath + "': the picture's density '" + density.text +
                         "' is not a number above 0 and at most " +
                         std::to_string(static_cast<int>(Texture::kMaxDensity))};
  // Decoding comes before the check for an absent density, so a file that is no picture at all is
  // reported as unreadable and not as lacking a density.
  texture = Texture::LoadFromFile(fullPath);
  if (!texture) return {nullptr, "'" + fullPath + "' is not a readable picture"};
  if (density.state == Texture::StatedDensity::State::Absent) {
    // Callers judge success by the texture, not by the message, so it must be null again before
    // this error is returned.
    texture.reset();
    return {nullptr, "'" + fullPath +
                         "': the picture states no density (a tEXt chunk 'Density', written by "
                         "scripts/render-svg)"};
  }
  return {};
}

// Reads a colour from an array of 3 or 4 numbers, taken as they are without clamping, or from a
// hex string scaled to 0..1. Alpha is 1 when left out. On false, out is untouched, because it is
// assigned only after every channel has been read.
bool ParseColor(const nlohmann::json& j, Color& out) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Takes two digits per channel: "#FF8000" has size 7, so i runs over 0, 1 and 2 and gives 255,
    // 128 and 0, while the preset 255 stays as alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const std::string pair = s.substr(1 + i * 2, 2);
      // stoul would accept a sign or a space and throw on other letters, so both characters must
      // be hex digits before it is called.
      if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
      v[i] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
  }
  return false;
}

// Builds the material property by property and returns it only when all have passed; the first
// fault drops the partly filled one. Properties the file leaves out are not set here.
AssetLoadResult LoadMaterial(AssetDatabase& assets, const std::string& fullPath) {
  std::ifstream in(fullPath);
  if (!in) return {nullptr, "cannot open the material '" + fullPath + "'"};
  std::stringstream text;
  text << in.rdbuf();
  const std::string where = "material '" + fullPath + "'";
  nlohmann::json data;
  if (std::string fault; !ParseJsonText(text.str(), data, fault))
    return {nullptr, where + ": malformed JSON: " + fault};
  if (!data.is_object()) return {nullptr, where + ": not a JSON object"};
  if (!data.contains("shader") || !data["shader"].is_string())
    return {nullptr, where + ": \"shader\" must name a shader"};
  // Unknown keys are refused so that a misspelt "properties" is an error instead of a material
  // that silently lacks its values.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "shader" && it.key() != "properties")
      return {nullptr, where + ": unknown field \"" + it.key() + "\""};
  auto shader = Shader::Find(data["shader"].get<std::string>());
  if (!shader)
    return {nullptr, where + ": unknown shader \"" + data["shader"].get<std::string>() + "\""};
  auto material = std::make_shared<Material>(shader);
  if (data.contains("properties")) {
    const nlohmann::json& props = data["properties"];
    if (!props.is_object()) return {nullptr, where + ": \"properties\" must be an object"};
    for (auto it = props.begin(); it != props.end(); ++it) {
      const std::string& name = it.key();
      const nlohmann::json& value = it.value();
      const std::string field = where + ", property \"" + name + "\"";
      const int index = shader->PropertyIndex(name);
      if (index < 0) return {nullptr, field + ": the shader has no such property"};
      // The type declared by the shader decides which JSON form is accepted. A Float takes 1 as
      // well as 1.0, but an Int refuses 1.0.
      switch (shader->Properties()[static_cast<size_t>(index)].type) {
        case PropertyType::Texture: {
          if (!value.is_string()) return {nullptr, field + ": expected a picture path"};
          std::string error;
          // The picture loader runs inside this call. Its message is put behind the material's
          // path and property name, so the error shows both where the picture was asked for and
          // what was wrong with it.
          auto texture = assets.Load<TextureAsset>(value.get<std::string>(), &error);
          if (!texture) return {nullptr, field + ": " + error};
          material->SetTexture(name, texture->Value());
          break;
        }
        case PropertyType::Int:
          if (!value.is_number_integer()) return {nullptr, field + ": expected an integer"};
          material->SetInt(name, value.get<int>());
          break;
        case PropertyType::Float:
          if (!value.is_number()) return {nullptr, field + ": expected a number"};
          material->SetFloat(name, value.get<float>());
          break;
        case PropertyType::Color: {
          Color c;
          if (!ParseColor(value, c))
            return {nullptr, field + ": expected [r, g, b(, a)] or \"#RRGGBB(AA)\""};
          material->SetColor(name, c);
          break;
        }
      }
    }
  }
  return {std::make_shared<MaterialAsset>(material), ""};
}

// A mesh file: { "vertices": [[x, y, z], …], "uv": [[u, v], …], "colors": [[r, g, b, a], …],
// "triangles": [i, j, k, …] }; uv and colors are optional, one per vertex when given.
struct MeshData {
  // Lists missing from the file are judged by CheckMesh, where empty uv or colors mean that none
  // were given.
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  void Visit(FieldVisitor& v) {
    v.Field("vertices", vertices);
    v.Field("uv", uv);
    v.Field("colors", colors);
    v.Field("triangles", triangles);
  }
};

// Returns the first fault found, or an empty string when the mesh can be built. An empty triangle
// list passes, since 0 is a multiple of 3.
std::string CheckMesh(const MeshData& data) {
  if (data.vertices.empty()) return "field 'vertices': a mesh needs vertices";
  if (!data.uv.empty() && data.uv.size() != data.vertices.size())
    return "field 'uv': " + std::to_string(data.uv.size()) + " coordinates for " +
           std::to_string(data.vertices.size()) + " vertices";
  if (!data.colors.empty() && data.colors.size() != data.vertices.size())
    return "field 'colors': " + std::to_string(data.colors.size()) + " colours for " +
           std::to_string(data.vertices.size()) + " vertices";
  if (data.triangles.size() % 3 != 0) return "field 'triangles': the count is not a multiple of 3";
  // Valid indices run from 0 to the vertex count minus 1: with 4 vertices, 3 passes and 4 is
  // refused. The negative test comes first because the cast to size_t would hide the sign.
  for (size_t i = 0; i < data.triangles.size(); ++i)
    if (data.triangles[i] < 0 || static_cast<size_t>(data.triangles[i]) >= data.vertices.size())
      return "field 'triangles[" + std::to_string(i) + "]': no vertex " +
             std::to_string(data.triangles[i]);
  return "";
}

// Reads the whole record into MeshData and checks it before any Mesh exists, so the setters below
// only get lists whose sizes and indices agree.
AssetLoadResult LoadMesh(AssetDatabase& assets, const std::string& fullPath) {
  MeshData data;
  std::string error;
  if (!ReadRecordFile(
          assets, fullPath, [&data](FieldVisitor& v) { data.Visit(v); }, error))
    return {nullptr, error};
  if (std::string fault = CheckMesh(data); !fault.empty())
    return {nullptr, fullPath + ": " + fault};
  auto mesh = std::make_shared<Mesh>();
  mesh->Vertices(data.vertices);
  if (!data.uv.empty()) mesh->Uv(data.uv);
  if (!data.colors.empty()) mesh->Colors(data.colors);
  mesh->Triangles(data.triangles);
  return {std::make_shared<MeshAsset>(mesh), ""};
}

}  // namespace

// The material and mesh loaders keep a reference to assets, so the database must stay alive at the
// same address for as long as they can be called. The texture and sprite loaders each decode the
// picture themselves, so a sprite made here has a Texture of its own.
void RegisterRenderAssetLoaders(AssetDatabase& assets) {
  assets.RegisterLoader<TextureAsset>([](const std::string& fullPath) {
    std::shared_ptr<Texture> texture;
    AssetLoadResult r = LoadPicture(fullPath, texture);
    // r holds the error only when texture is null; after a successful load it is empty and the
    // asset is built here.
    if (!texture) return r;
    return AssetLoadResult{std::make_shared<TextureAsset>(texture), ""};
  });
  assets.RegisterLoader<SpriteAsset>([](const std::string& fullPath) {
    std::shared_ptr<Texture> texture;
    AssetLoadResult r = LoadPicture(fullPath, texture);
    if (!texture) return r;
    return AssetLoadResult{std::make_shared<SpriteAsset>(Sprite::Create(texture)), ""};
  });
  assets.RegisterLoader<MaterialAsset>(
      [&assets](const std::string& fullPath) { return LoadMaterial(assets, fullPath); });
  assets.RegisterLoader<MeshAsset>(
      [&assets](const std::string& fullPath) { return LoadMesh(assets, fullPath); });
}

}  // namespace platform
