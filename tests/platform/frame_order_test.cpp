/*
 * Checks the order of calls within a frame by letting recorders and lambdas append to one log and
 * comparing it with the exact sequence expected. Each test sets up its objects, runs frames of
 * 0.02 seconds and reads the log, clearing it where the next comparison should cover only what
 * came since. Some callbacks create or destroy objects or load a scene in mid-frame, which shows
 * in which phase, or in which frame, the result takes effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::CallLog;
using testing::MakeEngine;
using testing::MakeObject;
using testing::MakeRecorder;
using testing::Recorder;

CallLog Starts(const CallLog& log) {
  CallLog out;
  std::copy_if(log.begin(), log.end(), std::back_inserter(out),
               [](const std::string& s) { return s.ends_with(".Start"); });
  return out;
}

// One frame that exercises every phase: a press and a focus change, a contact in
// the fixed step that creates a behaviour, Start, Update, a due routine that
// destroys an object and loads a scene.
TEST(FrameOrder, PhasesRunInOrderWithinOneFrame) {
  // Declared before the engine so that it is destroyed after it: the recorders and lambdas the
  // engine holds write to it by reference.
  CallLog log;
  auto engine = MakeEngine();
  engine->RegisterScene(1, [&](Engine&) { log.push_back("scene 1 built"); });

  GameObject& canvas = MakeObject(*engine, "Canvas");
  canvas.Add<Canvas>();
  canvas.setLocalScale({1 / 192.0f, 1 / 192.0f, 1});  // layout units are pixels
  GameObject& surface = MakeObject(*engine, "Surface", &canvas);
  surface.Add<UiRect>(Vec2{1080, 1920});
  surface.Add<Image>();
  surface.Add<TouchSurface>().onPointerDown = [&] { log.push_back("Surface.Down"); };

  Recorder& a = MakeRecorder(*engine, log, "A");
  a.gameObject().Add<TriggerVolume>(VolumeShape::Box).setBody(true);
  // Keeps A clear of B in the first frame, whose log has no contact. Moving A to the origin before
  // the second frame makes them meet there.
  a.gameObject().setPosition({10, 0, 0});
  Recorder& b = MakeRecorder(*engine, log, "B");
  b.gameObject().Add<TriggerVolume>(VolumeShape::Sphere);
  // Destroyed objects go before the scene load clears the rest (A, then C).
  a.logsDestruction = b.logsDestruction = true;
  b.onEnter = [&](GameObject&) { MakeRecorder(*engine, log, "C").logsDestruction = true; };
  a.onUpdate = [&] {
    // Without this guard every update would start another routine. The one started in the first
    // frame waits 0.02 seconds, so it falls due in the second.
    if (a.updates != 1) return;
    a.StartRoutine(Clock::Game, 0.02, [&] {
      log.push_back(std::string("routine, B present: ") + (engine->FindByName("B") ? "yes" : "no"));
      engine->Destroy(*engine->FindByName("B"));
      engine->LoadScene(1);
    });
  };

  engine->Frame(0.02);
  EXPECT_EQ(log, (CallLog{"A.Start", "B.Start", "A.Update", "B.Update"}));

  log.clear();
  // The middle of the 1080 by 1920 surface, as layout units are pixels here.
  engine->QueuePointer(PointerPhase::Down, {540, 960});
  engine->QueueFocus(false);
  a.gameObject().setPosition({0, 0, 0});
  engine->Frame(0.02);
  // C is made in B's contact callback, which comes before the Start phase, so it starts and
  // updates in this same frame. B is still found inside the routine and goes after it.
  EXPECT_EQ(log, (CallLog{"Surface.Down", "A.Focus(0)", "B.Focus(0)", "A.Enter(B)", "B.Enter(A)",
                          "C.Start", "A.Update", "B.Update", "C.Update", "routine, B present: yes",
                          "B.Destroyed", "A.Destroyed", "C.Destroyed", "scene 1 built"}));
  EXPECT_EQ(engine->activeScene(), 1);
  // The references a and b no longer name live objects after the scene load, so from here on
  // objects are only looked up by name.
  EXPECT_EQ(engine->FindByName("A"), nullptr);
  EXPECT_EQ(engine->FindByName("C"), nullptr);
}

TEST(FrameOrder, CreatedDuringUpdateStartsNextFrameCreatedDuringStartStartsAtOnce) {
  CallLog log;
  auto engine = MakeEngine();
  Recorder& maker = MakeRecorder(*engine, log, "Maker");
  maker.onStart = [&] { MakeRecorder(*engine, log, "FromStart"); };
  maker.onUpdate = [&] {
    if (maker.updates == 1) MakeRecorder(*engine, log, "FromUpdate");
  };

  engine->Frame(0.02);
  EXPECT_EQ(log, (CallLog{"Maker.Start", "FromStart.Start", "Maker.Update", "FromStart.Update"}));
  log.clear();
  engine->Frame(0.02);
  EXPECT_EQ(log, (CallLog{"FromUpdate.Start", "Maker.Update", "FromStart.Update", "FromUpdate.Update"}));
}

TEST(FrameOrder, StartOrderSortsEachStartBatchLowerFirst) {
  CallLog log;
  auto engine = MakeEngine();
  for (auto [name, order] : {std::pair{"Late", 5}, {"Early", -1}, {"First0", 0}, {"Second0", 0}})
    MakeRecorder(*engine, log, name, nullptr, order);
  Recorder& maker = MakeRecorder(*engine, log, "Maker", nullptr, 2);
  maker.onUpdate = [&] {
    if (maker.updates != 1) return;
    MakeRecorder(*engine, log, "NextLate", nullptr, 3);
    MakeRecorder(*engine, log, "NextEarly", nullptr, -7);
  };

  engine->Frame(0.02);
  // The orders are -1, 0, 0, 2 and 5. The two zeros keep the order they were created in, and Maker
  // starts before Late though it was created last.
  EXPECT_EQ(Starts(log), (CallLog{"Early.Start", "First0.Start", "Second0.Start", "Maker.Start", "Late.Start"}));
  log.clear();
  engine->Frame(0.02);
  // The order counts only within a batch: -7 puts NextEarly ahead of NextLate, not ahead of
  // behaviours that started a frame earlier.
  EXPECT_EQ(Starts(log), (CallLog{"NextEarly.Start", "NextLate.Start"}));
}

TEST(FrameOrder, InactiveBehavioursNeitherStartNorUpdateUntilActivated) {
  enum class Switch { Self, Parent };
  for (Switch which : {Switch::Self, Switch::Parent}) {
    SCOPED_TRACE(which == Switch::Self ? "object itself inactive" : "parent inactive");
    CallLog log;
    auto engine = MakeEngine();
    GameObject& parent = MakeObject(*engine, "Parent");
    Recorder& x = MakeRecorder(*engine, log, "X", &parent);
    GameObject& toggled = which == Switch::Self ? x.gameObject() : parent;

    toggled.SetActive(false);
    testing::RunFrames(*engine, 3, 0.02);
    EXPECT_EQ(log, CallLog{});

    toggled.SetActive(true);
    engine->Frame(0.02);
    EXPECT_EQ(log, (CallLog{"X.Start", "X.Update"}));

    log.clear();
    toggled.SetActive(false);
    // Nothing may be logged in this frame. The single X.Update expected below comes from the frame
    // after reactivation.
    engine->Frame(0.02);
    toggled.SetActive(true);
    engine->Frame(0.02);
    EXPECT_EQ(log, CallLog{"X.Update"}) << "a reactivated behaviour does not start again";
  }
}

}  // namespace
}  // namespace snipnet
