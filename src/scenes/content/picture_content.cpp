/*
 * Turns the picture recipes of a JSON file into drawn pictures kept by name. Reading and drawing
 * are separate: ReadPictureRecipes checks the whole file and yields plain recipes, and AddPicture
 * rasterizes one of them into a PictureSet, so a caller can spread the drawing over several steps
 * or let LoadPictures do it in one go. Shape numbers are checked against a table of ranges looked
 * up by key, and a bad one is reported through the entry that holds it.
 */
#include "scenes/content/picture_content.h"

#include <stdexcept>

namespace snipnet {

// The picture must not be null, as its name is the key. Adding a name again replaces the earlier
// picture.
void PictureSet::Add(PicturePtr picture) { pictures_[picture->name] = std::move(picture); }

PicturePtr PictureSet::Find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : it->second;
}

// For callers that cannot go on without the picture; Find returns null instead. `origin` opens the
// message, telling who asked for it.
PicturePtr PictureSet::Get(const std::string& name, const std::string& origin) const {
  if (auto p = Find(name)) return p;
  throw std::runtime_error(origin + ": no picture named \"" + name + "\" in pictures.json");
}

namespace {

// ParseShape casts an index into this list to ShapeKind, so the order here must follow that enum,
// and its loop bound must follow the length.
const char* const kShapeKeys[] = {"circle", "ring", "rect", "polygon", "stroke", "arc"};

// Design units: the box is 100 across, centred on the origin, and a shape
// may reach out to a box beyond each of its edges. Angles are degrees.
constexpr float kDesignReach = 100;
// Points, centres and corners lie within ±kDesignReach; these are the rest.
struct ShapeNumber {
  const char* key;
  float lowest, highest;  // a pair's two numbers each
};
// A key read through Number or Pair needs a row here. The largest size is 200 because points run
// from -100 to 100.
constexpr ShapeNumber kShapeNumbers[] = {
    {"r", 0, kDesignReach},
    {"width", 0.1f, kDesignReach},
    {"size", 0.1f, 2 * kDesignReach},
    {"radius", 0, kDesignReach},
    {"round", 0, kDesignReach},
    {"angle", -360, 360},
    {"from", -720, 720},
    {"to", -720, 720},
    {"opacity", 0, 1},
};

// A missing row is a mistake in this code and not in the content, hence logic_error and not the
// entry's Fail.
const ShapeNumber& RangeOf(const std::string& key) {
  for (const ShapeNumber& row : kShapeNumbers)
    if (key == row.key) return row;
  throw std::logic_error("no range for the shape's \"" + key + "\"");
}

float Number(const ContentEntry& shape, const std::string& key) {
  const ShapeNumber& range = RangeOf(key);
  return shape.Member(key).AsFloatIn(range.lowest, range.highest);
}
// The fallback is returned as it is; only a number present in the file is checked against its
// range.
float Number(const ContentEntry& shape, const std::string& key, float fallback) {
  return shape.Has(key) ? Number(shape, key) : fallback;
}
Vec2 Pair(const ContentEntry& shape, const std::string& key) {
  const ShapeNumber& range = RangeOf(key);
  return shape.Member(key).AsVec2In(range.lowest, range.highest);
}
Vec2 Point(const ContentEntry& e) { return e.AsVec2In(-kDesignReach, kDesignReach); }

// The count is tested after all points are read, so a malformed point is reported before a list
// that is too short.
std::vector<Vec2> Points(const ContentEntry& e, size_t minimum) {
  std::vector<Vec2> pts;
  for (const auto& item : e.Items()) pts.push_back(Point(item));
  if (pts.size() < minimum) e.Fail("expected at least " + std::to_string(minimum) + " points");
  return pts;
}

PictureShape ParseShape(const ContentEntry& e) {
  PictureShape s;
  int kinds = 0;
  for (int k = 0; k < 6; ++k)
    if (e.Has(kShapeKeys[k])) {
      s.kind = ShapeKind(k);
      ++kinds;
    }
  // Must precede the switch: with no kind key s.kind would keep its default, and with both circle
  // and ring the later one, ring, would win unnoticed.
  if (kinds != 1) e.Fail("a shape needs exactly one of circle, ring, rect, polygon, stroke, arc");
  // A new shape key has to be added here as well as read below, or files using it are refused.
  e.OnlyKeys({"circle", "ring", "rect", "polygon", "stroke", "arc", "r", "width", "size", "radius",
              "angle", "from", "to", "closed", "round", "mode", "opacity"});
  const std::string mode = e.String("mode", "add");
  if (mode == "cut") s.mode = ShapeMode::Cut;
  else if (mode != "add") e.Member("mode").Fail("expected \"add\" or \"cut\"");
  s.opacity = Number(e, "opacity", 1);
  // The radius field is filled from a different key by kind: "r" for circle, ring and arc,
  // "radius" for rect, "round" for polygon.
  switch (s.kind) {
    case ShapeKind::Circle:
      s.center = Point(e.Member("circle"));
      s.radius = Number(e, "r");
      break;
    case ShapeKind::Ring:
      s.center = Point(e.Member("ring"));
      s.radius = Number(e, "r");
      s.width = Number(e, "width");
      break;
    case ShapeKind::Rect:
      s.center = Point(e.Member("rect"));
      s.size = Pair(e, "size");
      s.radius = Number(e, "radius", 0);
      s.angle = Number(e, "angle", 0);
      break;
    case ShapeKind::Polygon:
      s.points = Points(e.Member("polygon"), 3);
      s.radius = Number(e, "round", 0);
      break;
    case ShapeKind::Stroke:
      s.points = Points(e.Member("stroke"), 2);
      s.width = Number(e, "width");
      s.closed = e.Bool("closed", false);
      break;
    case ShapeKind::Arc:
      s.center = Point(e.Member("arc"));
      s.radius = Number(e, "r");
      s.width = Number(e, "width");
      s.fromAngle = Number(e, "from");
      s.toAngle = Number(e, "to");
      break;
  }
  return s;
}

}  // namespace

PictureRecipe ParsePictureRecipe(const ContentEntry& entry, const std::string& name) {
  entry.OnlyKeys({"size", "shapes"});
  PictureRecipe r;
  r.name = name;
  if (entry.Has("size")) {
    const auto size = entry.Member("size");
    // A single 128 means 128 by 128, while [128, 64] gives width and height. Fractions are cut off
    // before the range check, so a side of 0.5 becomes 0 and is refused.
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

std::vector<PictureRecipe> ReadPictureRecipes(const std::string& path) {
  // Entries only point into this document, so it must outlive `top` and everything reached from
  // it; the recipes returned hold their own data.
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
