// Rendering components described in scene data, with pictures and materials by path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/app.h"
#include "platform/render/install_rendering.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_types.h"
#include "render_test_support.h"
#include "support/png_density.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A content folder in the temporary directory, removed afterwards.
struct ContentDir {
  // The process id keeps test processes running at the same time out of each other's folder.
  // Within one process the name repeats, so one ContentDir must be gone before the next is made.
  ContentDir()
      : root(fs::temp_directory_path() / ("rubout_render_data_" + std::to_string(::getpid()))) {
    fs::create_directories(root);
  }
  ~ContentDir() { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // loader opens it. The string is written by its length, so zero bytes inside a picture survive.
  // No subfolders are made: path must be a plain file name.
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream(root / path) << text;
  }
  fs::path root;
};

// On the 40 × 40 screen, orthographic size 2 gives 10 pixels per unit with the origin at (20, 20).
// The picture, one unit wide at (1, 1), covers pixels 25 to 35 on both axes; the line at y = −1,
// half a unit thick, is centred on row 10.
constexpr const char* kScene = R"({ "objects": [
  { "id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
      { "type": "Transform", "localPosition": [0, 0, -10] },
      { "type": "Camera", "orthographicSize": 2, "backgroundColor": [0, 0, 0, 1] } ] },
  { "id": 2, "name": "Picture", "components": [
      { "type": "Transform", "localPosition": [1, 1, 0] },
      { "type": "SpriteRenderer", "sprite": "red.png", "material": "tinted.json",
        "sortingOrder": 3 } ] },
  { "id": 3, "name": "Line", "components": [
      { "type": "LineRenderer", "positions": [[-2, -1, 0], [2, -1, 0]], "startWidth": 0.5,
        "endWidth": 0.5, "startColor": "#00FF00", "endColor": "#00FF00" } ] } ] })";

TEST(RenderDataTest, SceneFileMakesSpritesWithPicturesAndMaterialsByPath) {
  ContentDir content;
  ASSERT_TRUE(rubout_test::SolidTexture({255, 0, 0, 255}, 100)
                  ->SaveToPng((content.root / "red.png").string()));
  // White at half alpha leaves the hue alone and only makes the picture translucent, so the
  // blended pixel below proves that the material file was applied.
  content.Write("tinted.json",
                R"({ "shader": "Sprites/Default", "properties": { "_Color": [1, 1, 1, 0.5] } })");
  content.Write("scene.json", kScene);

  Engine::Options options;
  options.screenWidth = 40;
  options.screenHeight = 40;
  // The content root is what the bare file names in the scene and the material are resolved
  // against, so it is set before the world is built from these options.
  options.contentRoot = content.root.string();
  rubout_test::TestWorld world(options);
  // Component types and asset loaders are registered before the scene loads, because the scene
  // names its components by type and its pictures and materials by path.
  RegisterRenderTypes(ComponentRegistry::Global());
  RegisterRenderAssetLoaders(world.engine.Assets());
  auto& renderer = world.engine.AddSystem(std::make_unique<FrameRenderer>(world.engine));
  world.engine.RegisterSceneFile("scene", "scene.json");
  std::string error;
  ASSERT_TRUE(world.engine.LoadSceneNow("scene", &error)) << error;
  world.Step();

  auto* sprite = world.engine.Find("Picture")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite->GetSprite());
  EXPECT_EQ(sprite->GetSprite()->GetTexture()->Width(), 100);
  EXPECT_EQ(sprite->SortingOrder(), 3);
  Color32 p = renderer.BackBuffer()->GetPixel32(30, 30);  // red at half alpha over black
  // Half of 255 is 127.5, so a tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(renderer.BackBuffer()->GetPixel32(20, 10), (Color32{0, 255, 0, 255}));

  // A clone shares the picture and keeps the data fields.
  GameObject* copy = world.engine.Instantiate(*world.engine.Find("Picture"));
  auto* copied = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(copied->GetSprite(), sprite->GetSprite());
  EXPECT_EQ(copied->SharedMaterial(), sprite->SharedMaterial());
  EXPECT_EQ(copied->SortingOrder(), 3);
}

// One faulty material file: name becomes the test's suffix, json is the file's content, and
// message is a fragment the error must contain.
struct BadMaterialCase {
  const char* name;
  const char* json;
  const char* message;
};

class BadMaterialTest : public ::testing::TestWithParam<BadMaterialCase> {};

TEST_P(BadMaterialTest, RefusedWithAnErrorNamingTheFileAndTheProperty) {
  ContentDir content;
  content.Write("m.json", GetParam().json);
  AssetDatabase assets(content.root.string());
  RegisterRenderAssetLoaders(assets);
  rubout_test::TestWorld world;  // captures the log
  std::string error;
  // A refused load yields an empty result and fills error, whose text must hold both the file name
  // and the reason.
  EXPECT_FALSE(assets.Load<MaterialAsset>("m.json", &error));
  EXPECT_NE(error.find("m.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The rows run from a file that does not parse, through a missing or unknown shader, to faults in
// single properties and a stray top-level field. The lambda supplies the suffixes, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialTest,
    ::testing::Values(
        BadMaterialCase{"NotJson", "{ nope", "malformed JSON: line 1, column 4"},
        BadMaterialCase{"NoShader", R"({ "properties": {} })", "\"shader\" must name"},
        BadMaterialCase{"UnknownShader", R"({ "shader": "Nope/Nothing" })", "unknown shader"},
        BadMaterialCase{"UnknownProperty",
                        R"({ "shader": "Sprites/Default", "properties": { "_Glow": 1 } })",
                        "property \"_Glow\": the shader has no such property"},
        BadMaterialCase{"WrongColour",
                        R"({ "shader": "Sprites/Default", "properties": { "_Color": "red" } })",
                        "property \"_Color\": expected"},
        BadMaterialCase{
            "MissingPicture",
            R"({ "shader": "Sprites/Default", "properties": { "_MainTex": "no.png" } })",
            "property \"_MainTex\": cannot open the picture"},
        BadMaterialCase{"UnknownField", R"({ "shader": "Sprites/Default", "colour": 1 })",
                        "unknown field \"colour\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads a sound quad first, then files that each break one rule, so a refusal can be put down to
// that rule.
TEST(RenderDataTest, MeshFileGivesTheMeshAndItsFaultsNameTheField) {
  ContentDir content;
  content.Write("quad.json", R"({ "vertices": [[-1, -1, 0], [-1, 1, 0], [1, 1, 0], [1, -1, 0]],
                                  "uv": [[0, 0], [0, 1], [1, 1], [1, 0]],
                                  "triangles": [0, 1, 2, 0, 2, 3] })");
  AssetDatabase assets(content.root.string());
  RegisterRenderAssetLoaders(assets);
  rubout_test::TestWorld world;
  std::string error;
  auto quad = assets.Load<MeshAsset>("quad.json", &error);
  ASSERT_TRUE(quad) << error;
  EXPECT_EQ(quad->Value()->VertexCount(), 4);
  EXPECT_EQ(quad->Value()->Triangles().size(), 6u);
  // Corner 2 is the third pair in the file, so this also checks that the coordinates keep their
  // order.
  EXPECT_EQ(quad->Value()->Uv().at(2), (Vector2{1, 1}));

  // Positions in the messages count from 0: with three vertices the valid indices are 0 to 2, so
  // the 3 in the third place is reported as 'triangles[2]'.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({ "triangles": [0, 1, 2] })", "field 'vertices': a mesh needs vertices"},
      {R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "uv": [[0, 0]] })",
       "field 'uv': 1 coordinates for 3 vertices"},
      {R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1] })",
       "field 'triangles': the count is not a multiple of 3"},
      {R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3] })",
       "field 'triangles[2]': no vertex 3"},
      {R"({ "vertices": [[0, 0, 0], "x"] })", "field 'vertices[1]': expected [x, y, z]"},
      {R"({ "vertices": [[0, 0, 0]], "normals": [] })", "unknown field 'normals'"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A separate file name for each case also guards the shared error string: text left over from
    // bad0.json cannot satisfy the check for bad1.json.
    const std::string name = "bad" + std::to_string(i) + ".json";
    content.Write(name, cases[i].json);
    EXPECT_FALSE(assets.Load<MeshAsset>(name, &error)) << cases[i].json;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
  }
}

TEST(RenderDataTest, APictureThatIsCorruptOrStatesNoGoodDensityIsRefusedWithItsPath) {
  // A content picture must say how dense it is: without that, one rendered at twice the
  // reference would show twice as large.
  auto png = [](const char* density) {
    const std::vector<unsigned char> bytes = rubout_test::PngStatingDensity(density);
    // Built from the byte range rather than from a C string, which would end at the first zero
    // byte in the PNG.
    return std::string(bytes.begin(), bytes.end());
  };
  const struct {
    const char* file;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"broken.png", "this is not a picture", "not a readable picture"},
      {"plain.png", png(nullptr), "the picture states no density"},
      {"zero.png", png("0"), "the picture's density '0' is not a number above 0"},
      {"comma.png", png("1,5"), "the picture's density '1,5' is not a number above 0"},
  };
  ContentDir content;
  AssetDatabase assets(content.root.string());
  RegisterRenderAssetLoaders(assets);
  rubout_test::TestWorld world;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    content.Write(c.file, c.bytes);
    std::string error;
    // The same file goes through both the sprite and the texture loader, as neither may accept it.
    EXPECT_FALSE(assets.Load<SpriteAsset>(c.file, &error));
    EXPECT_FALSE(assets.Load<TextureAsset>(c.file, &error));
    // The full path is expected here, not just the file name.
    EXPECT_NE(error.find((content.root / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(RenderDataTest, ASpriteOfADensePictureIsAsLargeAsAtTheReference) {
  ContentDir content;
  auto texture = rubout_test::SolidTexture({255, 0, 0, 255}, 100);
  // The density is set before saving because the loader reads it back from the file. 100 texels at
  // density 2 count as 50 reference pixels, and at 100 pixels per unit that is 0.5 units.
  texture->Density(2);
  ASSERT_TRUE(texture->SaveToPng((content.root / "dense.png").string()));
  AssetDatabase assets(content.root.string());
  RegisterRenderAssetLoaders(assets);
  auto sprite = assets.Load<SpriteAsset>("dense.png");
  ASSERT_TRUE(sprite && sprite->Value());
  EXPECT_FLOAT_EQ(sprite->Value()->Density(), 2);
  EXPECT_NEAR(sprite->Value()->LocalBounds().Size().x, 0.5f, 1e-6f);  // 100 texels, 50 px
}

TEST(InstallRenderingTest, HeadlessAppWritesTheLastFrameAsScreenshot) {
  const fs::path shot = fs::temp_directory_path() / "rubout_install_rendering.png";
  AppOptions options;
  options.headless = true;
  options.frames = 2;
  // Width and height differ so that swapped dimensions would fail the size checks on the
  // screenshot.
  options.width = 24;
  options.height = 36;
  options.screenshot = shot.string();
  ScopedLogCapture log;
  App app(options);
  InstallRendering(app);
  InstallRendering(app);  // twice adds one renderer
  // The scene holds only a camera, so its clear colour fills the image and one pixel is enough to
  // check. Returning true reports that the scene was built.
  app.GetEngine().RegisterScene("red", [](Engine& e, std::string&) {
    GameObject* cam = e.CreateObject("cam");
    cam->Tag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Red();
    return true;
  });
  // The screenshot is read back only after Run has returned 0, when the frames asked for are done.
  ASSERT_EQ(app.Run("red"), 0);
  auto image = Texture::LoadFromFile(shot.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 24);
  EXPECT_EQ(image->Height(), 36);
  EXPECT_EQ(image->GetPixel32(3, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(FrameRenderer::Of(app.GetEngine())->FrameCount(), 2);
  fs::remove(shot);
}

}  // namespace
