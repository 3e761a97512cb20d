/*
 * Reads picture recipes from JSON and draws them into a set looked up by name. Reading and drawing
 * are kept apart: ReadPictureRecipes checks the whole file before anything is drawn, and
 * AddPicture rasterises a single recipe, so a caller can spread the drawing over time.
 * LoadPictures does both at once.
 */
#include "scenes/content/picture_content.h"

#include <stdexcept>

namespace snipnet {

// The pointer must not be null, as its name is the key. A second picture of the same name replaces
// the first.
void PictureSet::Add(PicturePtr picture) { pictures_[picture->name] = std::move(picture); }

PicturePtr PictureSet::Find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : it->second;
}

// For pictures that must exist: where Find returns null, this throws, with the asker's origin at
// the head of the message.
PicturePtr PictureSet::Get(const std::string& name, const std::string& origin) const {
  if (auto p = Find(name)) return p;
  throw std::runtime_error(origin + ": no picture named \"" + name + "\" in pictures.json");
}

namespace {

// The position in this list is cast to ShapeKind, so the order must match that enum.
const char* const kShapeKeys[] = {"circle", "ring", "rect", "polygon", "stroke", "arc"};

std::vector<Vec2> Points(const ContentEntry& e, size_t minimum) {
  std::vector<Vec2> pts;
  for (const auto& item : e.Items()) pts.push_back(item.AsVec2());
  if (pts.size() < minimum) e.Fail("expected at least " + std::to_string(minimum) + " points");
  return pts;
}

// The key that is present picks the kind, and its value is the geometry: {"circle": [10, 20], "r":
// 5} is a circle centred at (10, 20) with radius 5.
PictureShape ParseShape(const ContentEntry& e) {
  PictureShape s;
  int kinds = 0;
  for (int k = 0; k < 6; ++k)
    if (e.Has(kShapeKeys[k])) {
      s.kind = ShapeKind(k);
      ++kinds;
    }
  // Without the count, a shape with both "circle" and "rect" would quietly become a rect, the
  // later match, and one with neither would keep the default kind.
  if (kinds != 1) e.Fail("a shape needs exactly one of circle, ring, rect, polygon, stroke, arc");
  e.OnlyKeys({"circle", "ring", "rect", "polygon", "stroke", "arc", "r", "width", "size", "radius",
              "angle", "from", "to", "closed", "round", "mode", "opacity"});
  const std::string mode = e.String("mode", "add");
  if (mode == "cut") s.mode = ShapeMode::Cut;
  else if (mode != "add") e.Member("mode").Fail("expected \"add\" or \"cut\"");
  s.opacity = e.Float("opacity", 1);
  switch (s.kind) {
    case ShapeKind::Circle:
      s.center = e.Member("circle").AsVec2();
      s.radius = e.Member("r").AsFloat();
      break;
    case ShapeKind::Ring:
      s.center = e.Member("ring").AsVec2();
      s.radius = e.Member("r").AsFloat();
      s.width = e.Member("width").AsFloat();
      break;
    case ShapeKind::Rect:
      s.center = e.Member("rect").AsVec2();
      s.size = e.Member("size").AsVec2();
      s.radius = e.Float("radius", 0);
      s.angle = e.Float("angle", 0);
      break;
    case ShapeKind::Polygon:
      s.points = Points(e.Member("polygon"), 3);
      s.radius = e.Float("round", 0);
      break;
    case ShapeKind::Stroke:
      s.points = Points(e.Member("stroke"), 2);
      s.width = e.Member("width").AsFloat();
      s.closed = e.Bool("closed", false);
      break;
    case ShapeKind::Arc:
      s.center = e.Member("arc").AsVec2();
      s.radius = e.Member("r").AsFloat();
      s.width = e.Member("width").AsFloat();
      s.fromAngle = e.Member("from").AsFloat();
      s.toAngle = e.Member("to").AsFloat();
      break;
  }
  // One test serves all kinds, so fields a kind does not read are tested at their defaults; a
  // circle passes only if the default width and size are above 0. A radius of 0 is fine, a width
  // of 0 is not.
  if (s.radius < 0 || s.width <= 0 || s.size.x <= 0 || s.size.y <= 0) e.Fail("sizes must be positive");
  return s;
}

}  // namespace

PictureRecipe ParsePictureRecipe(const ContentEntry& entry, const std::string& name) {
  entry.OnlyKeys({"size", "shapes"});
  PictureRecipe r;
  r.name = name;
  if (entry.Has("size")) {
    const auto size = entry.Member("size");
    // Either [width, height] or one whole number for a square. Fractions in the pair are cut off
    // before the range test, so [64.9, 32] gives 64 x 32 and [0.5, 32] is refused.
    if (size.value().is_array()) {
      const Vec2 wh = size.AsVec2();
      r.width = int(wh.x);
      r.height = int(wh.y);
    } else {
      r.width = r.height = size.AsInt();
    }
    if (r.width < 1 || r.height < 1 || r.width > 2048 || r.height > 2048)
      size.Fail("picture size must lie between 1 and 2048 pixels");
  }
  for (const auto& shape : entry.Member("shapes").Items()) r.shapes.push_back(ParseShape(shape));
  if (r.shapes.empty()) entry.Member("shapes").Fail("a picture needs at least one shape");
  return r;
}

// The recipes hold their own values, so they outlive the JSON document, which ends with this call.
std::vector<PictureRecipe> ReadPictureRecipes(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"pictures"});
  const ContentEntry pictures = top.Member("pictures");
  std::vector<PictureRecipe> recipes;
  for (const auto& name : pictures.Keys()) recipes.push_back(ParsePictureRecipe(pictures.Member(name), name));
  return recipes;
}

void AddPicture(PictureSet& set, const PictureRecipe& recipe) {
  set.Add(std::make_shared<Picture>(RasterizePicture(recipe)));
}

PictureSet LoadPictures(const std::string& path) {
  PictureSet set;
  for (const auto& recipe : ReadPictureRecipes(path)) AddPicture(set, recipe);
  return set;
}

}  // namespace snipnet
