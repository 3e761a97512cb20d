// The engine's half of drawing: the scene copied into a draw list.
#include <cmath>

#include "platform/draw_list.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

// World units per layout unit of a rect's own sizes (corner radius, font size).
float LayoutUnitInWorld(const UiRect& rect) {
  // A rect's world size is its layout size times its object's world scale;
  // its other measures (corner radius, font size) scale the same way.
  return std::fabs(rect.gameObject().lossyScale().x);
}

void AddImage(const UiRect& rect, const Image& image, DrawList& out) {
  DrawImage& d = out.AddImage();
  const Vec3 c = rect.WorldCenter();
  d.center = {c.x, c.y};
  d.half = rect.WorldHalfSize();
  d.color = image.color;
  d.color.a *= rect.HierarchyAlpha();
  d.fillAmount = image.fillAmount;
  d.shape = image.shape;
  d.cornerRadius = image.cornerRadius * LayoutUnitInWorld(rect);
  d.picture = image.picture;
}

void AddText(const UiRect& rect, const Text& text, float pop, DrawList& out) {
  DrawText& d = out.AddText();
  const Vec3 c = rect.WorldCenter();
  d.center = {c.x, c.y};
  // A popping label is drawn larger about its centre; its rect stays as laid out.
  d.half = rect.WorldHalfSize() * pop;
  d.fontSize = text.fontSize * LayoutUnitInWorld(rect) * pop;
  d.align = text.align;
  d.bold = text.bold;
  d.color = text.color;
  d.color.a *= rect.HierarchyAlpha();
  d.text = text.text;
}

// Depth-first, children in order; an object's Image before its Text.
void AddUi(const GameObject& object, const Effects& effects, DrawList& out) {
  if (!object.activeSelf()) return;
  if (const UiRect* rect = object.Get<UiRect>()) {
    if (const Image* image = object.Get<Image>()) AddImage(*rect, *image, out);
    if (const Text* text = object.Get<Text>()) AddText(*rect, *text, effects.LabelScale(object), out);
  }
  for (const auto& child : object.children()) AddUi(*child, effects, out);
}

}  // namespace

void EngineHost::FillDrawList(DrawList& out) const {
  out.Clear();
  out.background = camera().backgroundColor;

  const PlacementPool& world = WorldPlacements();
  for (const MeshRenderer* r : meshRenderers_.items()) {
    if (!r || !r->material || !world.ActiveInHierarchy(r->gameObject().handle().slot)) continue;
    const WorldPlacement& w = world.world(r->gameObject().handle().slot);
    DrawMesh& mesh = out.meshes.Add();
    ComposeModelMatrix(w.position, w.rotation, w.scale, mesh.model);
    mesh.color = r->material->color;
    mesh.kind = r->mesh;
  }

  for (const LineRenderer* line : lineRenderers_.items()) {
    if (!line || !line->gameObject().activeInHierarchy()) continue;
    out.lines.Add() = {line->start, line->end, line->startColor, line->endColor, line->width};
  }

  effects().ForEachRing([&](const RingFlash& ring, float progress) {
    out.rings.Add() = {ring.center, ring.color, progress};
  });

  for (const Canvas* canvas : canvases_.items()) {
    if (canvas && canvas->gameObject().activeInHierarchy()) AddUi(canvas->gameObject(), effects(), out);
  }
}

}  // namespace snipnet
