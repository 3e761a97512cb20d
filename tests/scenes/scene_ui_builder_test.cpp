// The screen-layout toolkit: what each element kind becomes, names, paint
// groups, click bindings, sliders, placeholders, and the one clear message a
// bad layout gives.
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "scenes/building/ui_builder.h"

namespace snipnet {
namespace {

// Holds what one layout build needs, so the object tree, the index and the recorded calls can
// still be examined after Build returns. The registered click operation captures this, so a
// Toolkit must stay where it was constructed; a copy would record its clicks in the original.
struct Toolkit {
  EngineHost engine{MemoryServices()};
  PictureSet pictures;
  std::vector<std::pair<std::string, int>> calls;
  UiActions actions;
  UiIndex index;
  GameObject* canvas = nullptr;
  nlohmann::json doc;

  Toolkit() {
    // The one picture and the one operation added here are what the layouts below can refer to:
    // "dot" and "MenuButtons" resolve, while "nope" and "Fly" are refused.
    auto dot = std::make_shared<Picture>();
    dot->name = "dot";
    dot->width = dot->height = 1;
    dot->rgba = {255, 255, 255, 255};
    pictures.Add(dot);
    actions["MenuButtons"] = [this](int id) { calls.emplace_back("MenuButtons", id); };
    auto root = engine.NewObject("canvas");
    root->Add<Canvas>();
    root->setLocalScale({0.01f, 0.01f, 1});
    // The canvas pointer comes from the reference AddRoot returns, because root itself is empty
    // after the move.
    canvas = &engine.AddRoot(std::move(root));
  }
  // Builds a layout given as JSON text; returns its root.
  GameObject& Build(const std::string& json, const UiSubstitutions& subs = {}, bool sold = false) {
    // Only doc is replaced on a second call. The index, the calls and the canvas are carried over,
    // so two layouts built by one Toolkit share one index and need different names.
    doc = nlohmann::json::parse(json);
    // The two strings are the file and entry that error messages start with, as in "test.json:
    // elements[0]: missing ...".
    const UiElementSpec spec = ParseUiElement(ContentEntry(doc, "test.json", "elements[0]"));
    UiBuilder builder(engine, pictures, actions, index);
    return builder.Build(spec, *canvas, subs, sold);
  }
  // An empty result means the layout was accepted. Only std::runtime_error is caught, so JSON that
  // does not even parse throws past this helper and fails the test as a mistake in the test data.
  std::string BuildError(const std::string& json) {
    try {
      Build(json);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST(UiToolkit, KindsBecomeWidgetsInChildOrder) {
  Toolkit t;
  GameObject& root = t.Build(R"({"name": "menuUI", "kind": "panel", "size": [1080, 1920], "children": [
      {"name": "plate", "kind": "image", "pos": [10, 20], "size": [300, 100], "color": "#ff000080",
       "shape": "rounded", "radius": 24, "alpha": 0.5},
      {"name": "label", "kind": "text", "size": [200, 60], "text": "Hi", "fontSize": 48, "align": "left", "bold": true},
      {"name": "go", "kind": "button", "size": [100, 100], "picture": "dot", "shape": "circle"},
      {"name": "field", "kind": "touch", "size": [1080, 1920], "color": [0, 0, 0, 0]},
      {"name": "hidden", "kind": "image", "size": [10, 10], "active": false}]})");
  // Asserted rather than expected, since the lines below dereference children 0 to 4.
  ASSERT_EQ(root.childCount(), 5u);
  EXPECT_EQ(root.child(0)->name(), "plate");
  EXPECT_EQ(root.child(4)->name(), "hidden");
  EXPECT_TRUE(root.Get<UiRect>() && !root.Get<Image>()) << "a panel only groups";

  const GameObject& plate = *root.child(0);
  EXPECT_EQ(plate.localPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(plate.Get<UiRect>()->size, (Vec2{300, 100}));
  EXPECT_FLOAT_EQ(plate.Get<UiRect>()->alpha, 0.5f);
  const Image& image = *plate.Get<Image>();
  EXPECT_EQ(image.shape, ImageShape::Rounded);
  EXPECT_FLOAT_EQ(image.cornerRadius, 24);
  // The colour's last byte, hex 80, is 128, so the image's own alpha is about 0.502. The element's
  // "alpha" of 0.5 stays on the UiRect and is not multiplied in, which would give about 0.25 here.
  EXPECT_NEAR(image.color.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(image.raycastTarget) << "decoration lets presses through to the field";

  const Text& label = *root.child(1)->Get<Text>();
  EXPECT_EQ(label.text, "Hi");
  EXPECT_EQ(label.align, TextAlign::Left);
  EXPECT_TRUE(label.bold);
  EXPECT_FALSE(root.child(1)->Get<Image>());

  const GameObject& go = *root.child(2);
  EXPECT_TRUE(go.Get<Button>());
  EXPECT_TRUE(go.Get<Image>()->raycastTarget);
  EXPECT_EQ(go.Get<Image>()->picture, t.pictures.Find("dot"));
  // The field's colour is fully transparent, yet it must still be a raycast target: being
  // invisible does not stop it from taking presses.
  EXPECT_TRUE(root.child(3)->Get<TouchSurface>() && root.child(3)->Get<Image>()->raycastTarget);
  // An inactive element is still created and keeps its place among the children; it is only
  // switched off.
  EXPECT_FALSE(root.child(4)->activeSelf());
  EXPECT_EQ(t.index.Find("go"), &go);

  // Unnamed elements are called after their named parent and their place in it.
  GameObject& button = t.Build(R"({"name": "pauseBut", "kind": "button", "size": [10, 10], "children": [
      {"kind": "image", "size": [8, 8], "children": [{"kind": "image", "size": [4, 4]}]},
      {"name": "caption", "kind": "text", "size": [9, 2]}, {"kind": "text", "size": [9, 2]}]})");
  // The number is the place among all siblings, named ones included: "caption" takes 1, so the
  // unnamed text after it is "pauseBut.2". A generated name serves in turn as the prefix for its
  // own children, which gives "pauseBut.0.0".
  EXPECT_EQ(button.child(0)->name(), "pauseBut.0");
  EXPECT_EQ(button.child(0)->child(0)->name(), "pauseBut.0.0");
  EXPECT_EQ(button.child(2)->name(), "pauseBut.2");
  EXPECT_EQ(t.index.Find("pauseBut.0.0"), button.child(0)->child(0));
}

// Builds one layout with placeholders in names, in a click id and in a text, then drives the
// widgets through the index to see that the replaced values reached them.
TEST(UiToolkit, ClicksPaintGroupsPlaceholdersAndSliders) {
  Toolkit t;
  GameObject& root = t.Build(R"({"name": "slot{k}", "kind": "panel", "size": [100, 100], "children": [
      {"name": "theme{k}", "kind": "button", "size": [90, 90], "paint": "buts",
       "click": {"call": "MenuButtons", "id": "{k}"}, "children": [
        {"name": "inner{k}", "kind": "image", "size": [80, 80], "paint": "imagesUni"}]},
      {"name": "lock{i}", "kind": "image", "size": [90, 90], "onlyWhen": "locked", "paint": "images"},
      {"name": "price{i}", "kind": "text", "size": [90, 40], "text": "costs {price}", "paint": "texts"},
      {"name": "level", "kind": "slider", "size": [200, 40], "sliderFill": "fill", "sliderHandle": "knob", "children": [
        {"name": "fill", "kind": "image", "size": [200, 10], "fill": 0},
        {"name": "knob", "kind": "image", "size": [30, 30]}]}]})",
                             {{"k", "3"}, {"i", "2"}, {"price", "150"}}, /*sold=*/true);
  EXPECT_EQ(root.name(), "slot3");
  EXPECT_EQ(t.index.Find("price2")->Get<Text>()->text, "costs 150");
  ASSERT_TRUE(t.index.Find("lock2")) << "built for a theme that is sold";

  // The id is written as the string "{k}", becomes "3" and must arrive at the operation as the
  // integer 3. The call is recorded before onClick returns, so no frame has to run.
  t.index.Find("theme3")->Get<Button>()->onClick();
  ASSERT_EQ(t.calls.size(), 1u);
  EXPECT_EQ(t.calls[0], (std::pair<std::string, int>{"MenuButtons", 3}));

  // "theme3" and its child "inner3" are painted by different groups: a child does not join its
  // parent's group, so the button group holds one object.
  ASSERT_EQ(t.index.Group(PaintGroup::Buttons).size(), 1u);
  EXPECT_EQ(t.index.Group(PaintGroup::Buttons)[0]->name(), "theme3");
  EXPECT_EQ(t.index.Group(PaintGroup::ImagesUni)[0]->name(), "inner3");
  EXPECT_EQ(t.index.Group(PaintGroup::Images)[0]->name(), "lock2");
  EXPECT_EQ(t.index.Group(PaintGroup::Texts)[0]->name(), "price2");

  Slider& slider = *t.index.Find("level")->Get<Slider>();
  slider.SetValue(0.75f);
  EXPECT_FLOAT_EQ(t.index.Find("fill")->Get<Image>()->fillAmount, 0.75f);
  // The handle's x is measured from the middle of the 200-wide slider: (0.75 - 0.5) * 200 = 50.
  EXPECT_FLOAT_EQ(t.index.Find("knob")->localPosition().x, 50) << "a quarter in from the right end";

  // Here sold keeps its default of false, so the element marked onlyWhen "locked" does not reach
  // the index at all, unlike "lock2" above.
  Toolkit free;
  free.Build(R"({"name": "slot", "kind": "panel", "size": [10, 10], "children": [
      {"name": "lock", "kind": "image", "size": [9, 9], "onlyWhen": "locked"}]})");
  EXPECT_FALSE(free.index.Find("lock")) << "a theme everyone owns has no lock";
}

TEST(UiToolkit, BadLayoutsStopWithOneMessageNamingFileAndEntry) {
  // The expected text is a part of the message, not the whole of it, so the cases can leave out
  // the file name or the tail of a list.
  struct Case {
    const char* json;
    const char* expected;
  };
  // The path shows how deep the fault lies: a missing setting names the element, a wrong one adds
  // its key, and a fault in a child adds children[1].
  const Case cases[] = {
      {R"({"kind": "image"})", "test.json: elements[0]: missing \"size\""},
      {R"({"kind": "box", "size": [1, 1]})", "test.json: elements[0].kind: expected panel, image"},
      {R"({"kind": "image", "size": [1, 1], "colour": "#fff"})", "elements[0].colour: unknown setting"},
      {R"({"kind": "image", "size": [1, 1], "color": "#ggg000"})", "elements[0].color: expected a colour"},
      {R"({"kind": "image", "size": [1, 1], "color": [1, 2, 0]})", "elements[0].color: expected colour channels"},
      {R"({"kind": "image", "size": [1]})", "elements[0].size: expected two numbers"},
      {R"({"kind": "image", "size": [1, 1], "picture": "nope"})", "elements[0]: no picture named \"nope\""},
      {R"({"kind": "image", "size": [1, 1], "click": {"call": "MenuButtons", "id": 1}})",
       "elements[0].click: only a button takes a click"},
      {R"({"kind": "button", "size": [1, 1], "click": {"call": "Fly", "id": 1}})",
       "elements[0].click: no operation called \"Fly\""},
      {R"({"kind": "button", "size": [1, 1], "click": {"call": "MenuButtons", "id": "x"}})",
       "elements[0].click.id: \"x\" is not a whole number"},
      {R"({"kind": "panel", "size": [1, 1], "children": [{"name": "a", "kind": "image", "size": [1, 1]},
          {"name": "a", "kind": "image", "size": [1, 1]}]})",
       "elements[0].children[1]: the name \"a\" is used twice"},
      {R"({"kind": "slider", "size": [1, 1], "sliderFill": "nothing"})",
       "elements[0]: sliderFill names no image inside the slider"},
  };
  for (const Case& c : cases) {
    // A fresh Toolkit for each case keeps names registered by a build that failed halfway from
    // causing a duplicate in the next one.
    Toolkit t;
    const std::string message = t.BuildError(c.json);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.json << "\n gave: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

}  // namespace
}  // namespace snipnet
