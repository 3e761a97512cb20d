#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"

namespace snipnet {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), pool_(&engine.placements()), handle_(pool_->Acquire(*this)), name_(std::move(name)) {}

// Components and children go while the object's own slot still names it;
// each first to last, as the standard libraries destroy a vector's elements in
// different orders and a game must end the same way on every platform.
GameObject::~GameObject() {
  for (auto& c : components_) c.reset();
  components_.clear();
  for (auto& child : children_) child.reset();
  children_.clear();
  pool_->Release(handle_.slot);
}

bool GameObject::activeInHierarchy() const { return pool_->ActiveInHierarchy(handle_.slot); }

GameObject* GameObject::child(size_t index) const {
  const auto& c = children();
  return index < c.size() ? c[index].get() : nullptr;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->parent_ = this;
  child->placement().parent = handle_.slot;
  child->indexInParent_ = uint32_t(children_.size());
  children_.push_back(std::move(child));
  if (registered_) engine_->Register(ref);
  return ref;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  if (child.parent_ != this) return nullptr;
  auto owned = std::move(children_[child.indexInParent_]);
  ++childHoles_;
  // Holes are closed when the children are next read, or once they are the
  // larger part, so the list never grows past twice its live length.
  if (childHoles_ * 2 > children_.size()) CloseChildHoles();
  owned->parent_ = nullptr;
  owned->placement().parent = kNoSlot;
  return owned;
}

void GameObject::CloseChildHoles() const {
  std::erase_if(children_, [](const auto& c) { return !c; });
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = uint32_t(i);
  childHoles_ = 0;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& c : children()) {
    if (c->name_ == name) return c.get();
    if (auto* found = c->FindChild(name)) return found;
  }
  return nullptr;
}

void GameObject::ForEachInSubtree(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  for (const auto& c : children()) c->ForEachInSubtree(fn);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->engine_ = engine_;
  c->owner_ = this;
  c->ownerSlot_ = handle_.slot;
  components_.push_back(std::move(c));
  if (registered_) engine_->RegisterComponent(*components_.back());
}

Vec3 GameObject::position() const { return pool_->Position(handle_.slot); }

Vec3 Component::position() const { return engine_->placements().Position(ownerSlot_); }

// An object's placement names its parent's slot whenever it has a parent.
void Component::setPosition(Vec3 world) {
  PlacementPool& pool = engine_->placements();
  Placement& p = pool[ownerSlot_];
  p.localPosition = p.parent != kNoSlot ? pool.InverseTransformPoint(p.parent, world) : world;
}

void GameObject::setPosition(Vec3 world) {
  placement().localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat GameObject::rotation() const { return pool_->Rotation(handle_.slot); }

void GameObject::setRotation(Quat world) {
  placement().localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 GameObject::lossyScale() const { return pool_->LossyScale(handle_.slot); }

Vec3 GameObject::TransformPoint(Vec3 local) const { return pool_->TransformPoint(handle_.slot, local); }

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  return pool_->InverseTransformPoint(handle_.slot, world);
}

void GameObject::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 forward = worldTarget - position();
  if (SqrMagnitude(forward) < 1e-12f) return;
  setRotation(Quat::LookRotation(forward, worldUp));
}

void GameObject::setUp(Vec3 worldDirection) {
  setRotation(Quat::FromTo({0, 1, 0}, worldDirection));
}

}  // namespace snipnet
