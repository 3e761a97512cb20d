#pragma once
// UI widgets. UI objects live under the canvas, whose layout root scales
// layout units into world units. A UI object's local position is its centre in
// its parent's units; UiRect gives its size. Children draw over their parent,
// later siblings over earlier ones, and the topmost raycast target under the
// pointer takes the press; the press goes to the nearest Button, Slider or
// TouchSurface on that target or its ancestors.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list_kinds.h"
#include "platform/object.h"

namespace snipnet {

class UiRect : public Component {
 public:
  explicit UiRect(Vec2 s = {100, 100}) : size(s) {}
  Vec2 size;          // in the parent's units
  float alpha = 1;    // multiplies the alpha of this object and its children
  // Centre and half-size in world units (rotation is not used for UI).
  Vec3 WorldCenter() const;
  Vec2 WorldHalfSize() const;
  float HierarchyAlpha() const;
};

class Image : public Component {
 public:
  Color color{1, 1, 1, 1};
  PicturePtr picture;          // drawn tinted by `color`; none draws a plain plate
  float fillAmount = 1;        // 0..1, horizontal fill from the left
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 0;      // layout units, for Rounded
  bool raycastTarget = true;
};

class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 60;  // layout units
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

class Button : public Component {
 public:
  std::function<void()> onClick;  // on release over the button
};

// A horizontal slider. Its value-changed event fires on every change of
// value, whether the player or code made it.
class Slider : public Component {
 public:
  float minValue = 0, maxValue = 1;
  float value() const { return value_; }
  void SetValue(float v);
  std::function<void(float)> onValueChanged;
  Ref<Image> fill;           // optional: its fillAmount follows the value
  Ref<GameObject> handle;    // optional: moved along the slider's width
  // The player's press at a world x: a press on the handle (`onHandle`) takes
  // hold of it where it is drawn, also where it stands out past the slider's
  // ends; a press elsewhere puts the handle there. Drags then move it with
  // the pointer.
  void Press(float worldX, bool onHandle);
  void Drag(float worldX);

 private:
  void SetFromPointerX(float worldX);
  float value_ = 0;
  float grab_ = 0;  // world x from the pointer to the value's point while held
};

// The play area's touch surface: press, first movement, every movement, release.
class TouchSurface : public Component {
 public:
  std::function<void()> onPointerDown, onBeginDrag, onDrag, onPointerUp;
};

// Marks the layout root: the object whose scale turns layout units into world units.
class Canvas : public Component {};

}  // namespace snipnet
