/*
 * Drives one engine and player pair, replaced together by Begin, from wall time or by single
 * frames. Advance saves up scaled wall time and spends it in fixed steps, while StepFrame runs one
 * step whatever is owed. The viewer is also the engine's input tap, so the game's end arrives in
 * GameEnded, and MarkLoss renews the ring after later steps.
 */
#include "replay/replay_viewer.h"

#include <cmath>
#include <string>

#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"

namespace snipnet {
namespace {
constexpr double kFlashSeconds = 0.6;
// Counted from one ring's start to the next: 0.6 s with a ring leaves 0.2 s without.
constexpr double kFlashEvery = 0.8;
const Color kLossColor{0.95f, 0.25f, 0.2f, 1};

void SetText(const EngineHost& engine, const char* name, const std::string& text) {
  if (GameObject* o = engine.FindByName(name))
    if (Text* t = o->Get<Text>()) t->text = text;
}

}  // namespace

bool OnControl(const EngineHost& engine, const char* name, Vec2 pixel) {
  const GameObject* o = engine.FindByName(name);
  const UiRect* rect = o ? o->Get<UiRect>() : nullptr;
  if (!rect || !o->activeInHierarchy()) return false;
  const Vec2 world = engine.camera().ScreenToWorld(pixel);
  const Vec3 c = rect->WorldCenter();
  const Vec2 h = rect->WorldHalfSize();
  return std::fabs(world.x - c.x) <= h.x && std::fabs(world.y - c.y) <= h.y;
}

ReplayViewer::ReplayViewer(EngineFactory makeEngine, Replay replay, int gameScene)
    : makeEngine_(std::move(makeEngine)), recorded_(std::move(replay)), gameScene_(gameScene) {
  Begin();
}

ReplayViewer::~ReplayViewer() {
  if (engine_) engine_->SetInputTap(nullptr);
}

// The old engine lets go of the tap before it is replaced, and the new one has it before the
// player begins. The player gets a copy of the recording, so Restart can play it again, and the
// loss is cleared because its node belonged to the old engine.
void ReplayViewer::Begin() {
  if (engine_) engine_->SetInputTap(nullptr);
  engine_ = makeEngine_();
  engine_->SetInputTap(this);
  player_ = std::make_unique<ReplayPlayer>(recorded_, gameScene_);
  player_->Begin(*engine_);
  loss_ = {};
  owed_ = 0;
  ShowControls();
}

void ReplayViewer::ShowControls() {
  if (GameObject* v = engine_->FindByName("viewer")) v->SetActive(true);
  SetText(*engine_, "viewerPauseText", paused_ ? "Play" : "Pause");
  SetText(*engine_, "viewerSpeedText", std::to_string(speed_) + "x");
}

void ReplayViewer::TogglePause() {
  paused_ = !paused_;
  ShowControls();
}

void ReplayViewer::NextSpeed() {
  speed_ = speed_ >= 4 ? 1 : speed_ * 2;
  ShowControls();
}

// Begin shows the controls while paused_ may still be true, so they are refreshed once it is
// cleared. The speed is kept.
void ReplayViewer::Restart() {
  Begin();
  paused_ = false;
  ShowControls();
}

bool ReplayViewer::Tap(Vec2 pixel) {
  if (OnControl(*engine_, "viewerClose", pixel)) {
    close_ = true;
  } else if (OnControl(*engine_, "viewerPause", pixel)) {
    TogglePause();
  } else if (OnControl(*engine_, "viewerSpeed", pixel)) {
    NextSpeed();
  } else if (OnControl(*engine_, "viewerRestart", pixel)) {
    Restart();
  } else if (OnControl(*engine_, "viewerChallenge", pixel)) {
    challenge_ = true;
    close_ = true;
  } else {
    return false;
  }
  return true;
}

void ReplayViewer::Advance(double wallSeconds) {
  if (paused_ || wallSeconds <= 0) return;
  owed_ += wallSeconds * speed_;
  // A long stall plays a few frames, not a burst.
  constexpr double kMostOwed = 4 * FixedStepClock::kMaxSteps * FixedStepClock::kStep;
  if (owed_ > kMostOwed) owed_ = kMostOwed;
  // The small margin lets a sum that rounding left just short of a step count as one; a remainder
  // under a step stays owed for the next call.
  while (owed_ + 1e-9 >= FixedStepClock::kStep) {
    owed_ -= FixedStepClock::kStep;
    if (!player_->Step(*engine_, FixedStepClock::kStep)) engine_->Frame(FixedStepClock::kStep);
    MarkLoss();
  }
}

void ReplayViewer::StepFrame(FrameDriver& driver) {
  if (paused_) return;
  if (!player_->Step(*engine_, driver, FixedStepClock::kStep)) driver.Frame(*engine_, FixedStepClock::kStep);
  MarkLoss();
}

void ReplayViewer::MarkLoss() {
  if (!loss_.onNode) return;
  const double now = engine_->time().realTime();
  if (now + 1e-9 < nextFlash_) return;
  nextFlash_ = now + kFlashEvery;
  engine_->effects().FlashRing(loss_.node, kLossColor, float(kFlashSeconds));
}

void ReplayViewer::GameEnded(EngineHost& engine, const GameOutcome&, const GameLoss& loss) {
  loss_ = loss;
  // Due at once, so the first ring shows in this call and the next comes 0.8 s later.
  nextFlash_ = engine.time().realTime();
  MarkLoss();
}

}  // namespace snipnet
