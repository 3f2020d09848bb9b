// Asset fields: the wrapper, and with it the path an object was loaded from, stays with the
// object however the field is set.
#include <gtest/gtest.h>

#include "platform/gpu/gpu_assets.h"

using namespace platform;

namespace {

std::shared_ptr<TextureAsset> Loaded(const std::string& path) {
  auto asset = std::make_shared<TextureAsset>(std::make_shared<Texture>(2, 2));
  asset->AssetPath(path);
  return asset;
}

TEST(AssetHandle, KeepsThePathOfALoadedObjectThroughCopiesAndReassignment) {
  AssetHandle<Texture> field = Loaded("art/a.png");
  EXPECT_EQ(field.Path(), "art/a.png");

  AssetHandle<Texture> other = field;  // another component given the same field
  EXPECT_EQ(other.Path(), "art/a.png");
  EXPECT_EQ(other, field);

  // Setting the object it already holds, as a plain pointer, keeps the wrapper.
  std::shared_ptr<Texture> plain = field;
  other = plain;
  EXPECT_EQ(other.Path(), "art/a.png");
  EXPECT_EQ(other.Wrapper(), field.Wrapper());
}

TEST(AssetHandle, AnObjectMadeInCodeHasNoPathAndNullIsEmpty) {
  auto texture = std::make_shared<Texture>(4, 4);
  AssetHandle<Texture> field = Loaded("art/a.png");
  field = texture;
  EXPECT_EQ(field.Get(), texture);
  EXPECT_EQ(field.Path(), "");
  EXPECT_EQ(field->Width(), 4);

  field = nullptr;
  EXPECT_FALSE(field);
  EXPECT_EQ(field.Get(), nullptr);
  EXPECT_EQ(field.Wrapper(), nullptr);
  EXPECT_EQ(AssetHandle<Texture>(std::shared_ptr<Texture>()).Wrapper(), nullptr)
      << "no wrapper around nothing";
}

}  // namespace
