/*
 * Turns a JSON layout into a tree of UiElementSpec values, filling in defaults and refusing
 * contradictory settings. ParseUiElements reads a list and ParseUiElement reads one entry, and
 * they call each other to descend through children. Once a list is read, its nesting depth is
 * checked. Each spec keeps the file and entry it came from, so later messages can still point
 * there.
 */
#include "scenes/content/ui_content.h"

#include <stdexcept>

namespace snipnet {
namespace {

// Has no return after the last line, so it relies on Fail throwing; the three parsers below do the
// same.
UiKind ParseKind(const ContentEntry& e) {
  const std::string k = e.AsString();
  if (k == "panel") return UiKind::Panel;
  if (k == "image") return UiKind::Image;
  if (k == "text") return UiKind::Text;
  if (k == "button") return UiKind::Button;
  if (k == "slider") return UiKind::Slider;
  if (k == "touch") return UiKind::Touch;
  e.Fail("expected panel, image, text, button, slider or touch");
}

PaintGroup ParsePaint(const ContentEntry& e) {
  const std::string p = e.AsString();
  if (p == "buts") return PaintGroup::Buttons;
  if (p == "images") return PaintGroup::Images;
  if (p == "imagesUni") return PaintGroup::ImagesUni;
  if (p == "texts") return PaintGroup::Texts;
  e.Fail("expected buts, images, imagesUni or texts");
}

ImageShape ParseShape(const ContentEntry& e) {
  const std::string s = e.AsString();
  if (s == "rect") return ImageShape::Rect;
  if (s == "rounded") return ImageShape::Rounded;
  if (s == "circle") return ImageShape::Circle;
  e.Fail("expected rect, rounded or circle");
}

TextAlign ParseAlign(const ContentEntry& e) {
  const std::string a = e.AsString();
  if (a == "left") return TextAlign::Left;
  if (a == "center") return TextAlign::Center;
  if (a == "right") return TextAlign::Right;
  e.Fail("expected left, center or right");
}

// Stored in the spec because the ContentEntry is not kept with it; CheckDepth uses it to name the
// element at fault.
std::string Origin(const ContentEntry& e) { return "content file " + e.file() + ": " + e.path(); }

}  // namespace

UiElementSpec ParseUiElement(const ContentEntry& e) {
  e.OnlyKeys({"name", "kind", "pos", "size", "alpha", "active", "raycast", "color", "picture", "shape",
              "radius", "fill", "text", "fontSize", "align", "bold", "click", "paint", "min", "max",
              "sliderFill", "sliderHandle", "onlyWhen", "children", "note"});
  UiElementSpec s;
  s.origin = Origin(e);
  s.name = e.String("name", "");
  s.kind = ParseKind(e.Member("kind"));
  s.position = e.Vec2Of("pos", {0, 0});
  s.size = e.Member("size").AsVec2();
  // Zero is allowed in either direction.
  if (s.size.x < 0 || s.size.y < 0) e.Member("size").Fail("sizes must not be negative");
  s.alpha = e.Float("alpha", 1);
  if (s.alpha < 0 || s.alpha > 1) e.Member("alpha").Fail("must lie between 0 and 1");
  s.active = e.Bool("active", true);
  const bool takesInput = s.kind == UiKind::Button || s.kind == UiKind::Slider || s.kind == UiKind::Touch;
  // The default follows the kind: a button left without the key gets true, an image false. An
  // explicit value wins either way.
  s.raycast = e.Bool("raycast", takesInput);
  s.color = e.ColorOf("color", {1, 1, 1, 1});
  s.picture = e.String("picture", "");
  if (e.Has("shape")) s.shape = ParseShape(e.Member("shape"));
  s.cornerRadius = e.Float("radius", 0);
  if (s.cornerRadius < 0) e.Member("radius").Fail("must not be negative");
  // A radius alone implies rounded corners: radius 12 with no shape gives Rounded, while an
  // explicit "rect" stays Rect.
  if (s.cornerRadius > 0 && !e.Has("shape")) s.shape = ImageShape::Rounded;
  s.fillAmount = e.FloatIn("fill", 1, 0, 1);
  s.text = e.String("text", "");
  s.fontSize = e.Float("fontSize", 60);
  if (s.fontSize <= 0) e.Member("fontSize").Fail("must be positive");
  if (e.Has("align")) s.align = ParseAlign(e.Member("align"));
  s.bold = e.Bool("bold", false);
  if (e.Has("paint")) s.paint = ParsePaint(e.Member("paint"));
  if (auto click = e.OptionalMember("click")) {
    // Refused rather than ignored, so a binding on another kind of element shows up at load.
    if (s.kind != UiKind::Button) click->Fail("only a button takes a click");
    click->OnlyKeys({"call", "id"});
    UiClick c;
    c.call = click->Member("call").AsString();
    const auto id = click->Member("id");
    // Ids are kept as text so that numbers and placeholders share one field: 3 and "3" both become
    // "3", and "{k}" stays as written.
    c.id = id.value().is_string() ? id.AsString() : std::to_string(id.AsInt());
    s.click = c;
  }
  if (s.kind == UiKind::Slider) {
    s.minValue = e.Float("min", 0);
    s.maxValue = e.Float("max", 1);
    // Compares after the defaults are applied, so min 2 without a max fails against the default 1.
    // Equal ends fail too, as they leave no range.
    if (!(s.maxValue > s.minValue)) e.Fail("a slider needs max above min");
    s.sliderFill = e.String("sliderFill", "");
    s.sliderHandle = e.String("sliderHandle", "");
  } else if (e.Has("sliderFill") || e.Has("sliderHandle") || e.Has("min") || e.Has("max")) {
    e.Fail("only a slider takes min, max, sliderFill or sliderHandle");
  }
  s.onlyWhen = e.String("onlyWhen", "");
  // An explicit empty string counts the same as leaving the key out.
  if (!s.onlyWhen.empty() && s.onlyWhen != "locked") e.Member("onlyWhen").Fail("expected \"locked\"");
  // Recurses through the list parser, which keeps the file's order and so the draw order.
  if (auto children = e.OptionalMember("children")) s.children = ParseUiElements(*children);
  return s;
}

namespace {
// Elements are read, built and destroyed recursively: bound the nesting so a
// deep layout is refused with a message instead of running out of stack.
// The reader's nesting limit already implies it; this says it in elements.
constexpr int kMostElementDepth = 24;

// The list's own elements count as depth 1, so 24 levels pass and an element on level 25 throws.
void CheckDepth(const UiElementSpec& s, int depth) {
  if (depth > kMostElementDepth)
    throw std::runtime_error(s.origin + ": elements nested more than " + std::to_string(kMostElementDepth) +
                             " deep");
  for (const auto& c : s.children) CheckDepth(c, depth + 1);
}
}  // namespace

std::vector<UiElementSpec> ParseUiElements(const ContentEntry& list) {
  std::vector<UiElementSpec> out;
  for (const auto& item : list.Items()) out.push_back(ParseUiElement(item));
  // Runs for nested lists as well, each counting from 1 again. A chain that is too deep is
  // therefore caught by the call for an outer list, after its children have been read.
  for (const auto& s : out) CheckDepth(s, 1);
  return out;
}

}  // namespace snipnet
