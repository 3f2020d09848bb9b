#pragma once
// The eraser catalogue: the erasers a player can own, as authored in one record file.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/reflection.h"
#include "platform/gpu/gpu_assets.h"

/// How an eraser is obtained.
enum class TypeGetEraser {
  /// Bought with coins.
  BUY = 0,
  /// Unlocked by watching an advertisement.
  ADS = 1,
};

/// One entry of the catalogue.
struct Eraser {
  /// Unique within the catalogue; "0000" is the eraser every player owns.
  std::string id;
  /// The picture shown in lists and on the eraser marker (a picture path in data).
  platform::AssetHandle<platform::Sprite> image;
  /// Price in coins.
  int price = 0;
  /// Shown in the shop.
  std::string description;
  /// How it is obtained.
  TypeGetEraser type = TypeGetEraser::BUY;

  /// Lists the fields for data loading.
  void Visit(platform::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("image", image);
    v.Field("price", price);
    v.Field("description", description);
    v.Field("type", type);
  }
  /// Entries compare field by field.
  bool operator==(const Eraser&) const = default;
};

/// The dearest an eraser may be. Prices are read when the catalogue loads; one below 0 or above
/// this is refused there, so no purchase can add coins or come near the ends of int.
constexpr int kMaxEraserPrice = 1000000;

/// The authored catalogue, shared by the menu, the game screen and the loading screen.
class SCR_EraserInfo : public platform::Asset {
 public:
  /// The erasers in catalogue order.
  std::vector<Eraser> erasers;

  /// Lists the fields for data loading.
  void Visit(platform::FieldVisitor& v) { v.Field("erasers", erasers); }
  /// Why the catalogue cannot be used, naming the field ("field 'erasers[2].price': ..."); empty
  /// when it can. Its loader refuses a catalogue with a problem.
  std::string Problem() const;
};
