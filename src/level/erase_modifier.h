#pragma once
// The game screen's keeper of eraser marker templates and brush textures. It makes the
// marker of each new level (through the level's ChangeMaterialEraser) and hands brush
// textures to the level, which passes them to its objects when `changeMaterialEraser` is
// raised.

#include <memory>
#include <string>
#include <vector>

#include "floor/singleton.h"
#include "platform/engine/template.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/gpu/texture.h"

class SCR_Level;

/// Indexes the modifier's lists.
enum class TypeEraser { DEFAULT = 0, TEST = 1 };

/// A brush with its marker template.
struct EraserStruct {
  TypeEraser typeEraser = TypeEraser::DEFAULT;
  platform::AssetHandle<platform::Texture> brushEraser;
  std::shared_ptr<platform::Template> templateEraser;

  void Visit(platform::FieldVisitor& v);
};

class SCR_EraseModifier : public Singleton<SCR_EraseModifier> {
 public:
  /// Brush textures: entry n belongs to the catalogue eraser whose id reads as n; 0 and
  /// 1 are also the DEFAULT and TEST brushes. At least one entry.
  std::vector<platform::AssetHandle<platform::Texture>> listBrushTexture;
  /// Marker templates indexed by TypeEraser. At least one entry (two for TEST).
  std::vector<std::shared_ptr<platform::Template>> listEraser;
  /// The brush and marker template in force.
  EraserStruct currentEraser;

  /// Hands the current pair to the level: its marker (when it has none) and its brush.
  void SetupEraser(SCR_Level& level);
  /// Makes the pair of type current, raises the level's brush flag and sets it up.
  void ChangeEraser(TypeEraser type, SCR_Level& level);
  /// Records the brush of the catalogue eraser id (a decimal numeral) as the level's
  /// brush. An id that is not a numeral, or names no brush, changes nothing (the former
  /// with a warning).
  void ChangeEraser(const std::string& id, SCR_Level& level);
  EraserStruct GetCurrentEraser() const { return currentEraser; }

  /// The brush texture of entry n, or null when there is none.
  std::shared_ptr<platform::Texture> Brush(size_t n) const;

  void Awake() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  EraserStruct PairOf(TypeEraser type) const;
};
