// The tutorial: the four target areas with their exclusive bounds, the
// fallbacks, the 0.2 s run after the first swipe, the hint pulse and the finish.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "game/menu.h"
#include "onboarding/teach.h"
#include "platform/engine_host.h"
#include "scenes/wiring/controller_tables.h"

namespace snipnet {
namespace {

// At this step the 0.2 s window spans 20 frames and a half-second pulse 50, so checks can sit a
// few frames either side of a boundary.
constexpr double kFrame = 0.01;

// A tutorial on an engine of its own, with just the objects it needs. The raw pointers refer to
// objects and components handed over to the engine, so they are valid only as long as it lives.
struct TeachScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices());
  Menu* menu = nullptr;
  Animator* startGame = nullptr;
  Teach* teach = nullptr;
  Animator* overlay = nullptr;
  UiRect* touch = nullptr;
  UiRect* circle = nullptr;

  TeachScene() {
    GameObject& menuObject = engine->AddRoot(engine->NewObject("canvas"));
    menuObject.SetActive(false);  // only its operations are used
    menu = &menuObject.Add<Menu>();
    startGame = &engine->AddRoot(engine->NewObject("startGame")).Add<Animator>("startGame");
    startGame->AddBool("isActive", true);
    menu->startGame = startGame;

    GameObject& object = engine->AddRoot(engine->NewObject("teach"));
    teach = &object.Add<Teach>();
    overlay = &object.Add<Animator>("teach");
    overlay->AddInt("step", 1);
    touch = &object.AddChild(engine->NewObject("touch")).Add<UiRect>(Vec2{200, 190});
    circle = &object.AddChild(engine->NewObject("circle")).Add<UiRect>(Vec2{70, 70});
    // Teach gets these reports rather than the Menu itself; filling them from the menu is what
    // lets a finished tutorial start a game there.
    teach->menu = &menuObject.Add<TeachReports>();
    FillTeachReports(*teach->menu, menu);
    teach->animator = overlay;
    teach->touchRT = touch;
    teach->circleRT = circle;
    engine->Frame(kFrame);
    teach->StartTeach();
  }

  // Adding a half before truncating rounds to the nearest frame count, so a quotient that lands
  // just under a whole number loses no frame: 0.15 s gives 15 frames.
  void Run(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
  }
  float timeScale() const { return engine->time().timeScale(); }
};

struct Event {
  bool down;
  float x, y;
};

struct StepCase {
  std::string name;
  std::vector<Event> events;
  int step;
};

TEST(TeachTest, TargetAreasAndFallbacks) {
  // A press at the left target takes step 1 to 2, a release at the right one 2 to 3, a press at
  // the top one 3 to 4. A missed release falls back to the step that waits for the press: 4 to 3,
  // 2 to 1. No case completes the last swipe, so the tutorial must still be active after each.
  const std::vector<StepCase> cases = {
      {"press at the left target", {{true, -300, 0}}, 2},
      {"press on the excluded bound x = -250", {{true, -250, 0}}, 1},
      {"press on the excluded bound y = 50", {{true, -300, 50}}, 1},
      {"release in step 1 is ignored", {{false, 300, 0}}, 1},
      {"press again in step 2 is ignored", {{true, -300, 0}, {true, 0, 300}}, 2},
      {"release at the right target", {{true, -300, 0}, {false, 300, 0}}, 3},
      {"release short of the right target", {{true, -300, 0}, {false, 150, 0}}, 1},
      {"tap without a drag releases at the reset marker", {{true, -300, 0}, {false, 0, 0}}, 1},
      {"release on the excluded bound x = 400", {{true, -300, 0}, {false, 400, 0}}, 1},
      {"press at the top target", {{true, -300, 0}, {false, 300, 0}, {true, 0, 300}}, 4},
      {"press at the top on y = 350", {{true, -300, 0}, {false, 300, 0}, {true, 0, 350}}, 3},
      {"release in step 3 is ignored", {{true, -300, 0}, {false, 300, 0}, {false, 0, -300}}, 3},
      {"release short of the bottom target",
       {{true, -300, 0}, {false, 300, 0}, {true, 0, 300}, {false, 0, -200}}, 3},
      {"after a fallback the press must come again",
       {{true, -300, 0}, {false, 300, 0}, {true, 0, 300}, {false, 0, -200}, {false, 0, -300}}, 3},
  };
  for (const StepCase& c : cases) {
    TeachScene scene;
    // No frame runs between events, so the step, and the overlay's copy of it, must change within
    // Down and Up themselves.
    for (const Event& e : c.events) e.down ? scene.teach->Down(e.x, e.y) : scene.teach->Up(e.x, e.y);
    EXPECT_EQ(scene.teach->GetStep(), c.step) << c.name;
    EXPECT_EQ(scene.overlay->GetInteger("step"), c.step) << c.name;
    EXPECT_TRUE(scene.teach->IsActive()) << c.name;
  }
}

TEST(TeachTest, FirstSwipeLetsTheNetworkRunForAFifthOfASecond) {
  TeachScene scene;
  EXPECT_EQ(scene.timeScale(), 0);
  scene.teach->Down(-300, 0);
  scene.Run(1.0);
  EXPECT_EQ(scene.timeScale(), 0) << "pressing alone does not run the network";
  scene.teach->Up(300, 0);
  EXPECT_EQ(scene.timeScale(), 1);
  const double released = scene.engine->time().realTime();
  scene.Run(0.15);
  EXPECT_EQ(scene.timeScale(), 1);
  // 0.15 s and 0.06 s make 0.21 s since the release, one frame past the window.
  scene.Run(0.06);
  EXPECT_EQ(scene.timeScale(), 0);
  // The tolerance is just over one frame: 0.19 and 0.21 pass, 0.22 does not. The full second spent
  // pressing must therefore have added nothing.
  EXPECT_NEAR(scene.engine->time().gameTime(), 0.2, 0.011) << "game time ran only in the window";
  EXPECT_GT(scene.engine->time().realTime(), released + 0.2);
}

TEST(TeachTest, FinishingStartsTheFirstGame) {
  TeachScene scene;
  scene.teach->Down(-300, 0);
  scene.teach->Up(300, 0);
  // Lets the 0.2 s window close first, so the second swipe begins with the network stopped again.
  scene.Run(0.3);
  scene.teach->Down(0, 300);
  scene.teach->Up(0, -300);

  PrefStore& prefs = scene.engine->prefs();
  EXPECT_FALSE(scene.teach->IsActive());
  EXPECT_EQ(prefs.GetString("Teach"), "false");
  EXPECT_EQ(prefs.GetString("FirstGame"), "true") << "an empty FirstGame becomes true";
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_TRUE(scene.menu->InGame()) << "a game was started";
  EXPECT_FALSE(scene.teach->gameObject().activeSelf());

  // Later events are ignored, and the start animation ends 0.3 s later from the hidden overlay.
  scene.teach->Down(-300, 0);
  EXPECT_EQ(scene.teach->GetStep(), 4);
  // Checked at 0.25 s and then at 0.35 s, either side of the 0.3 s end. Hiding the overlay must
  // not cancel this wait.
  scene.Run(0.25);
  EXPECT_TRUE(scene.startGame->GetBool("isActive"));
  scene.Run(0.1);
  EXPECT_FALSE(scene.startGame->GetBool("isActive"));
  EXPECT_EQ(scene.timeScale(), 1);
}

TEST(TeachTest, FinishingKeepsAStoredFirstGame) {
  TeachScene scene;
  scene.engine->prefs().SetString("FirstGame", "false");
  for (const Event& e : std::vector<Event>{{true, -300, 0}, {false, 300, 0}, {true, 0, 300}})
    e.down ? scene.teach->Down(e.x, e.y) : scene.teach->Up(e.x, e.y);
  // Finished inside the 0.2 s window: the running game must not be stopped by it.
  scene.teach->Up(0, -300);
  // Well past the 0.2 s window opened by the first swipe: a stop still pending from it would have
  // set the time scale to 0 by now.
  scene.Run(0.5);
  EXPECT_EQ(scene.engine->prefs().GetString("FirstGame"), "false");
  EXPECT_EQ(scene.timeScale(), 1);
}

TEST(TeachTest, HintsPulseEveryHalfSecondWhileShown) {
  TeachScene scene;
  const std::vector<std::pair<Vec2, Vec2>> phases = {
      {{200, 200}, {50, 50}}, {{200, 190}, {70, 70}}, {{200, 200}, {50, 50}}};
  scene.Run(0.45);
  EXPECT_EQ(scene.touch->size, (Vec2{200, 190})) << "unchanged before the first half second";
  // The samples fall at 0.95, 1.45 and 1.95 s, just before the next pulse is due, so each sees
  // exactly one more change than the last: swapped at 0.5 s, back at 1.0 s, swapped at 1.5 s.
  for (const auto& [touchSize, circleSize] : phases) {
    scene.Run(0.5);
    EXPECT_EQ(scene.touch->size, touchSize);
    EXPECT_EQ(scene.circle->size, circleSize);
  }
  scene.teach->gameObject().SetActive(false);
  scene.Run(2.0);
  EXPECT_EQ(scene.touch->size, (Vec2{200, 200})) << "the pulse ends with the hidden overlay";
}

TEST(TeachTest, StartingAgainReturnsToStepOneWithASinglePulse) {
  // Leaving the tutorial for the menu runs the start-up again on the same overlay.
  TeachScene scene;
  scene.teach->Down(-300, 0);
  scene.teach->Up(300, 0);
  scene.Run(0.3);
  ASSERT_EQ(scene.overlay->GetInteger("step"), 3);
  scene.teach->StartTeach();
  EXPECT_EQ(scene.teach->GetStep(), 1);
  EXPECT_EQ(scene.overlay->GetInteger("step"), 1);
  EXPECT_EQ(scene.timeScale(), 0);
  // First pulse at 0.5 s, next at 1.0 s: still one change per half second.
  const Vec2 before = scene.touch->size;
  scene.Run(0.25);
  const Vec2 afterFirst = scene.touch->size;
  EXPECT_NE(afterFirst, before);
  // Counted from the first start, this runs from 0.55 to 1.05 s and holds the one pulse at 1.0 s.
  // A second pulse begun by the restart at 0.3 s would also fire at 0.8 s, and the two changes
  // would cancel out, leaving the size equal to afterFirst.
  scene.Run(0.5);
  EXPECT_NE(scene.touch->size, afterFirst);
}

}  // namespace
}  // namespace snipnet
