/*
 * Checks how an animator picks a state from its parameters and moves objects to that state's
 * poses. Tests set parameters, run frames and read back the state name and the objects' position,
 * alpha and active flag. A change of parameter shows only after a frame, so each check follows
 * one. The first state applies at once; later ones are blended in over the tween time.
 */
#include <gtest/gtest.h>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::MakeEngine;
using testing::MakeObject;

// A menu whose controller moves and fades a title and shows or hides a badge:
//   Closed (open = 0):          title up at y 500, transparent, hidden
//   Page1  (open = 1, page = 1): title at 0, opaque, shown; badge hidden
//   Page2  (open = 1, page = 2): badge at x 100, shown
struct MenuScene {
  // Must stay the first member: the references below are initialised in declaration order from
  // objects made in this engine.
  std::unique_ptr<EngineHost> engine = MakeEngine();
  GameObject& title = MakeObject(*engine, "Title");
  GameObject& badge = MakeObject(*engine, "Badge");
  Animator& animator = MakeObject(*engine, "Menu").Add<Animator>("Menu");

  MenuScene() {
    title.Add<UiRect>();
    animator.tweenSeconds = 0.25f;
    animator.AddBool("open");
    animator.AddInt("page");
    animator.AddState({"Closed", {{"open", 0}}, {{&title, Vec3{0, 500, 0}, 0.0f, false}}});
    animator.AddState({"Page1", {{"open", 1}, {"page", 1}},
                       {{&title, Vec3{0, 0, 0}, 1.0f, true}, {&badge, std::nullopt, std::nullopt, false}}});
    animator.AddState({"Page2", {{"open", 1}, {"page", 2}}, {{&badge, Vec3{100, 0, 0}, std::nullopt, true}}});
  }
  float titleAlpha() const { return title.Get<UiRect>()->alpha; }
};

TEST(Animator, ShowsTheFirstStateWhoseParametersMatch) {
  struct Case {
    bool open;
    int page;
    const char* state;
  };
  // All cases share one menu, so each starts from the state the last one left. Closed ignores the
  // page, and with no match the name is empty.
  const Case cases[] = {{false, 0, "Closed"}, {false, 2, "Closed"}, {true, 1, "Page1"}, {true, 2, "Page2"},
                        {true, 3, ""}};
  MenuScene menu;
  for (const Case& c : cases) {
    menu.animator.SetBool("open", c.open);
    menu.animator.SetInteger("page", c.page);
    // Far shorter than the 0.25 s tween: the state's name changes when the tween begins, not when
    // it ends.
    menu.engine->Frame(0.02);
    EXPECT_EQ(menu.animator.currentState(), c.state) << "open " << c.open << ", page " << c.page;
    EXPECT_EQ(menu.animator.GetBool("open"), c.open);
    EXPECT_EQ(menu.animator.GetInteger("page"), c.page);
  }
}

TEST(Animator, TweensPosesInRealTimeShowingAtTheStartHidingAtTheEnd) {
  MenuScene menu;
  menu.engine->time().setTimeScale(0);  // the menu animates while the game is paused
  menu.engine->Frame(0.125);
  EXPECT_EQ(menu.animator.currentState(), "Closed");
  EXPECT_EQ(menu.title.localPosition(), (Vec3{0, 500, 0})) << "the first state shows at once";
  EXPECT_FLOAT_EQ(menu.titleAlpha(), 0);
  EXPECT_FALSE(menu.title.activeSelf());

  menu.animator.SetBool("open", true);
  menu.animator.SetInteger("page", 1);
  // The frame that notices the change only starts the tween. The next two cover 0.125 s each of
  // its 0.25 s, so the second frame shows values in between and the third the exact end pose.
  // Closing below takes the same three frames.
  menu.engine->Frame(0.125);
  EXPECT_TRUE(menu.title.activeSelf()) << "shown as the tween starts";
  EXPECT_TRUE(menu.badge.activeSelf());
  menu.engine->Frame(0.125);
  EXPECT_GT(menu.title.localPosition().y, 0);
  EXPECT_LT(menu.title.localPosition().y, 500);
  EXPECT_GT(menu.titleAlpha(), 0);
  EXPECT_LT(menu.titleAlpha(), 1);
  EXPECT_TRUE(menu.badge.activeSelf()) << "hidden only when the tween ends";
  menu.engine->Frame(0.125);
  EXPECT_EQ(menu.title.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(menu.titleAlpha(), 1);
  EXPECT_FALSE(menu.badge.activeSelf());

  menu.animator.SetBool("open", false);
  menu.engine->Frame(0.125);
  menu.engine->Frame(0.125);
  EXPECT_TRUE(menu.title.activeSelf());
  EXPECT_LT(menu.titleAlpha(), 1);
  menu.engine->Frame(0.125);
  EXPECT_FALSE(menu.title.activeSelf());
  EXPECT_EQ(menu.title.localPosition(), (Vec3{0, 500, 0}));
  EXPECT_FLOAT_EQ(menu.titleAlpha(), 0);
}

}  // namespace
}  // namespace snipnet
