#pragma once
// A frame as the renderer draws it: plain values copied out of the scene, no
// pointer into it, so that a renderer can be driven from a recorded or
// hand-built list as well as from the engine (EngineHost::FillDrawList).
// The projection is fixed: orthographic, half-height kCameraHalfHeight,
// looking along +z. Every run keeps its storage when cleared, so a list
// refilled each frame allocates nothing once the scene stops growing.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw_list_kinds.h"
#include "platform/math.h"

namespace snipnet {

// A run of entries whose elements outlive clear(), so that their own storage
// (a text's characters) is reused by the next frame's entry in their place.
template <class Entry>
class DrawRun {
 public:
  void clear() { size_ = 0; }
  // The next entry, holding whatever the last frame left there: set every field.
  Entry& Add() {
    if (size_ == entries_.size()) entries_.emplace_back();
    return entries_[size_++];
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Entry& operator[](size_t i) const { return entries_[i]; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + size_; }

 private:
  std::vector<Entry> entries_;
  size_t size_ = 0;
};

// A node, rod or flat shape, in the order of the scene's mesh renderers.
struct DrawMesh {
  float model[16];  // column-major world matrix: translate * rotate * scale
  Color color;
  MeshKind kind;
};

// A line between two world points, its colour running from start to end.
struct DrawLine {
  Vec3 start, end;
  Color startColor, endColor;
  float width;  // world units
};

// A ring flashing about a world point.
struct DrawRing {
  Vec3 center;
  Color color;
  float progress;  // 0 (just asked for) towards 1
};

// A UI plate, plain or with a picture; sizes are world units.
struct DrawImage {
  Vec2 center, half;  // of the whole rect
  Color color;        // the hierarchy's alpha applied
  float fillAmount;   // horizontal fill from the left, clamped to 0..1 when drawn
  ImageShape shape;
  float cornerRadius;  // for Rounded
  PicturePtr picture;  // none: a plain plate
};

// A UI label; sizes are world units and include a label's pop.
struct DrawText {
  Vec2 center, half;
  float fontSize;  // the line height
  TextAlign align;
  bool bold;
  Color color;  // the hierarchy's alpha applied
  std::string text;  // UTF-8
};

// One UI element in draw order: later ones are drawn over earlier ones.
struct DrawUiElement {
  enum class Kind { Image, Text };
  Kind kind;
  size_t index;  // into images or texts
};

// The column-major matrix translate(position) * rotate(rotation) * scale(scale).
void ComposeModelMatrix(Vec3 position, Quat rotation, Vec3 scale, float out[16]);

struct DrawList {
  Color background{0, 0, 0, 1};
  DrawRun<DrawMesh> meshes;
  DrawRun<DrawLine> lines;
  DrawRun<DrawRing> rings;
  DrawRun<DrawImage> images;
  DrawRun<DrawText> texts;
  DrawRun<DrawUiElement> ui;

  void Clear();
  // Each appends the entry and its place in the UI's order.
  DrawImage& AddImage();
  DrawText& AddText();
};

}  // namespace snipnet
