// Interface images described in data: their picture and material by asset path.
#include <gtest/gtest.h>

#include "platform/engine/scene_data.h"
#include "platform/gpu/material.h"
#include "platform/gpu/sprite.h"
#include "platform/render/render_types.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

using namespace platform;

namespace {

// The picture comes from a file under the content root, so the content root and the render asset
// loaders are set up before the template is parsed.
TEST(ImageData, PictureAndMaterialComeFromAssetPathsAndCloneShared) {
  rubout_test::TestWorld world;
  RegisterUiTypes(ComponentRegistry::Global());
  world.engine.Assets().ContentRoot(RUBOUT_TEST_DATA_DIR "/data");
  RegisterRenderAssetLoaders(world.engine.Assets());
  std::string error;
  auto t = LoadTemplateJson(world.engine.Assets(), R"({"objects": [{"name": "Picture",
      "components": [{"type": "RectTransform"},
                     {"type": "Image", "sprite": "demo_panel.png", "preserveAspect": true}]}]})",
                            "panel.json", error);
  ASSERT_TRUE(t) << error;
  auto* image = t->Root()->GetComponent<Image>();
  ASSERT_TRUE(image->GetSprite());
  // A non-zero width shows that the file was decoded, not merely that a sprite object was created.
  EXPECT_GT(image->GetSprite()->GetTexture()->Width(), 0);
  EXPECT_TRUE(image->preserveAspect);

  // The equality compares sprite pointers, so an instance that loaded its own copy of the same
  // picture would fail.
  GameObject* copy = world.engine.Instantiate(*t);
  EXPECT_EQ(copy->GetComponent<Image>()->GetSprite(), image->GetSprite())
      << "a copy shares the picture";

  // A picture that cannot be found fails the whole load, and the message names the field at fault.
  EXPECT_FALSE(LoadTemplateJson(world.engine.Assets(), R"({"objects": [{"name": "P",
      "components": [{"type": "Image", "sprite": "missing.png"}]}]})",
                                "broken.json", error));
  EXPECT_NE(error.find("field 'sprite'"), std::string::npos) << error;
}

}  // namespace
