/*
 * Reads screen layouts from JSON into a tree of element specs, checking values on the way.
 * ParseUiElements handles a list and ParseUiElement one entry; they call each other to descend
 * through children, keeping the file's order. Rules that tie settings together, such as click to
 * buttons and min and max to sliders, are enforced while the element is read, so they depend on
 * the kind being known first.
 */
#include "scenes/content/ui_content.h"

#include <stdexcept>

namespace snipnet {
namespace {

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

// PaintGroup::None has no word of its own: an element gets it by leaving "paint" out.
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

// Kept in each spec because the JSON entry is gone once parsing ends; CheckDepth uses it to say
// which element is at fault.
std::string Origin(const ContentEntry& e) { return "content file " + e.file() + ": " + e.path(); }

// Layout units. Text from about a quarter of the smallest shipped size to a
// third of the screen's height; corners no rounder than half of it.
constexpr NumberRow<UiElementSpec> kNumbers[] = {
    {"alpha", &UiElementSpec::alpha, 0, 1},
    {"radius", &UiElementSpec::cornerRadius, 0, kScreenHeight / 2},
    {"fill", &UiElementSpec::fillAmount, 0, 1},
    {"fontSize", &UiElementSpec::fontSize, 8, kScreenHeight / 3},
};
// kLayoutReach is 5 x 1920 = 9600, so a position runs from -9600 to 9600 and a size from 0 to
// 9600.
constexpr NumberRow<UiElementSpec, Vec2> kPairs[] = {
    {"pos", &UiElementSpec::position, -kLayoutReach, kLayoutReach},
    {"size", &UiElementSpec::size, 0, kLayoutReach, true},
};
// The sliders set volumes.
constexpr NumberRow<UiElementSpec> kSliderNumbers[] = {
    {"min", &UiElementSpec::minValue, 0, 1},
    {"max", &UiElementSpec::maxValue, 0, 1},
};

}  // namespace

UiElementSpec ParseUiElement(const ContentEntry& e) {
  e.OnlyKeys(KeysOf(kSliderNumbers, KeysOf(kPairs, KeysOf(kNumbers, {
      "name", "kind", "active", "raycast", "color", "picture", "shape", "text", "align", "bold", "click", "paint",
      "sliderFill", "sliderHandle", "onlyWhen", "children", "note"}))));
  UiElementSpec s;
  s.origin = Origin(e);
  s.name = e.String("name", "");
  s.kind = ParseKind(e.Member("kind"));
  ReadNumbers(e, kPairs, s);
  ReadNumbers(e, kNumbers, s);
  s.active = e.Bool("active", true);
  // Kinds that react to touch catch raycasts by default and the others let them through; an
  // explicit "raycast" overrides either.
  const bool takesInput = s.kind == UiKind::Button || s.kind == UiKind::Slider || s.kind == UiKind::Touch;
  s.raycast = e.Bool("raycast", takesInput);
  s.color = e.ColorOf("color", {1, 1, 1, 1});
  s.picture = e.String("picture", "");
  if (e.Has("shape")) s.shape = ParseShape(e.Member("shape"));
  // Relies on the radius having been read above. A radius of 20 with no shape gives a rounded
  // image, while an explicit "rect" stays a rectangle.
  if (s.cornerRadius > 0 && !e.Has("shape")) s.shape = ImageShape::Rounded;
  s.text = e.String("text", "");
  if (e.Has("align")) s.align = ParseAlign(e.Member("align"));
  s.bold = e.Bool("bold", false);
  if (e.Has("paint")) s.paint = ParsePaint(e.Member("paint"));
  if (auto click = e.OptionalMember("click")) {
    if (s.kind != UiKind::Button) click->Fail("only a button takes a click");
    click->OnlyKeys({"call", "id"});
    UiClick c;
    c.call = click->Member("call").AsString();
    const auto id = click->Member("id");
    // A number is turned into text so that 3 and "3" end up the same, and a placeholder such as
    // "{k}" can share the field.
    c.id = id.value().is_string() ? id.AsString() : std::to_string(id.AsInt());
    s.click = c;
  }
  if (s.kind == UiKind::Slider) {
    ReadNumbers(e, kSliderNumbers, s);
    // Equal ends are refused too: min 1 with max 1 would leave the handle no range to move in.
    if (!(s.maxValue > s.minValue)) e.Fail("a slider needs max above min");
    s.sliderFill = e.String("sliderFill", "");
    s.sliderHandle = e.String("sliderHandle", "");
  } else if (e.Has("sliderFill") || e.Has("sliderHandle") || e.Has("min") || e.Has("max")) {
    // Refused by presence, not value, so even a min of 0 on a panel is reported instead of being
    // silently ignored.
    e.Fail("only a slider takes min, max, sliderFill or sliderHandle");
  }
  s.onlyWhen = e.String("onlyWhen", "");
  // An empty string counts as no condition, the same as leaving the key out.
  if (!s.onlyWhen.empty() && s.onlyWhen != "locked") e.Member("onlyWhen").Fail("expected \"locked\"");
  if (auto children = e.OptionalMember("children")) s.children = ParseUiElements(*children);
  return s;
}

namespace {
// Elements are read, built and destroyed recursively: bound the nesting so a
// deep layout is refused with a message instead of running out of stack.
// The reader's nesting limit already implies it; this says it in elements.
constexpr int kMostElementDepth = 24;

// Counts the element itself: a top-level one is depth 1, so a chain of 24 passes and the 25th
// throws, naming that element.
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
  // Runs for every nested list as well, each time counting from 1, so the outermost call is the
  // one that sees the full depth. When ParseUiElement is called directly, as for a list's item
  // layout, the count starts at that item's children.
  for (const auto& s : out) CheckDepth(s, 1);
  return out;
}

}  // namespace snipnet
