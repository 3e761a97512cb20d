#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::CallLog;
using testing::MakeEngine;
using testing::MakeObject;

// A 1080 x 1920 screen with a canvas whose layout units are pixels, centred:
//   PlayArea (touch surface, whole screen)
//   Panel (plain image)
//     Play (button)  > Label (image)
//     Covered (button) under Cover (plain image, a later sibling)
//     Volume (slider)
//     Ghost (button whose image takes no raycasts), Hidden (inactive button)
struct UiScene {
  CallLog log;
  std::unique_ptr<EngineHost> engine = MakeEngine();
  GameObject& canvas = MakeObject(*engine, "Canvas");

  UiScene() {
    canvas.Add<Canvas>();
    canvas.setLocalScale({1 / 192.0f, 1 / 192.0f, 1});
    auto& surface = Widget(canvas, "PlayArea", {0, 0}, {1080, 1920}).Add<TouchSurface>();
    surface.onPointerDown = [this] { log.push_back("down"); };
    surface.onBeginDrag = [this] { log.push_back("beginDrag"); };
    surface.onDrag = [this] { log.push_back("drag"); };
    surface.onPointerUp = [this] { log.push_back("up"); };
    GameObject& panel = Widget(canvas, "Panel", {0, 0}, {800, 800});
    Widget(Widget(panel, "Play", {0, 200}, {400, 100}, true), "Label", {0, 0}, {200, 50});
    Widget(panel, "Covered", {0, -200}, {400, 100}, true);
    Widget(panel, "Cover", {0, -200}, {400, 100});
    GameObject& volume = Widget(panel, "Volume", {0, 0}, {600, 50});
    volume.Add<Slider>().onValueChanged = [this](float v) { log.push_back("value " + std::to_string(v)); };
    Widget(panel, "Ghost", {300, 300}, {100, 100}, true).Get<Image>()->raycastTarget = false;
    Widget(panel, "Hidden", {-300, 300}, {100, 100}, true).SetActive(false);
  }

  GameObject& Widget(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, bool button = false) {
    GameObject& o = MakeObject(*engine, name, &parent);
    o.setLocalPosition({centre.x, centre.y, 0});
    o.Add<UiRect>(size);
    o.Add<Image>();
    if (button) o.Add<Button>().onClick = [this, name] { log.push_back(name + ".Click"); };
    return o;
  }

  static Vec2 Pixel(Vec2 layout) { return {layout.x + 540, 960 - layout.y}; }
  std::string TargetAt(Vec2 layout) const {
    const GameObject* o = engine->PressTargetAt(Pixel(layout));
    return o ? o->name() : "";
  }
  void Pointer(PointerPhase phase, Vec2 layout) { engine->QueuePointer(phase, Pixel(layout)); }
  CallLog Run() {
    log.clear();
    engine->Frame(1 / 60.0);
    return log;
  }
};

constexpr Vec2 kPlay{0, 200}, kLabel{90, 200}, kCovered{0, -200}, kVolume{0, 0}, kOpenArea{450, 0};

TEST(UiPress, TopmostRaycastTargetResolvesToItsNearestWidget) {
  struct Case {
    Vec2 at;
    const char* hit;     // the topmost raycast target
    const char* target;  // the widget that takes the press
  };
  const Case cases[] = {{kPlay, "Label", "Play"},         {kLabel, "Label", "Play"},
                        {{150, 200}, "Play", "Play"},     {kCovered, "Cover", ""},
                        {kVolume, "Volume", "Volume"},    {kOpenArea, "PlayArea", "PlayArea"},
                        {{300, 300}, "Panel", ""},        {{-300, 300}, "Panel", ""},
                        {{0, 1000}, "", ""}};
  UiScene ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.at.x << ", " << c.at.y);
    const GameObject* hit = ui.engine->RaycastAt(UiScene::Pixel(c.at));
    EXPECT_EQ(hit ? hit->name() : "", c.hit);
    EXPECT_EQ(ui.TargetAt(c.at), c.target);
  }
}

TEST(UiPress, ButtonClicksOnReleaseOverTheButtonThatTookThePress) {
  struct Case {
    const char* name;
    Vec2 down, up;
    CallLog clicks;
  };
  const Case cases[] = {
      {"press and release on it", kPlay, kPlay, {"Play.Click"}},
      {"release on its label", kPlay, kLabel, {"Play.Click"}},
      {"release off it", kPlay, kCovered, {}},
      {"press elsewhere, release on it", kOpenArea, kPlay, {}},
      {"covered button", kCovered, kCovered, {}},
  };
  auto clicks = [](const CallLog& log) {
    CallLog out;
    for (const auto& s : log)
      if (s.ends_with(".Click")) out.push_back(s);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene ui;
    ui.Pointer(PointerPhase::Down, c.down);
    ui.Pointer(PointerPhase::Move, c.up);
    EXPECT_EQ(clicks(ui.Run()), CallLog{}) << "no click before release";
    ui.Pointer(PointerPhase::Up, c.up);
    EXPECT_EQ(clicks(ui.Run()), c.clicks);
  }
}

TEST(UiPress, TouchSurfaceReportsDownBeginDragEveryDragAndUp) {
  UiScene ui;
  ui.Pointer(PointerPhase::Down, kOpenArea);
  ui.Pointer(PointerPhase::Move, kOpenArea + Vec2{3, 0});
  ui.Pointer(PointerPhase::Move, kOpenArea + Vec2{0, -4});
  EXPECT_EQ(ui.Run(), CallLog{"down"}) << "small movements are not a drag yet";
  ui.Pointer(PointerPhase::Move, kOpenArea + Vec2{12, 0});
  ui.Pointer(PointerPhase::Move, kOpenArea + Vec2{13, 0});
  ui.Pointer(PointerPhase::Move, kPlay);  // the press stays with the surface over other widgets
  EXPECT_EQ(ui.Run(), (CallLog{"beginDrag", "drag", "drag", "drag"}));
  ui.Pointer(PointerPhase::Up, kPlay);
  EXPECT_EQ(ui.Run(), CallLog{"up"});

  ui.Pointer(PointerPhase::Down, kOpenArea);
  ui.Pointer(PointerPhase::Up, kOpenArea);
  EXPECT_EQ(ui.Run(), (CallLog{"down", "up"})) << "a tap does not drag";
}

TEST(Slider, ValueChangedFiresOncePerChangeWhoeverMakesIt) {
  UiScene ui;
  GameObject& volume = *ui.engine->FindByName("Volume");
  Slider& slider = *volume.Get<Slider>();
  GameObject& handle = MakeObject(*ui.engine, "Handle", &volume);
  slider.handle = &handle;
  slider.fill = volume.Get<Image>();
  struct Step {
    float set;
    CallLog fired;
  };
  const Step steps[] = {{0.5f, {"value 0.500000"}}, {0.5f, {}}, {2, {"value 1.000000"}}, {1.5f, {}},
                        {0, {"value 0.000000"}},    {-1, {}},   {0.25f, {"value 0.250000"}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    ui.log.clear();
    slider.SetValue(s.set);
    EXPECT_EQ(ui.log, s.fired);
  }
  EXPECT_FLOAT_EQ(slider.fill->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(handle.localPosition().x, -150);

  // The player drags: 150 of 600 from the centre is three quarters; past the end is the end.
  ui.Pointer(PointerPhase::Down, {150, 0});
  ui.Pointer(PointerPhase::Move, {600, 10});
  ui.Pointer(PointerPhase::Move, {700, 10});
  ui.Pointer(PointerPhase::Up, {700, 10});
  EXPECT_EQ(ui.Run(), (CallLog{"value 0.750000", "value 1.000000"}));
}

// The handle is taken hold of where it is drawn: at 0 it stands half out past
// the slider's left end, and a press there and a drag move it with the finger.
TEST(Slider, APressOnTheHandleTakesHoldOfItWhereItIsDrawn) {
  UiScene ui;
  GameObject& volume = *ui.engine->FindByName("Volume");
  Slider& slider = *volume.Get<Slider>();
  GameObject& handle = ui.Widget(volume, "Handle", {0, 0}, {60, 60});
  slider.handle = &handle;
  slider.SetValue(1);
  slider.SetValue(0);  // the handle's centre on the left end, at -300
  ASSERT_FLOAT_EQ(handle.localPosition().x, -300);

  ui.Pointer(PointerPhase::Down, {-320, 0});  // on the handle, past the end
  EXPECT_EQ(ui.Run(), CallLog{}) << "taking hold moves nothing";
  ui.Pointer(PointerPhase::Move, {-260, 0});  // 60 to the right: the handle follows
  ui.Pointer(PointerPhase::Up, {-260, 0});
  EXPECT_EQ(ui.Run(), CallLog{"value 0.100000"});
  EXPECT_FLOAT_EQ(handle.localPosition().x, -240);

  ui.Pointer(PointerPhase::Down, {0, 0});  // on the bar away from the handle: it jumps there
  ui.Pointer(PointerPhase::Up, {0, 0});
  EXPECT_EQ(ui.Run(), CallLog{"value 0.500000"});
}

}  // namespace
}  // namespace snipnet
