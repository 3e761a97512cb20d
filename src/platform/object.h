#pragma once
// Scene objects: a tree of placed objects carrying components and behaviours.
// Objects are owned by their parent (or by the engine for roots); their
// placement lives in the engine's placement store (platform/placement.h).
// References that may outlive their target are held as Ref<T>, which turns
// empty once the target's object has been destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/placement.h"

namespace snipnet {

class Engine;
class GameObject;
struct RegistrySlots;

// Base of everything attached to a scene object.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const { return *engine_; }

  // The owner's world position, through the placement store alone: a walk
  // over thousands of behaviours then never visits their objects.
  Vec3 position() const;
  void setPosition(Vec3 world);

 private:
  friend class GameObject;
  friend class Engine;
  friend struct RegistrySlots;
  Engine* engine_ = nullptr;
  GameObject* owner_ = nullptr;
  uint32_t ownerSlot_ = kNoSlot;  // the owner's placement slot, for walks that skip the owner
  // Where the engine keeps it: its kind's registry and its place there.
  uint8_t kind_ = 0;
  uint32_t registryIndex_ = kNoSlot;
};

// A reference that turns empty once its target's object has been destroyed:
// it keeps the object's placement handle and asks the store whether it lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit empty reference
  Ref(T* target);         // NOLINT: implicit from a live pointer
  T* get() const { return pool_ && pool_->Alive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  // The placement handle of the target's object (stale once it has gone).
  ObjectHandle handle() const { return handle_; }

 private:
  T* ptr_ = nullptr;
  const PlacementPool* pool_ = nullptr;
  ObjectHandle handle_;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  bool activeSelf() const { return placement().active; }
  void SetActive(bool active) { placement().active = active; }
  bool activeInHierarchy() const;
  bool destroyed() const { return destroyPending_; }

  // Hierarchy. Children are kept in scene order (draw order for UI).
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children().size(); }
  GameObject* child(size_t index) const;
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  const std::vector<std::unique_ptr<GameObject>>& children() const {
    if (childHoles_) CloseChildHoles();
    return children_;
  }
  GameObject* FindChild(const std::string& name) const;  // depth-first by name

  // Placement. Local values are relative to the parent.
  Vec3 localPosition() const { return placement().localPosition; }
  void setLocalPosition(Vec3 p) { placement().localPosition = p; }
  Quat localRotation() const { return placement().localRotation; }
  Vec3 localEulerAngles() const { return placement().localRotation.ToEuler(); }
  void setLocalEulerAngles(Vec3 e) { placement().localRotation = Quat::FromEuler(e); }
  Vec3 localScale() const { return placement().localScale; }
  void setLocalScale(Vec3 s) { placement().localScale = s; }

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Quat rotation() const;  // world
  void setRotation(Quat world);
  Vec3 lossyScale() const;  // world scale, ignoring skew
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Roll-free turn so that local z points at `worldTarget`; no change when the target is here.
  void LookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});
  // Turns the object so that its local y axis points along `worldDirection`.
  void setUp(Vec3 worldDirection);

  // Components. Add<T> attaches a new component (behaviours included).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInChildren() const {  // this object first, then depth-first
    if (auto* t = Get<T>()) return t;
    for (const auto& ch : children())
      if (auto* t = ch->GetInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The object's slot in the engine's placement store, and its generation.
  ObjectHandle handle() const { return handle_; }

 private:
  friend class Engine;
  template <class T>
  friend class Ref;
  Placement& placement() const { return (*pool_)[handle_.slot]; }
  void Attach(std::unique_ptr<Component> c);
  void ForEachInSubtree(const std::function<void(GameObject&)>& fn);
  // Takes the child out; its place in `children_` stays empty until the next
  // read of the children, so a destroy does not shift its siblings.
  std::unique_ptr<GameObject> DetachChild(GameObject& child);
  void CloseChildHoles() const;

  Engine* engine_;
  PlacementPool* pool_;
  ObjectHandle handle_;
  GameObject* parent_ = nullptr;
  uint32_t indexInParent_ = 0;  // place in the parent's `children_`
  bool destroyPending_ = false;
  bool registered_ = false;  // its components are known to the engine
  mutable uint32_t childHoles_ = 0;  // emptied places in `children_`
  mutable std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
};

// A template object: a factory that builds a fresh object tree on each clone.
using Template = std::function<std::unique_ptr<GameObject>(Engine&)>;

namespace detail {
inline const GameObject* OwnerOf(const GameObject* o) { return o; }
inline const GameObject* OwnerOf(const Component* c) { return &c->gameObject(); }
}  // namespace detail

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
  if (!target) return;
  const GameObject* owner = detail::OwnerOf(target);
  pool_ = owner->pool_;
  handle_ = owner->handle();
}

}  // namespace snipnet
