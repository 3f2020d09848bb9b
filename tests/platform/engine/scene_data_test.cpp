// Loading templates and scenes from data, and the errors a designer sees.
#include "platform/engine/scene_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/services/temp_folder.h"
#include "support/test_world.h"

#include <fstream>

using namespace platform;
using rubout_test::TestWorld;
using ::testing::HasSubstr;

namespace {

// Loads small pieces of level data and checks either the objects that come out or the words of the
// error. Card and Prize are what the data describes: their Visit functions name the fields, and
// those names are the keys in the JSON and in the messages. The fixture registers Card before each
// test, and Load passes text from memory and leaves the reason for a refusal in the shared error
// string. The cycle and scene tests go through files under a content root instead.
struct Prize {
  std::string id;
  int price = 0;
  void Visit(FieldVisitor& v) {
    v.Field("id", id);
    v.Field("price", price);
  }
};

enum class Mode { Erase = 0, Restore = 1 };

// Brings together the kinds of value the tests put in the data: component and object references,
// an enum, a number, a colour, a list of records and another template. The defaults show through
// when a key is absent.
struct Card : Behaviour {
  Ref<Camera> camera;
  Ref<GameObject> other;
  Mode mode = Mode::Erase;
  float threshold = 0.7f;
  Color tint = Color::White();
  std::vector<Prize> prizes;
  std::shared_ptr<Template> next;
  void Visit(FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("camera", camera);
    v.Field("other", other);
    v.Field("mode", mode);
    v.Field("threshold", threshold);
    v.Field("tint", tint);
    v.Field("prizes", prizes);
    v.Field("next", next);
  }
};

class SceneData : public ::testing::Test {
 protected:
  // Runs before each test against one global registry, so Card is registered again under the same
  // name every time.
  void SetUp() override { ComponentRegistry::Global().Register<Card>("Card"); }
  std::shared_ptr<Template> Load(const std::string& text) {
    // Cleared so that a message left by an earlier Load in the same test cannot satisfy the next
    // check.
    error.clear();
    return LoadTemplateJson(world.engine.Assets(), text, "level.json", error);
  }
  TestWorld world;
  std::string error;
};

// Object 1 refers to id 2 before the child with that id has appeared in the text, so a reference
// can only be settled once the objects are known. The same id gives two results: the Camera
// component for the camera field, the object itself for other.
TEST_F(SceneData, ReadsObjectsComponentsReferencesAndRecords) {
  // A level's designer notes sit beside its objects: the loader passes over them.
  auto t = Load(R"({"design": {"trick": "hidden", "answer": "key", "difficulty": 2.5}, "objects": [
    {"id": 1, "name": "Root", "tag": "Scratch", "components": [
       {"type": "Transform", "localPosition": [1, 2, 3], "localRotation": [0, 0, 90]},
       {"type": "Card", "camera": {"ref": 2}, "other": {"ref": 2}, "mode": 1,
        "tint": "#FF000080", "prizes": [{"id": "0001", "price": 50}, {"id": "0002"}]}],
     "children": [
       {"id": 2, "name": "Eye", "active": false, "components": [{"type": "Camera", "orthographic": false}]}]}
  ]})");
  ASSERT_TRUE(t) << error;
  GameObject* copy = world.engine.Instantiate(*t);
  auto* card = copy->GetComponent<Card>();
  ASSERT_NE(card, nullptr);
  GameObject* eye = copy->Children().at(0);
  EXPECT_EQ(copy->Tag(), "Scratch");
  EXPECT_EQ(copy->transform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(copy->transform().LocalEulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(card->camera.Get(), eye->GetComponent<Camera>());
  EXPECT_EQ(card->other.Get(), eye);
  EXPECT_FALSE(card->camera->orthographic);
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_EQ(card->mode, Mode::Restore);
  // The last two hex digits of the tint are its alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(card->tint.a, 128 / 255.0f, 1e-6f);
  ASSERT_EQ(card->prizes.size(), 2u);
  EXPECT_EQ(card->prizes[0].price, 50);
  EXPECT_EQ(card->prizes[1].id, "0002");
  EXPECT_NEAR(card->threshold, 0.7f, 1e-6f) << "absent fields keep their defaults";
}

// Objects nested `depth` deep through their children.
std::string NestedChildren(int depth) {
  std::string text = R"({"objects": [)";
  // Each step opens an object and its children list, and the second loop closes both. A depth of 2
  // gives {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}, so the
  // innermost list is empty.
  for (int i = 0; i < depth; ++i)
    text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i)
    text += "]}";
  return text + "]}";
}

TEST_F(SceneData, ErrorsNameTheFileObjectAndField) {
  struct Case {
    const char* what;
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1, a valid Mode, so the loader
    // has to refuse it before narrowing. 1e300 fits a double but not a float, whose largest value
    // is about 3.4e38, which is also why 1e39 is refused in a vector.
    std::string text;
    // Parts that must each occur somewhere in the message. One of them pins an exact position:
    // column 37 in the 1e999 case is where that number starts, so editing the text before it
    // changes the expected column.
    std::vector<const char*> expected;
  } cases[] = {
      {"malformed JSON", R"({"objects": [)", {"level.json", "malformed JSON"}},
      {"no object list", R"({"things": []})", {"level.json", "\"objects\""}},
      {"unknown component",
       R"({"objects": [{"id": 4, "name": "Card", "components": [{"type": "Nope"}]}]})",
       {"level.json: object 'Card' (id 4): component 'Nope': unknown component type"}},
      {"unknown field",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "treshold": 1}]}]})",
       {"object 'C'", "component 'Card'", "unknown field 'treshold'"}},
      {"wrong value type",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "threshold": "high"}]}]})",
       {"component 'Card': field 'threshold': expected a number"}},
      {"nested field",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "prizes": [{"price": 1}, {"price": "x"}]}]}]})",
       {"field 'prizes[1].price': expected a whole number"}},
      {"dangling reference",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "other": {"ref": 9}}]}]})",
       {"field 'other': reference to unknown id 9"}},
      {"reference of the wrong type",
       R"({"objects": [{"id": 1, "name": "C", "components": [{"type": "Card", "camera": {"ref": 1}}]}]})",
       {"field 'camera'", "has no component of the referenced type"}},
      {"missing asset",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "next": "levels/none.json"}]}]})",
       {"field 'next'", "levels/none.json"}},
      {"asset path leaving content",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "next": "../../etc/passwd"}]}]})",
       {"field 'next'", "leaves the content folder"}},
      {"name that is not a text",
       R"({"objects": [{"name": []}]})",
       {"level.json: object name must be a text"}},
      {"number beyond any double",
       R"({"objects": [{"name": "C", "layer": 1e999}]})",
       {"level.json: malformed JSON: line 1, column 37: number overflow parsing '1e999'"}},
      {"number beyond a float",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "threshold": 1e300}]}]})",
       {"field 'threshold': number too large for this field"}},
      {"vector beyond a float",
       R"({"objects": [{"components": [{"type": "Transform", "localPosition": [1e39, 0, 0]}]}]})",
       {"field 'localPosition'"}},
      {"whole number beyond 32 bits",
       R"({"objects": [{"name": "C", "components": [{"type": "Card", "mode": 4294967297}]}]})",
       {"field 'mode'"}},
      {"children nested too deep",
       NestedChildren(3000),
       {"level.json: malformed JSON: line 1, column", "nested deeper than"}},
      {"children nested far too deep", NestedChildren(20000), {"nested deeper than"}},
      {"duplicate id",
       R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
       {"object 'B' (id 1): id 1 is used twice"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Load(c.text));
    for (const char* part : c.expected)
      EXPECT_THAT(error, HasSubstr(part));
  }
}

TEST_F(SceneData, TemplatesThatComeBackToThemselvesAreRefusedNamingTheChain) {
  TempFolder content;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before anything loads it.
  auto write =
      [&](const std::string& name, const std::string& next) {
        std::ofstream(content / name)
            << R"({"objects": [{"name": "C", "components": [{"type": "Card", "next": ")" + next +
                   R"("}]}]})";
      };
  write("self.json", "self.json");
  write("a.json", "b.json");
  write("b.json", "c.json");
  write("c.json", "a.json");
  write("d.json", "c.json");  // leads into the cycle without being part of it
  world.engine.Assets().ContentRoot(content.Path());
  // The chain starts at the template that comes round again, not at the file asked for: loading
  // d.json goes to c, a, b and then c once more, so d is left out.
  const struct Case {
    const char* file;
    const char* chain;
  } cases[] = {
      {"self.json", "reference cycle: 'self.json' -> 'self.json'"},
      {"a.json", "reference cycle: 'a.json' -> 'b.json' -> 'c.json' -> 'a.json'"},
      {"d.json", "reference cycle: 'c.json' -> 'a.json' -> 'b.json' -> 'c.json'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string why;
    EXPECT_EQ(LoadTemplateFile(world.engine.Assets(), c.file, why), nullptr);
    EXPECT_THAT(why, HasSubstr(c.chain));
  }
  // The same template named twice without a cycle is fine.
  std::ofstream(content / "leaf.json") << R"({"objects": [{"name": "Leaf"}]})";
  std::ofstream(content / "two.json")
      << R"({"objects": [{"name": "A", "components": [{"type": "Card", "next": "leaf.json"}]},
                         {"name": "B", "components": [{"type": "Card", "next": "leaf.json"}]}]})";
  std::string why;
  EXPECT_NE(LoadTemplateFile(world.engine.Assets(), "two.json", why), nullptr) << why;
}

TEST_F(SceneData, ATemplateHoldsAtMostItsCapOfObjects) {
  auto objects = [](std::size_t roots, std::size_t children) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < roots; ++i) {
      text += i ? "," : "";
      text += R"({"name": "O", "children": [)";
      for (std::size_t k = 0; k < children; ++k)
        text += k ? R"(,{"name": "K"})" : R"({"name": "K"})";
      text += "]}";
    }
    return text + "]}";
  };
  const std::size_t cap = Template::kMaxObjects;
  // With a cap of 10000 this makes 5000 roots of one child each, exactly the cap, which still has
  // to load.
  auto full = Load(objects(cap / 2, 1));
  ASSERT_NE(full, nullptr) << error;
  EXPECT_EQ(full->Objects().size(), cap);
  // Over the cap, counted through the children too: refused, said once.
  EXPECT_EQ(Load(objects(3, cap)), nullptr);
  // Only 3 roots, but 3 * 10001 = 30003 objects in all. Comparing the whole text rules out a
  // second copy of the message; the number is written out, so it has to change along with
  // kMaxObjects.
  EXPECT_EQ(error, "level.json: more than 10000 objects, the most a template may hold");
}

TEST_F(SceneData, AFileWithAnyErrorCreatesNothing) {
  world.Step();
  size_t before = world.engine.AllObjects().size();
  // The good object comes before the bad one, so an object put into the world while reading would
  // show up in the count.
  EXPECT_FALSE(Load(R"({"objects": [{"name": "Good", "components": [{"type": "Card"}]},
                                   {"name": "Bad", "components": [{"type": "Card", "mode": "x"}]}]})"));
  world.Step();
  EXPECT_EQ(world.engine.AllObjects().size(), before);
}

TEST_F(SceneData, SceneFileWithErrorsKeepsTheCurrentScene) {
  world.engine.Assets().ContentRoot(RUBOUT_TEST_DATA_DIR "/data");
  world.engine.RegisterSceneFile("Good", "good_scene.json");
  world.engine.RegisterSceneFile("Bad", "bad_scene.json");
  ASSERT_TRUE(world.engine.LoadSceneNow("Good"));
  ASSERT_NE(world.engine.Find("Main Camera"), nullptr);
  EXPECT_NE(Camera::Main(), nullptr);
  std::string err;
  // The bad file has to be found out before the current scene is taken down; otherwise neither its
  // name nor its camera would still be there below.
  EXPECT_FALSE(world.engine.LoadSceneNow("Bad", &err));
  EXPECT_THAT(err, HasSubstr("bad_scene.json"));
  EXPECT_EQ(world.engine.ActiveSceneName(), "Good");
  EXPECT_NE(world.engine.Find("Main Camera"), nullptr);
}

TEST_F(SceneData, ReferencesBetweenASceneRootsReachTheLiveCopies) {
  // The second root refers to the first root's camera and to an object under the first.
  auto scene = Load(R"({"objects": [
    {"id": 1, "name": "Eye", "components": [{"type": "Camera"}],
     "children": [{"id": 2, "name": "Pupil"}]},
    {"id": 3, "name": "Watcher", "components": [{"type": "Card", "camera": {"ref": 1}, "other": {"ref": 2}}]}
  ]})");
  ASSERT_TRUE(scene) << error;
  world.engine.InstantiateScene(*scene);
  GameObject* eye = world.engine.Find("Eye");
  GameObject* watcher = world.engine.Find("Watcher");
  ASSERT_TRUE(eye && watcher);
  auto* card = watcher->GetComponent<Card>();
  EXPECT_EQ(card->camera.Get(), eye->GetComponent<Camera>()) << "not the scene data's camera";
  EXPECT_EQ(card->other.Get(), eye->Children().at(0));
  // The template keeps objects of its own. A reference copied without being redirected would still
  // reach a Camera, but the template's, which this rules out.
  EXPECT_NE(card->camera.Get(), scene->Roots()[0]->GetComponent<Camera>());
}

TEST_F(SceneData, DumpReadsBackToTheSameHierarchy) {
  auto t = Load(R"({"objects": [{"id": 1, "name": "Root", "components": [
      {"type": "Card", "other": {"ref": 2}, "threshold": 0.25}],
      "children": [{"id": 2, "name": "Kid"}]}]})");
  ASSERT_TRUE(t) << error;
  // The dump goes straight back into Load, so DumpHierarchy has to write the loader's own format,
  // including the reference from Root to Kid.
  std::string dumped = DumpHierarchy(*t->Root());
  auto again = Load(dumped);
  ASSERT_TRUE(again) << error << "\n" << dumped;
  auto* card = again->Root()->GetComponent<Card>();
  EXPECT_FLOAT_EQ(card->threshold, 0.25f);
  EXPECT_EQ(card->other.Get(), again->Root()->Children().at(0));
}

}  // namespace
