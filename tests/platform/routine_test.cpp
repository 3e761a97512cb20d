/*
 * Checks when delayed routines run, which clock they count on and whose destruction cancels them.
 * Each test builds its own engine, starts routines on a behaviour, moves time on in fixed frames,
 * then reads a counter, a list of times or a log that the routine actions filled. Destroying an
 * object between frames shows that the owning object, not the one that started the routine,
 * decides whether it still runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::CallLog;
using testing::MakeEngine;
using testing::MakeObject;
using testing::MakeRecorder;
using testing::Recorder;
using testing::RunFrames;

TEST(Routines, EndWithTheirObjectAndNeverTouchItAfterwards) {
  enum class Destroyed { Owner, OwnersParent };
  for (Destroyed which : {Destroyed::Owner, Destroyed::OwnersParent}) {
    SCOPED_TRACE(which == Destroyed::Owner ? "owner destroyed" : "owner's parent destroyed");
    CallLog log;
    auto engine = MakeEngine();
    GameObject& parent = MakeObject(*engine, "Parent");
    Recorder& owner = MakeRecorder(*engine, log, "Owner", &parent);
    int ran = 0;
    // The action reads its behaviour, as game routines do: it must never run on a freed one.
    owner.StartRoutine(Clock::Game, 0.5, [&ran, &owner] { ran += owner.updates; });
    owner.StartRoutine(Clock::Real, 0.5, [&ran, &owner] { ran += owner.updates; });
    // Two frames reach 0.2 s, short of the 0.5 s wait, so both routines are still pending when the
    // object is destroyed.
    RunFrames(*engine, 2, 0.1);
    engine->Destroy(which == Destroyed::Owner ? owner.gameObject() : parent);
    // These frames carry both clocks past 0.5 s, where a routine that outlived its object would
    // come due.
    RunFrames(*engine, 10, 0.1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(engine->pendingRoutines(), 0u);
  }
}

TEST(Routines, ARepeatingRoutineRestartsItselfUntilItsObjectGoes) {
  auto engine = MakeEngine();
  GameObject& ticker = MakeObject(*engine, "Ticker");
  Behaviour& owner = ticker.Add<Behaviour>();
  std::vector<double> ticks;
  // The lambda passes itself on, so it needs a named std::function captured by reference; tick and
  // ticks must outlive the frames that run it.
  std::function<void()> tick = [&] {
    ticks.push_back(engine->time().gameTime());
    owner.StartRoutine(Clock::Game, 0.1, tick);
  };
  owner.StartRoutine(Clock::Game, 0.1, tick);

  RunFrames(*engine, 20, 0.05);  // 1 s
  ASSERT_EQ(ticks.size(), 10u) << ::testing::PrintToString(ticks);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.1 * double(i + 1), 1e-9);
  EXPECT_EQ(engine->pendingRoutines(), 1u) << "each tick leaves exactly one successor";

  engine->Destroy(ticker);
  RunFrames(*engine, 10, 0.05);
  EXPECT_EQ(ticks.size(), 10u);
  EXPECT_EQ(engine->pendingRoutines(), 0u);
}

TEST(Routines, ARoutineCanStartFurtherRoutinesOnEitherClock) {
  auto engine = MakeEngine();
  Behaviour& owner = MakeObject(*engine, "Owner").Add<Behaviour>();
  CallLog log;
  auto note = [&](const char* what) {
    log.push_back(std::string(what) + " at real " + std::to_string(engine->time().realTime()));
  };
  owner.StartRoutine(Clock::Real, 0.2, [&] {
    note("first");
    engine->time().setTimeScale(0.5);
    owner.StartRoutine(Clock::Game, 0.1, [&] {  // 0.2 s of real time at half speed
      note("second");
      owner.StartRoutine(Clock::Real, 0.3, [&] { note("third"); });
    });
  });
  RunFrames(*engine, 20, 0.1);
  // The game wait of 0.1 s takes 0.2 s of real time, from 0.2 to 0.4. The last wait is on the real
  // clock, so half speed does not stretch it: 0.4 + 0.3 = 0.7.
  EXPECT_EQ(log, (CallLog{"first at real 0.200000", "second at real 0.400000", "third at real 0.700000"}));
}

TEST(Routines, ARoutineStartedOnAnotherObjectBelongsToThatObject) {
  struct Case {
    const char* destroyed;
    bool runs;
  };
  for (const Case c : {Case{"Starter", true}, Case{"Owner", false}}) {
    SCOPED_TRACE(std::string(c.destroyed) + " destroyed before the wait ends");
    auto engine = MakeEngine();
    CallLog log;
    GameObject& owner = MakeObject(*engine, "Owner");
    Recorder& starter = MakeRecorder(*engine, log, "Starter");
    bool ran = false;
    starter.onStart = [&] { Behaviour::StartRoutineOn(owner, Clock::Game, 0.3, [&] { ran = true; }); };
    // Start runs in this frame and starts the routine, so it is already waiting when either object
    // is destroyed.
    engine->Frame(0.1);
    engine->Destroy(*engine->FindByName(c.destroyed));
    RunFrames(*engine, 5, 0.1);
    EXPECT_EQ(ran, c.runs);
  }
}

}  // namespace
}  // namespace snipnet
