#pragma once
// Screen layouts as a designer writes them in content/ui/*.json: a tree of
// elements, each with a kind, a centre and size in layout units (1080 wide,
// origin at the screen centre, y up), looks, an optional click binding and
// the theme group that paints it. Child order is draw order and is kept.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"
#include "scenes/content/content_reader.h"

namespace snipnet {

// A screen is this many layout units high (at the shipped canvas scale).
constexpr float kScreenHeight = 1920;
// No element lies or reaches further than this from the screen's centre:
// the tallest panel shipped is under two screen heights, and screens slide
// in from one screen away.
constexpr float kLayoutReach = 5 * kScreenHeight;

enum class UiKind { Panel, Image, Text, Button, Slider, Touch };

// The theme groups of the menu controller that recolour an element.
enum class PaintGroup { None, Buttons, Images, ImagesUni, Texts };

struct UiClick {
  std::string call;    // a dispatch operation, e.g. "MenuButtons"
  std::string id;      // its id, a whole number or a placeholder such as "{k}"
};

struct UiElementSpec {
  std::string origin;  // "content file <file>: <entry>", for start-up messages
  std::string name;    // may hold placeholders such as "theme{k}"
  UiKind kind = UiKind::Panel;
  Vec2 position{};
  Vec2 size{100, 100};
  float alpha = 1;
  bool active = true;
  bool raycast = false;
  // Image look.
  Color color{1, 1, 1, 1};
  std::string picture;
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 0;
  float fillAmount = 1;
  // Text.
  std::string text;
  float fontSize = 60;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // Behaviour.
  std::optional<UiClick> click;
  PaintGroup paint = PaintGroup::None;
  float minValue = 0, maxValue = 1;  // slider range
  std::string sliderFill;            // slider: name of the child image that fills
  std::string sliderHandle;          // slider: name of the child moved along it
  std::string onlyWhen;              // "locked": built only for themes sold in the market
  std::vector<UiElementSpec> children;
};

UiElementSpec ParseUiElement(const ContentEntry& entry);
std::vector<UiElementSpec> ParseUiElements(const ContentEntry& list);

}  // namespace snipnet
