#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"

namespace snipnet {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components, then children, each first to last: the standard libraries
  // destroy a vector's elements in different orders, and a game must end the
  // same way on every platform.
  for (auto& c : components_) c.reset();
  for (auto& child : children_) child.reset();
}

void GameObject::SetActive(bool active) { active_ = active; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  if (registered_) engine_->Register(ref);
  return ref;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* found = c->FindChild(name)) return found;
  }
  return nullptr;
}

void GameObject::ForEachInSubtree(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  for (const auto& c : children_) c->ForEachInSubtree(fn);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  components_.push_back(std::move(c));
  if (registered_) engine_->RegisterComponent(*components_.back());
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat GameObject::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void GameObject::setRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Most parents only carry a position (a network root, a plain group); their
// points then need no turn or scale, which give the same result for these.
bool GameObject::onlyTranslates() const {
  return localScale_ == Vec3{1, 1, 1} && localRotation_.w == 1 && localRotation_.x == 0 &&
         localRotation_.y == 0 && localRotation_.z == 0;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  const Vec3 here = onlyTranslates() ? local + localPosition_
                                     : localRotation_.Rotate(Scale(localScale_, local)) + localPosition_;
  return parent_ ? parent_->TransformPoint(here) : here;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (onlyTranslates()) return inParent - localPosition_;
  const Vec3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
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
