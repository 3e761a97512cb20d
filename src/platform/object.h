#pragma once
// Scene objects: a tree of placed objects carrying components and behaviours.
// Objects are owned by their parent (or by the engine for roots); references
// that may outlive their target are held as Ref<T>, which turns empty once the
// target's object has been destroyed.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"

namespace snipnet {

class Engine;
class GameObject;

// Base of everything attached to a scene object.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Liveness token shared with Ref<T>; reset when the object is really removed.
using LifeToken = std::shared_ptr<const int>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit empty reference
  Ref(T* target);         // NOLINT: implicit from a live pointer
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<const int> life_;
  T* ptr_ = nullptr;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  bool activeInHierarchy() const;
  bool destroyed() const { return destroyPending_; }

  // Hierarchy. Children are kept in scene order (draw order for UI).
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(const std::string& name) const;  // depth-first by name

  // Placement. Local values are relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::FromEuler(e); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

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
    for (const auto& ch : children_)
      if (auto* t = ch->GetInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  const LifeToken& life() const { return life_; }

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);
  void ForEachInSubtree(const std::function<void(GameObject&)>& fn);
  bool onlyTranslates() const;  // no turn and unit scale of its own
  std::unique_ptr<GameObject> DetachChild(GameObject& child);

  // What every frame reads comes first, to share as few cache lines as possible.
  Engine* engine_;
  GameObject* parent_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool active_ = true;
  bool destroyPending_ = false;
  bool registered_ = false;  // its components are known to the engine
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
  LifeToken life_ = std::make_shared<const int>(0);
};

// A template object: a factory that builds a fresh object tree on each clone.
using Template = std::function<std::unique_ptr<GameObject>(Engine&)>;

inline Engine& Component::engine() const { return owner_->engine(); }

namespace detail {
inline const GameObject* OwnerOf(const GameObject* o) { return o; }
inline const GameObject* OwnerOf(const Component* c) { return &c->gameObject(); }
}  // namespace detail

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
  if (target) life_ = detail::OwnerOf(target)->life();
}

}  // namespace snipnet
