#pragma once
// Small helpers for the controller's writes to scene objects: each one skips
// a reference that is empty (unwired, or its object destroyed).
#include <string>

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace snipnet::menu_widgets {

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

inline bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeSelf();
}

inline void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

inline void SetLabel(const Ref<Text>& label, int number) { SetLabel(label, std::to_string(number)); }

inline void SetFlag(const Ref<Animator>& animator, const std::string& parameter, bool value) {
  if (Animator* a = animator.get()) a->SetBool(parameter, value);
}

inline GameObject* ChildOf(GameObject* object, size_t index) {
  return object && index < object->childCount() ? object->child(index) : nullptr;
}

// The background shapes' colour: the inverted theme background, faint.
inline Color BackgroundShapeColor(Color background) {
  return {1 - background.r, 1 - background.g, 1 - background.b, 0.1960784f};
}

inline void PaintImage(GameObject* object, Color color) {
  if (!object) return;
  if (Image* image = object->Get<Image>()) image->color = color;
}

}  // namespace snipnet::menu_widgets
