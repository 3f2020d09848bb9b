/*
 * Turns JSON text into object templates and plain records, copies live object trees, and writes
 * trees back out as JSON. Each job runs through Visit, which hands a component's fields to a
 * FieldVisitor: one visitor reads JSON, a pair records and replays values, and one writes JSON.
 * Template loading and cloning take two passes, first creating objects and components, then
 * filling fields, because a field may refer to an object that comes later in the tree. Component
 * types other than Transform must be in ComponentRegistry beforehand, since it supplies their
 * create functions. A failed template load or clone returns no objects, just an error text.
 */
#include "platform/engine/scene_data.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_text.h"

namespace platform {

using nlohmann::json;

namespace {

// --- reading JSON ----------------------------------------------------------------------------

// A number a float field can hold (converting a larger double is undefined).
bool IsFloat(const json& j) {
  // The value is compared as a double, before any narrowing: 1e39 is a valid JSON number but
  // exceeds the float maximum of about 3.4e38, so it is refused here.
  return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// True for an array of exactly n numbers that each fit a float. The readers below rely on this
// before they index the array and convert its elements without further checks.
bool IsNumberArray(const json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (const auto& e : j)
    if (!IsFloat(e)) return false;
  return true;
}

// Parses "#RRGGBB" or "#RRGGBBAA" into channels from 0 to 1. For example, "#FF8000" gives 255, 128
// and 0, so the colour is (1, 0.502, 0, 1). Other lengths or a missing '#' give nullopt.
std::optional<Color> ParseHexColor(const std::string& s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the seven-character form, which fills just the first three entries,
  // comes out opaque.
  unsigned v[4] = {0, 0, 0, 255};
  // Pair i starts at character 1 + 2i. A size of 7 runs i from 0 to 2 and a size of 9 from 0 to 3,
  // so v is not overrun.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    try {
      size_t used = 0;
      v[i] = static_cast<unsigned>(std::stoul(s.substr(1 + i * 2, 2), &used, 16));
      // stoul stops quietly at the first character that is not a hex digit, so "1G" would be read
      // as 1. Asking for two consumed characters rejects it; text with no leading digit throws
      // instead and lands in the catch.
      if (used != 2) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  }
  return Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

/// Stores a JSON value into a plain field; returns an error text or empty.
struct PrimitiveReader {
  // The value being read, held by reference, so the reader must not outlive the document.
  // std::visit picks the overload matching the field's pointer type, and each overload writes its
  // target after the checks pass, leaving a rejected field at its previous value.
  const json& j;
  std::string operator()(bool* v) const {
    if (!j.is_boolean()) return "expected true or false";
    *v = j.get<bool>();
    return "";
  }
  std::string operator()(int* v) const {
    if (!j.is_number_integer()) return "expected a whole number";
    // The JSON library keeps unsigned and signed integers apart, so the range test must use the
    // matching type. Read as int64_t, a huge unsigned value such as 18446744073709551615 would
    // wrap to -1 and pass as a valid int.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT_MAX}
                               : (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX))
      return "expected a whole number in 32 bits";
    *v = j.get<int>();
    return "";
  }
  std::string operator()(int64_t* v) const {
    if (!j.is_number_integer()) return "expected a whole number";
    *v = j.get<int64_t>();
    return "";
  }
  std::string operator()(float* v) const {
    if (!j.is_number()) return "expected a number";
    if (!IsFloat(j)) return "number too large for this field";
    *v = j.get<float>();
    return "";
  }
  std::string operator()(double* v) const {
    if (!j.is_number()) return "expected a number";
    *v = j.get<double>();
    return "";
  }
  std::string operator()(std::string* v) const {
    if (!j.is_string()) return "expected a text";
    *v = j.get<std::string>();
    return "";
  }
  std::string operator()(Vector2* v) const {
    if (!IsNumberArray(j, 2)) return "expected [x, y]";
    *v = {j[0].get<float>(), j[1].get<float>()};
    return "";
  }
  std::string operator()(Vector3* v) const {
    // Two numbers are accepted as a position in the plane with z set to 0, so [3, 4] becomes (3,
    // 4, 0).
    if (IsNumberArray(j, 2)) {
      *v = {j[0].get<float>(), j[1].get<float>(), 0};
      return "";
    }
    if (!IsNumberArray(j, 3)) return "expected [x, y, z]";
    *v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return "";
  }
  std::string operator()(Vector4* v) const {
    if (!IsNumberArray(j, 4)) return "expected [x, y, z, w]";
    *v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return "";
  }
  std::string operator()(Quaternion* v) const {
    // The element count selects the meaning: three numbers are Euler angles in degrees, four are
    // the raw components. The raw form is normalised because hand-written components need not have
    // unit length.
    if (IsNumberArray(j, 3)) {
      *v = Quaternion::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
      return "";
    }
    if (!IsNumberArray(j, 4)) return "expected Euler degrees [x, y, z] or [x, y, z, w]";
    *v = Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>())
             .Normalized();
    return "";
  }
  std::string operator()(Color* v) const {
    // Three notations are accepted: hex text, three numbers with alpha taken as 1, and four
    // numbers. The numeric forms are stored as given, with no clamping to the range 0 to 1.
    if (j.is_string()) {
      auto c = ParseHexColor(j.get<std::string>());
      if (!c) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
      *v = *c;
      return "";
    }
    if (IsNumberArray(j, 3)) {
      *v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
      return "";
    }
    if (!IsNumberArray(j, 4)) return "expected a colour [r, g, b, a]";
    *v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return "";
  }
  std::string operator()(Rect* v) const {
    if (!IsNumberArray(j, 4)) return "expected [x, y, width, height]";
    *v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return "";
  }
};

/// Reads fields from JSON, collecting every error with the path of the field.
class JsonReadVisitor : public FieldVisitor {
 public:
  // A null ids means that there are no objects to refer to, and non-null references are then
  // reported as errors. The database, the id map and the error list are held by reference or
  // pointer and must outlive the visitor.
  JsonReadVisitor(AssetDatabase& assets, const std::unordered_map<int64_t, GameObject*>* ids,
                  std::string where, std::vector<std::string>& errors)
      : assets_(assets), ids_(ids), where_(std::move(where)), errors_(errors) {}

  /// Visits a whole object's fields; reports keys that no field took.
  void Read(const json& node, const std::function<void(FieldVisitor&)>& visit,
            const std::set<std::string>& reserved) {
    // The outermost frame has an empty name and is skipped by Path. It must be in place before
    // visit runs, because Lookup reads from the top frame.
    frames_.push_back({&node, false, 0, {}, ""});
    visit(*this);
    // Unused keys can be told apart only after the visit, once Lookup has marked what the fields
    // took. This turns a misspelt field name into an error rather than a silently kept default.
    ReportUnused(frames_.back(), reserved);
    frames_.pop_back();
  }

  bool Writes() const override { return true; }

  void Primitive(std::string_view name, PrimitivePtr value) override {
    const json* j = Lookup(name);
    // An absent key is not an error: the field keeps the value it already has. The other field
    // methods treat a missing key the same way.
    if (!j) return;
    std::string err = std::visit(PrimitiveReader{*j}, value);
    if (!err.empty()) Error(name, err);
  }

  void Reference(std::string_view name, RefField& ref) override {
    const json* j = Lookup(name);
    if (!j) return;
    // An explicit null clears the reference. It needs assign set along with a null target, since a
    // missing key leaves assign untouched and so means "keep the current value".
    if (j->is_null()) {
      ref.assign = true;
      ref.assigned = nullptr;
      return;
    }
    if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_number_integer()) {
      Error(name, "expected a reference { \"ref\": id } or null");
      return;
    }
    if (!ids_) {
      Error(name, "references are not allowed here");
      return;
    }
    int64_t id = (*j)["ref"].get<int64_t>();
    // The index chooses among several components of the referenced type on one object and defaults
    // to 0, so { "ref": 7 } and { "ref": 7, "index": 0 } mean the same.
    int index = 0;
    if (j->contains("index")) {
      if (!(*j)["index"].is_number_integer()) {
        Error(name, "\"index\" must be a whole number");
        return;
      }
      index = (*j)["index"].get<int>();
    }
    // The id map must already hold every object of the template. LoadTemplateJson ensures this by
    // building all objects before it reads fields, so a reference may point forward as well as
    // back.
    auto it = ids_->find(id);
    if (it == ids_->end()) {
      Error(name, "reference to unknown id " + std::to_string(id));
      return;
    }
    // The field's own resolve function knows which type it wants and finds it on the target
    // object. A null result means the object exists but has nothing suitable at that index.
    Object* target = ref.resolve(*it->second, index);
    if (!target) {
      Error(name, "object '" + it->second->Name() + "' (id " + std::to_string(id) +
                      ") has no component of the referenced type");
      return;
    }
    ref.assign = true;
    ref.assigned = target;
  }

  void AssetRef(std::string_view name, AssetField& asset) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
      asset.assign = true;
      asset.assigned = nullptr;
      return;
    }
    if (!j->is_string()) {
      Error(name, "expected an asset path or null");
      return;
    }
    std::string path = j->get<std::string>();
    // Loading happens during the visit, so reading one component can pull in further asset files.
    // A failed load becomes an error of this field and reading goes on, which lets one pass report
    // several bad paths.
    AssetLoadResult r = assets_.Load(asset.type, path);
    if (!r.asset) {
      Error(name, r.error);
      return;
    }
    if (!asset.accepts(r.asset)) {
      Error(name, "asset '" + path + "' has the wrong type");
      return;
    }
    asset.assign = true;
    asset.assigned = r.asset;
  }

  // Pushes a frame just when it returns true. EndRecord pops unconditionally, so it must be called
  // after a true result and not after a false one.
  bool BeginRecord(std::string_view name) override {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_object()) {
      Error(name, "expected an object");
      return false;
    }
    frames_.push_back({j, false, 0, {}, std::string(name)});
    return true;
  }
  void EndRecord() override {
    // The report has to come before the pop, because Path uses the frame to prefix the unknown key
    // with the record's name.
    ReportUnused(frames_.back(), {});
    frames_.pop_back();
  }

  // Returns the number of elements the list should have: the JSON array's size, or the current
  // size when the key is missing or not an array. Unlike BeginRecord it pushes a frame in every
  // case, with a null node when there is nothing to read, so EndList always has one to pop.
  size_t BeginList(std::string_view name, size_t current) override {
    const json* j = Lookup(name);
    if (j && !j->is_array()) {
      Error(name, "expected a list");
      j = nullptr;
    }
    frames_.push_back({j, true, 0, {}, std::string(name)});
    return j ? j->size() : current;
  }
  void EndList() override { frames_.pop_back(); }

 private:
  // One open level of the document. For a list, index counts the elements already handed out; for
  // an object, used holds the keys taken so far. A null node makes lookups inside it find nothing,
  // so existing list elements stay as they are.
  struct Frame {
    const json* node;
    bool isList;
    size_t index;
    std::set<std::string> used;
    std::string name;
  };

  // Finds the JSON for the next field. Inside a list the name is ignored and elements are taken by
  // position, so each call consumes one; inside an object the key is looked up and marked as used.
  // Callers should therefore look a field up just once.
  const json* Lookup(std::string_view name) {
    Frame& f = frames_.back();
    if (!f.node) return nullptr;
    if (f.isList) {
      size_t i = f.index++;
      return i < f.node->size() ? &(*f.node)[i] : nullptr;
    }
    std::string key(name);
    auto it = f.node->find(key);
    if (it == f.node->end()) return nullptr;
    f.used.insert(key);
    return &*it;
  }

  // Builds the readable location of a field from the open frames, such as "waves[2].count" for the
  // field count in the third element of waves.
  std::string Path(std::string_view name) const {
    std::string path;
    for (size_t i = 1; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (!path.empty() && !f.name.empty()) path += ".";
      path += f.name;
      // Lookup has already moved index past the element being read, hence the minus one: while the
      // third element is read, index is 3 and the path shows [2]. The test for 0 keeps the
      // unsigned subtraction from wrapping.
      if (f.isList) path += "[" + std::to_string(f.index == 0 ? 0 : f.index - 1) + "]";
    }
    if (!name.empty()) {
      if (!path.empty()) path += ".";
      path += name;
    }
    return path;
  }

  void Error(std::string_view name, const std::string& message) {
    errors_.push_back(where_ + ": field '" + Path(name) + "': " + message);
  }

  // Adds an error for each key that neither a field nor the reserved set accounts for. The frame
  // passed in must still be on the stack, as the prefix comes from Path.
  void ReportUnused(const Frame& f, const std::set<std::string>& reserved) {
    if (!f.node || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it)
      if (!f.used.count(it.key()) && !reserved.count(it.key())) {
        std::string prefix = Path("");
        errors_.push_back(where_ + ": unknown field '" + (prefix.empty() ? "" : prefix + ".") +
                          it.key() + "'");
      }
  }

  AssetDatabase& assets_;
  const std::unordered_map<int64_t, GameObject*>* ids_;
  std::string where_;
  std::vector<std::string>& errors_;
  std::vector<Frame> frames_;
};

// --- cloning ---------------------------------------------------------------------------------

using Recorded =
    std::variant<bool, int, int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                 Quaternion, Color, Rect, Object*, std::shared_ptr<Asset>, size_t>;

/// Records every field value of a component in visit order.
class RecordVisitor : public FieldVisitor {
 public:
  // One flat sequence without names. List sizes are stored ahead of their elements, while records
  // add nothing of their own, so the values make sense only to a visitor that walks the same
  // fields in the same order.
  std::vector<Recorded> values;
  bool Writes() const override { return false; }
  void Primitive(std::string_view, PrimitivePtr value) override {
    std::visit([this](auto* p) { values.emplace_back(*p); }, value);
  }
  void Reference(std::string_view, RefField& ref) override { values.emplace_back(ref.current); }
  void AssetRef(std::string_view, AssetField& asset) override {
    values.emplace_back(asset.current);
  }
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  size_t BeginList(std::string_view, size_t current) override {
    values.emplace_back(current);
    return current;
  }
  void EndList() override {}
};

/// Plays recorded values into a fresh component, remapping references.
class PlaybackVisitor : public FieldVisitor {
 public:
  // Both arguments are kept by reference and must outlive the visitor. Playback depends on the
  // copy's Visit making the same calls as the original's did while recording.
  PlaybackVisitor(const std::vector<Recorded>& values, const std::map<const Object*, Object*>& map)
      : values_(values), map_(map) {}
  bool Writes() const override { return true; }
  void Primitive(std::string_view, PrimitivePtr value) override {
    // Running past the recorded values leaves the remaining fields alone instead of reading out of
    // bounds.
    if (at_ >= values_.size()) return;
    const Recorded& r = values_[at_++];
    std::visit(
        [&r](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // The recorded type is checked against the field's type. On a mismatch the field keeps
          // its value, though the position has still moved on by one.
          if (auto* v = std::get_if<T>(&r)) *p = *v;
        },
        value);
  }
  void Reference(std::string_view, RefField& ref) override {
    if (at_ >= values_.size()) return;
    auto* target = std::get_if<Object*>(&values_[at_++]);
    if (!target) return;
    auto it = map_.find(*target);
    ref.assign = true;
    // A reference into the copied tree is redirected to the matching copy, while one to an object
    // outside it keeps pointing at the original. Null is not in the map, so it stays null.
    ref.assigned = it != map_.end() ? it->second : *target;
  }
  void AssetRef(std::string_view, AssetField& asset) override {
    if (at_ >= values_.size()) return;
    if (auto* a = std::get_if<std::shared_ptr<Asset>>(&values_[at_++])) {
      asset.assign = true;
      asset.assigned = *a;
    }
  }
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  size_t BeginList(std::string_view, size_t current) override {
    if (at_ >= values_.size()) return current;
    // Returning the recorded size lets the copy's list take the original's length before its
    // elements are played back, even though a fresh component may start with an empty list.
    auto* n = std::get_if<size_t>(&values_[at_++]);
    return n ? *n : current;
  }
  void EndList() override {}

 private:
  const std::vector<Recorded>& values_;
  const std::map<const Object*, Object*>& map_;
  size_t at_ = 0;
};

// Copies one object and its living descendants, parents before children, without component fields.
// It fills map with original-to-copy entries for objects and components, and pairs with the
// components whose fields CopyFields transfers later. On error it returns early with out partly
// filled, which the callers discard.
void CloneObjects(const GameObject& src, CloneResult& out, std::map<const Object*, Object*>& map,
                  std::vector<std::pair<Component*, Component*>>& pairs, std::string& error) {
  auto copy = std::make_unique<GameObject>(src.Name(), nullptr, nullptr);
  // The raw pointer stays valid after the move into out.objects, since moving a unique_ptr, or
  // growing the container that holds it, does not move the object itself.
  GameObject* dst = copy.get();
  out.objects.push_back(std::move(copy));
  dst->Tag(src.Tag());
  dst->Layer(src.Layer());
  map[&src] = dst;
  for (const auto& c : src.Components()) {
    if (!c->IsAlive()) continue;
    const Component& original = *c;  // typeid of a reference, not of a call (clang warns)
    Component* made = nullptr;
    // A new object already has a Transform, so that one is reused; adding another would give the
    // copy two. The exact type test sends a class derived from Transform through the registry
    // instead.
    if (c.get() == &src.transform() && typeid(original) == typeid(Transform)) {
      made = &dst->transform();
    } else {
      const ComponentType* type =
          ComponentRegistry::Global().Find(std::type_index(typeid(original)));
      if (!type) {
        error = "component type " + std::string(typeid(original).name()) + " on '" + src.Name() +
                "' is not registered, so it cannot be copied";
        return;
      }
      made = dst->AddComponent(type->create());
    }
    // Components need map entries as well as objects, because a reference field may point straight
    // at a component.
    map[c.get()] = made;
    pairs.emplace_back(c.get(), made);
  }
  for (GameObject* child : src.Children()) {
    if (!child->IsAlive()) continue;
    // The recursive call appends the child's copy first and its descendants after it, so this
    // index finds the child's copy afterwards. With 4 objects before the call, the child is
    // objects[4].
    size_t before = out.objects.size();
    CloneObjects(*child, out, map, pairs, error);
    if (!error.empty()) return;
    out.objects[before]->transform().SetParent(&dst->transform(), false);
  }
  dst->SetActive(src.ActiveSelf());
}

}  // namespace

namespace {

using CloneMap = std::map<const Object*, Object*>;
using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

// Copies one original's objects into out and notes its root copy.
bool CloneRoot(const GameObject& original, CloneResult& out, CloneMap& map, ComponentPairs& pairs,
               std::string& error) {
  // Remembers where this original's copies begin, as out may already hold those of earlier
  // originals. The object at this position is the root copy.
  const size_t first = out.objects.size();
  CloneObjects(original, out, map, pairs, error);
  if (!error.empty()) return false;
  out.roots.push_back(out.objects[first].get());
  return true;
}

// Fills the copied components' fields once every object exists, so references resolve.
void CopyFields(const ComponentPairs& pairs, const CloneMap& map) {
  // Values are recorded and played back one component at a time. The map must be complete by now:
  // an object copied later would be missing from it, and references to it would stay on the
  // original.
  for (const auto& [src, dst] : pairs) {
    RecordVisitor rec;
    src->Visit(rec);
    PlaybackVisitor play(rec.values, map);
    dst->Visit(play);
  }
}

}  // namespace

// Copies a single tree. On failure the local result is dropped with all its objects, and the
// caller gets an empty result and the error text.
CloneResult CloneHierarchy(const GameObject& original, std::string& error) {
  CloneResult out;
  CloneMap map;
  ComponentPairs pairs;
  if (!CloneRoot(original, out, map, pairs, error)) return {};
  CopyFields(pairs, map);
  out.root = out.roots.front();
  return out;
}

// Copies several trees as one unit. They share one map and their fields are copied after the last
// tree is built, so references between the originals become references between the copies. One
// failure discards all the copies, and an empty input gives a null root without an error.
CloneResult CloneHierarchies(const std::vector<GameObject*>& originals, std::string& error) {
  CloneResult out;
  CloneMap map;
  ComponentPairs pairs;
  for (const GameObject* original : originals)
    if (!CloneRoot(*original, out, map, pairs, error)) return {};
  CopyFields(pairs, map);
  out.root = out.roots.empty() ? nullptr : out.roots.front();
  return out;
}

// --- template files ----------------------------------------------------------------------------

namespace {

// A component whose fields wait for the second loading pass. node points into the parsed document
// and component into the template, so both must stay alive until the pass is over.
struct PendingFields {
  Component* component;
  const json* node;
  std::string where;
};

// Builds the prefix of error messages, for example "door.json: object 'Door' (id 7)". The id is
// left out when it is missing or not a whole number.
std::string Describe(const std::string& file, const json& node, const std::string& name) {
  std::string s = file + ": object '" + name + "'";
  if (node.contains("id") && node["id"].is_number_integer())
    s += " (id " + std::to_string(node["id"].get<int64_t>()) + ")";
  return s;
}

// First loading pass: creates the object, its components and, recursively, its children, and
// queues the component fields in pending. Most mistakes are noted in errors and building goes on,
// so one load can report many of them; the caller rejects the template if errors is not empty.
void BuildObject(Template& t, const json& node, GameObject* parent, const std::string& file,
                 std::unordered_map<int64_t, GameObject*>& ids, std::vector<PendingFields>& pending,
                 std::vector<std::string>& errors, bool& overLimit) {
  // Checked before the object is created, so the count stays at or below the limit, and the
  // recursion meets the same check for nested children.
  if (t.Objects().size() >= Template::kMaxObjects) {
    // Said once; the objects after it are not looked at.
    if (!overLimit)
      errors.push_back(file + ": more than " + std::to_string(Template::kMaxObjects) +
                       " objects, the most a template may hold");
    overLimit = true;
    return;
  }
  if (!node.is_object()) {
    errors.push_back(file + ": every object must be a JSON object");
    return;
  }
  std::string name = "GameObject";
  if (node.contains("name") && !node["name"].is_string())
    errors.push_back(file + ": object name must be a text");
  else if (node.contains("name"))
    name = node["name"].get<std::string>();
  std::string where = Describe(file, node, name);
  static const std::set<std::string> known = {"id",    "name",       "tag",     "active",
                                              "layer", "components", "children"};
  // A misspelt key such as "componets" would otherwise drop part of the object without notice.
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!known.count(it.key())) errors.push_back(where + ": unknown key '" + it.key() + "'");

  GameObject* go = t.CreateObject(name, parent);
  if (node.contains("id")) {
    if (!node["id"].is_number_integer()) {
      errors.push_back(where + ": \"id\" must be a whole number");
    } else {
      int64_t id = node["id"].get<int64_t>();
      // emplace does not overwrite, so after a duplicate id the first object keeps it. References
      // still resolve in the second pass, while the recorded error makes the load fail in the end.
      if (!ids.emplace(id, go).second)
        errors.push_back(where + ": id " + std::to_string(id) + " is used twice");
    }
  }
  if (node.contains("tag")) {
    if (node["tag"].is_string())
      go->Tag(node["tag"].get<std::string>());
    else
      errors.push_back(where + ": \"tag\" must be a text");
  }
  if (node.contains("layer")) {
    if (node["layer"].is_number_integer())
      go->Layer(node["layer"].get<int>());
    else
      errors.push_back(where + ": \"layer\" must be a whole number");
  }
  if (node.contains("active")) {
    if (node["active"].is_boolean())
      go->SetActive(node["active"].get<bool>());
    else
      errors.push_back(where + ": \"active\" must be true or false");
  }
  if (node.contains("components")) {
    const json& comps = node["components"];
    if (!comps.is_array()) {
      errors.push_back(where + ": \"components\" must be a list");
    } else {
      for (const json& c : comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          errors.push_back(where + ": every component needs a \"type\" text");
          continue;
        }
        std::string type = c["type"].get<std::string>();
        std::string cwhere = where + ": component '" + type + "'";
        Component* made = nullptr;
        // The object comes with its Transform, so an entry of this type configures the existing
        // one. Leaving the entry out is allowed and keeps the default transform.
        if (type == "Transform") {
          made = &go->transform();
        } else {
          const ComponentType* entry = ComponentRegistry::Global().Find(type);
          if (!entry) {
            errors.push_back(cwhere + ": unknown component type");
            continue;
          }
          made = go->AddComponent(entry->create());
        }
        // The address of c refers to the element inside the document, not to a temporary, because
        // the loop iterates by reference.
        pending.push_back({made, &c, cwhere});
      }
    }
  }
  if (node.contains("children")) {
    const json& kids = node["children"];
    if (!kids.is_array()) {
      errors.push_back(where + ": \"children\" must be a list");
    } else {
      for (const json& k : kids)
        BuildObject(t, k, go, file, ids, pending, errors, overLimit);
    }
  }
}

// Joins at most 20 messages, one per line, and counts the rest: 25 errors give 20 lines followed
// by "(and 5 more)".
std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string out;
  for (size_t i = 0; i < errors.size() && i < 20; ++i) {
    if (i) out += "\n";
    out += errors[i];
  }
  if (errors.size() > 20) out += "\n(and " + std::to_string(errors.size() - 20) + " more)";
  return out;
}

// Reads the whole file in binary mode, so no line-ending conversion changes the bytes. Returns
// false, leaving text untouched, when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

}  // namespace

// Parses the text, builds all objects with BuildObject, then reads the queued component fields.
// Returns null with error set if anything was wrong; fileName serves just as the prefix of the
// messages.
std::shared_ptr<Template> LoadTemplateJson(AssetDatabase& assets, const std::string& text,
                                           const std::string& fileName, std::string& error) {
  json doc;
  if (std::string fault; !ParseJsonText(text, doc, fault)) {
    error = fileName + ": malformed JSON: " + fault;
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error = fileName + ": expected an object with an \"objects\" list";
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  std::unordered_map<int64_t, GameObject*> ids;
  std::vector<PendingFields> pending;
  std::vector<std::string> errors;
  bool overLimit = false;
  for (const json& node : doc["objects"])
    BuildObject(*t, node, nullptr, fileName, ids, pending, errors, overLimit);
  if (overLimit) {
    error = JoinErrors(errors);
    return nullptr;  // the fields of that many objects are not worth reading
  }
  // Runs after every object exists and ids is complete, so order in the file does not matter to
  // references. "type" is reserved because BuildObject has already consumed it, and it would
  // otherwise be reported as an unknown field.
  for (const PendingFields& p : pending) {
    JsonReadVisitor reader(assets, &ids, p.where, errors);
    reader.Read(*p.node, [&](FieldVisitor& v) { p.component->Visit(v); }, {"type"});
  }
  if (!errors.empty()) {
    error = JoinErrors(errors);
    return nullptr;  // nothing half-way: the template and its objects go
  }
  return t;
}

// Goes through the asset database and so depends on the Template loader that RegisterDataLoaders
// installs. The cast yields null when loading failed.
std::shared_ptr<Template> LoadTemplateFile(AssetDatabase& assets, const std::string& path,
                                           std::string& error) {
  AssetLoadResult r = assets.Load(std::type_index(typeid(Template)), path);
  error = r.error;
  return std::dynamic_pointer_cast<Template>(r.asset);
}

// Reads one object's fields without a scene around it: passing null ids makes non-null references
// an error. Fields are written as the visit proceeds, so after a false result the target may be
// partly filled and should be discarded.
bool ReadRecordJson(AssetDatabase& assets, const json& data, const std::string& fileName,
                    const std::function<void(FieldVisitor&)>& visit, std::string& error) {
  if (!data.is_object()) {
    error = fileName + ": expected a JSON object";
    return false;
  }
  std::vector<std::string> errors;
  JsonReadVisitor reader(assets, nullptr, fileName, errors);
  reader.Read(data, visit, {});
  if (!errors.empty()) {
    error = JoinErrors(errors);
    return false;
  }
  return true;
}

bool ReadRecordFile(AssetDatabase& assets, const std::string& fullPath,
                    const std::function<void(FieldVisitor&)>& visit, std::string& error) {
  std::string text;
  if (!ReadFile(fullPath, text)) {
    error = fullPath + ": cannot be read";
    return false;
  }
  json doc;
  if (std::string fault; !ParseJsonText(text, doc, fault)) {
    error = fullPath + ": malformed JSON: " + fault;
    return false;
  }
  return ReadRecordJson(assets, doc, fullPath, visit, error);
}

namespace detail {
// The record is not touched here directly, so visit must be bound to the same object that is
// passed as record. On failure the result holds no asset, which keeps a half-read record from
// being returned.
AssetLoadResult LoadRecordFile(AssetDatabase& assets, const std::string& fullPath,
                               std::shared_ptr<Asset> record,
                               const std::function<void(FieldVisitor&)>& visit) {
  std::string error;
  if (!ReadRecordFile(assets, fullPath, visit, error)) return {nullptr, error};
  return {std::move(record), ""};
}
}  // namespace detail

// --- dumping -----------------------------------------------------------------------------------

namespace {

// Writes vectors, quaternions, colours and rectangles as number arrays in the order
// PrimitiveReader expects. A quaternion is written with four components, not as Euler angles, so
// it reads back through the raw form.
json PrimitiveToJson(PrimitivePtr value) {
  return std::visit(
      [](auto* p) -> json {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, Vector2>)
          return json::array({p->x, p->y});
        else if constexpr (std::is_same_v<T, Vector3>)
          return json::array({p->x, p->y, p->z});
        else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>)
          return json::array({p->x, p->y, p->z, p->w});
        else if constexpr (std::is_same_v<T, Color>)
          return json::array({p->r, p->g, p->b, p->a});
        else if constexpr (std::is_same_v<T, Rect>)
          return json::array({p->x, p->y, p->width, p->height});
        else
          return json(*p);
      },
      value);
}

// Writes a component's fields into a JSON tree. stack_ holds the containers that are open and
// last_ the value most recently stored, which BeginRecord and BeginList then open. These raw
// pointers hold because nothing is added to a parent while its newest child is still open.
class JsonWriteVisitor : public FieldVisitor {
 public:
  JsonWriteVisitor(json& root, const std::map<const GameObject*, int64_t>& ids) : ids_(ids) {
    stack_.push_back(&root);
  }
  bool Writes() const override { return false; }
  void Primitive(std::string_view name, PrimitivePtr value) override {
    Put(name, PrimitiveToJson(value));
  }
  void Reference(std::string_view name, RefField& ref) override {
    if (!ref.current) {
      Put(name, nullptr);
      return;
    }
    GameObject* go = dynamic_cast<GameObject*>(ref.current);
    // A reference target that is not a GameObject is taken to be a Component, and its owning
    // object supplies the id.
    if (!go) go = &static_cast<Component*>(ref.current)->gameObject();
    json r;
    auto it = ids_.find(go);
    // Objects inside the dump have ids from 1 upwards. One outside it is written with its negated
    // instance id, which sets it apart from those numbers.
    r["ref"] = it != ids_.end() ? it->second : -static_cast<int64_t>(go->InstanceId());
    // Searches for the position at which resolve gives back this same target. The second component
    // of a type gets "index": 1, while position 0 is left out because the reader assumes it.
    for (int i = 0; i < 64; ++i)
      if (ref.resolve(*go, i) == ref.current) {
        if (i) r["index"] = i;
        break;
      }
    Put(name, r);
  }
  void AssetRef(std::string_view name, AssetField& asset) override {
    if (!asset.current)
      Put(name, nullptr);
    else
      Put(name, asset.current->AssetPath().empty() ? "<made in code>" : asset.current->AssetPath());
  }
  bool BeginRecord(std::string_view name) override {
    Put(name, json::object());
    stack_.push_back(last_);
    return true;
  }
  void EndRecord() override { stack_.pop_back(); }
  size_t BeginList(std::string_view name, size_t current) override {
    Put(name, json::array());
    stack_.push_back(last_);
    return current;
  }
  void EndList() override { stack_.pop_back(); }

 private:
  // Arrays take the value at the end and ignore the name; objects store it under the name. last_
  // must be taken after the insertion, since appending to an array can move its elements.
  void Put(std::string_view name, json value) {
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      last_ = &top.back();
    } else {
      top[std::string(name)] = std::move(value);
      last_ = &top[std::string(name)];
    }
  }
  const std::map<const GameObject*, int64_t>& ids_;
  std::vector<json*> stack_;
  json* last_ = nullptr;
};

// Dumps an object and its living descendants in the layout BuildObject reads. ids must come from
// NumberObjects on the same tree, because at throws for an object without a number.
json DumpObject(const GameObject& o, const std::map<const GameObject*, int64_t>& ids) {
  json node;
  node["id"] = ids.at(&o);
  node["name"] = o.Name();
  node["tag"] = o.Tag();
  node["active"] = o.ActiveSelf();
  if (o.Layer()) node["layer"] = o.Layer();
  // Created as an explicit array, so an object with no living components is written with [] rather
  // than null, which the loader would reject as not being a list.
  json comps = json::array();
  for (const auto& c : o.Components()) {
    if (!c->IsAlive()) continue;
    json cj;
    cj["type"] = c->TypeName();
    JsonWriteVisitor w(cj, ids);
    c->Visit(w);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  json kids = json::array();
  for (GameObject* child : o.Children())
    if (child->IsAlive()) kids.push_back(DumpObject(*child, ids));
  if (!kids.empty()) node["children"] = std::move(kids);
  return node;
}

// Numbers the tree parents first: the root is 1, its first child 2, that child's own child 3, and
// the root's second child 4. Objects that are no longer alive are numbered too but not dumped, so
// the written ids can have gaps.
void NumberObjects(const GameObject& o, std::map<const GameObject*, int64_t>& ids) {
  ids[&o] = static_cast<int64_t>(ids.size()) + 1;
  for (GameObject* c : o.Children())
    NumberObjects(*c, ids);
}

}  // namespace

std::string DumpHierarchy(const GameObject& root) {
  std::map<const GameObject*, int64_t> ids;
  // Numbering must finish before dumping starts, so that a reference to an object further down the
  // tree already finds its id.
  NumberObjects(root, ids);
  json doc;
  doc["objects"] = json::array({DumpObject(root, ids)});
  return doc.dump(2);
}

// --- registration ------------------------------------------------------------------------------

void RegisterEngineTypes(ComponentRegistry& registry) {
  // The presence of Transform stands for the whole set, so a repeated call returns without
  // registering again.
  if (registry.Find("Transform")) return;
  registry.Register<Transform>("Transform");
  registry.Register<Camera>("Camera");
}

void RegisterDataLoaders(AssetDatabase& assets) {
  // The loader keeps a reference to the database, because a template's fields may load further
  // assets from it. The database must therefore stay alive at the same address for as long as the
  // loader can be called.
  assets.RegisterLoader<Template>([&assets](const std::string& fullPath) -> AssetLoadResult {
    std::string text;
    if (!ReadFile(fullPath, text)) return {nullptr, fullPath + ": cannot be read"};
    std::string error;
    auto t = LoadTemplateJson(assets, text, fullPath, error);
    return {t, error};
  });
  RegisterDeferredLoader<Template>(assets);
}

// --- the registry ------------------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Global() {
  // Built on the first call, so it is ready even when other static initialisers register types
  // before main.
  static ComponentRegistry registry;
  return registry;
}

// An entry sharing either the name or the C++ type is replaced in place, so registering a type
// again under a new name drops the old name. Pointers from Find lead into types_, so they should
// be used at once and not kept across an Add.
void ComponentRegistry::Add(ComponentType type) {
  for (auto& t : types_)
    if (t.name == type.name || t.type == type.type) {
      t = std::move(type);
      return;
    }
  types_.push_back(std::move(type));
}

// Matches the exact, case-sensitive name used in template files and returns null for an unknown
// one.
const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t.name == name) return &t;
  return nullptr;
}

// Used when cloning, where the dynamic type of a component is known but not its registered name.
// Base classes do not match, so a derived component needs its own entry.
const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  for (const auto& t : types_)
    if (t.type == type) return &t;
  return nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
  const ComponentType* t = Find(type);
  // The fallback is the implementation's own type name, which may be mangled and differs between
  // compilers, so it suits messages rather than stored data.
  return t ? t->name : type.name();
}

}  // namespace platform
