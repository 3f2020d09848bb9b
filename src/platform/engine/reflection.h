#pragma once
// Field reflection: every component type (and every nested record) lists its fields
// through one `Visit(FieldVisitor&)` function. The same description serves loading
// from data, cloning templates and dumping a scene.
//
//   void MyComponent::Visit(FieldVisitor& v) {
//     Behaviour::Visit(v);          // the base's fields first
//     v.Field("speed", speed);
//     v.Field("target", target);    // a Ref<T>: saved as a reference, remapped by clones
//     v.Field("picture", picture);  // a std::shared_ptr<SomeAsset>: saved as its path
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace platform {

class GameObject;
class Component;
class Transform;

/// A pointer to one plain field value, whatever its type.
using PrimitivePtr = std::variant<bool*, int*, int64_t*, float*, double*, std::string*, Vector2*,
                                  Vector3*, Vector4*, Quaternion*, Color*, Rect*>;

/// A reference field, seen through its target's object and a type check.
struct RefField {
  /// The current target (null when empty).
  Object* current = nullptr;
  /// The target to store, set by visitors that write; `assign` is true when they did.
  Object* assigned = nullptr;
  bool assign = false;
  /// Whether o has the field's type.
  std::function<bool(Object*)> accepts;
  /// The index-th target of the field's type on an object (the object itself when the
  /// field refers to objects), or null.
  std::function<Object*(GameObject&, int index)> resolve;
  /// The field's target type, for messages.
  const char* typeName = "";
};

/// An asset field, seen through the asset base.
struct AssetField {
  std::shared_ptr<Asset> current;
  std::shared_ptr<Asset> assigned;
  bool assign = false;
  std::type_index type = std::type_index(typeid(Asset));
  /// Whether a asset has the field's type.
  std::function<bool(const std::shared_ptr<Asset>&)> accepts;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
requires std::is_base_of_v<Asset, T>
struct IsSharedAsset<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

/// A field type that keeps a shared asset and hands it to reflection through Wrapper()
/// (such as AssetHandle<T> of the device assets): visited as that asset.
template <class T>
concept AssetHolder = requires(T& holder) {
  requires IsSharedAsset<std::remove_cvref_t<decltype(holder.Wrapper())>>::value;
};

/// Walks the fields of a component or record. Subclasses read, write or copy them.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  /// Visits one field of any supported type: plain values, enumerations (as int),
  /// Ref<T>, shared assets (or an AssetHolder of one), vectors of those, and records with
  /// a Visit member.
  template <class T>
  void Field(std::string_view name, T& value);

  /// Whether this visitor stores into the fields it visits (readers and clones do).
  virtual bool Writes() const = 0;

  virtual void Primitive(std::string_view name, PrimitivePtr value) = 0;
  virtual void Reference(std::string_view name, RefField& ref) = 0;
  virtual void AssetRef(std::string_view name, AssetField& asset) = 0;
  /// Enters a nested record; false skips it (absent in the data).
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  /// Enters a list; returns the element count to use (the data's, or `current`).
  virtual size_t BeginList(std::string_view name, size_t current) = 0;
  virtual void EndList() = 0;
};

namespace detail {
template <class T>
Object* ResolveOn(GameObject& go, int index);
}

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int v = static_cast<int>(value);
    Primitive(name, &v);
    if (Writes()) value = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                       std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                       std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                       std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                       std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
    Primitive(name, &value);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    RefField ref;
    ref.current = value.Get();
    ref.accepts = [](Object* o) { return o == nullptr || dynamic_cast<Target*>(o) != nullptr; };
    ref.resolve = [](GameObject& go, int index) { return detail::ResolveOn<Target>(go, index); };
    ref.typeName = typeid(Target).name();
    Reference(name, ref);
    if (ref.assign) value = dynamic_cast<Target*>(ref.assigned);
  } else if constexpr (IsSharedAsset<T>::value) {
    using Target = typename IsSharedAsset<T>::Target;
    AssetField asset;
    asset.current = value;
    asset.type = std::type_index(typeid(Target));
    asset.accepts = [](const std::shared_ptr<Asset>& a) {
      return a == nullptr || dynamic_cast<Target*>(a.get()) != nullptr;
    };
    AssetRef(name, asset);
    if (asset.assign) value = std::dynamic_pointer_cast<Target>(asset.assigned);
  } else if constexpr (AssetHolder<T>) {
    Field(name, value.Wrapper());
  } else if constexpr (IsVector<T>::value) {
    using Element = typename IsVector<T>::Element;
    size_t n = BeginList(name, value.size());
    if (Writes()) value.resize(n);
    if constexpr (std::is_same_v<Element, bool>) {
      for (size_t i = 0; i < n; ++i) {
        bool b = value[i];
        Field("", b);
        value[i] = b;
      }
    } else {
      for (size_t i = 0; i < n && i < value.size(); ++i)
        Field("", value[i]);
    }
    EndList();
  } else {
    if (BeginRecord(name)) {
      value.Visit(*this);
      EndRecord();
    }
  }
}

/// Describes one registered component type.
struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  /// Lower runs earlier within each callback step; ties go by creation order.
  int executionOrder = 0;
  std::function<std::unique_ptr<Component>()> create;
  /// Whether the type is a Transform (it then replaces the object's transform).
  bool isTransform = false;
};

/// Component types by name and by C++ type. One registry serves the process.
class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  /// Registers T under name. Registering the same name again replaces the entry.
  template <class T>
  void Register(std::string name, int executionOrder = 0);

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  /// The registered name of a type, or its C++ name when it is not registered.
  std::string NameOf(std::type_index type) const;

 private:
  void Add(ComponentType type);
  std::vector<ComponentType> types_;
};

// Defined here, beside its declaration, so a registering file needs only the header of the
// type it registers. T is complete there, and so is Component, its base.
template <class T>
void ComponentRegistry::Register(std::string name, int executionOrder) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  ComponentType type;
  type.name = std::move(name);
  type.type = std::type_index(typeid(T));
  type.executionOrder = executionOrder;
  type.create = [] { return std::unique_ptr<Component>(new T()); };
  type.isTransform = std::is_base_of_v<Transform, T>;
  Add(std::move(type));
}

}  // namespace platform
