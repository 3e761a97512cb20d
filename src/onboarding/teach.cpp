#include "onboarding/teach.h"

#include "keys/pref_keys.h"
#include "platform/engine.h"

namespace snipnet {
namespace {
constexpr double kRunSeconds = 0.2;    // game time let through after the first swipe
constexpr double kPulseSeconds = 0.5;
constexpr float kStartGameNextSeconds = 0.3f;

// A target area in layout units; every bound is exclusive.
struct Area {
  float minX, maxX, minY, maxY;
  bool Contains(float x, float y) const { return minX < x && x < maxX && minY < y && y < maxY; }
};

constexpr Area kPressLeft{-350, -250, -50, 50};     // step 1
constexpr Area kReleaseRight{200, 400, -100, 100};  // step 2
constexpr Area kPressTop{-50, 50, 250, 350};        // step 3
constexpr Area kReleaseBottom{-50, 50, -350, -250}; // step 4
}  // namespace

void Teach::StartTeach() {
  engine().time().setTimeScale(0);
  // The overlay is reused when a tutorial left for the menu starts again.
  SetStep(1);
  active = true;
  if (!isPulsing) DisablerTouchIm();
}

void Teach::SetStep(int s) {
  step = s;
  for (const Ref<Animator>* controller : {&animator, &textAnimator})
    if (Animator* a = controller->get()) a->SetInteger("step", s);
}

void Teach::Down(float x, float y) {
  if (!active) return;
  if (step == 1 && kPressLeft.Contains(x, y))
    SetStep(2);
  else if (step == 3 && kPressTop.Contains(x, y))
    SetStep(4);
}

void Teach::Up(float x, float y) {
  if (!active) return;
  if (step == 2) {
    if (kReleaseRight.Contains(x, y)) {
      SetStep(3);
      // Let the network move long enough for this swipe to cut.
      engine().time().setTimeScale(1);
      Timer();
    } else {
      SetStep(1);
    }
  } else if (step == 4) {
    if (kReleaseBottom.Contains(x, y))
      Finish();
    else
      SetStep(3);
  }
}

void Teach::Finish() {
  active = false;
  PrefStore& prefs = engine().prefs();
  if (prefs.GetString(pref_keys::kFirstGame).empty())
    prefs.SetString(pref_keys::kFirstGame, pref_keys::kTrue);
  engine().time().setTimeScale(1);
  const TeachReports* reports = menu.get();
  if (reports) reports->Restart();
  prefs.SetString(pref_keys::kTeach, pref_keys::kFalse);
  if (reports) reports->StartGameNext(kStartGameNextSeconds, gameObject());
  gameObject().SetActive(false);
}

void Teach::Timer() {
  // A tutorial finished within the window keeps its running game.
  StartRoutine(Clock::Real, kRunSeconds, [this] {
    if (active) engine().time().setTimeScale(0);
  });
}

void Teach::DisablerTouchIm() {
  isPulsing = true;
  StartRoutine(Clock::Real, kPulseSeconds, [this] {
    // The pulse belongs to the visible overlay; it ends once the tutorial is put away.
    if (!disabler || !gameObject().activeInHierarchy()) {
      isPulsing = false;
      return;
    }
    disablertouchim = !disablertouchim;
    const Vec2 touchSize = disablertouchim ? Vec2{200, 190} : Vec2{200, 200};
    const Vec2 circleSize = disablertouchim ? Vec2{70, 70} : Vec2{50, 50};
    if (UiRect* touch = touchRT.get()) touch->size = touchSize;
    if (UiRect* circle = circleRT.get()) circle->size = circleSize;
    DisablerTouchIm();
  });
}

}  // namespace snipnet
