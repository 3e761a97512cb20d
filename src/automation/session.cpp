/*
 * Runs text commands against the game by queueing input on the engine, advancing frames through
 * the driver and answering in JSON. An input command queues its event first and then runs a frame
 * so that the game can take it in; the report commands run no frames. Within a session time
 * advances only by the frames its commands run, each given a fixed 1/60 s, so waiting means
 * running frames rather than sleeping. Command is the entry point: it splits the line, lets
 * Impl::Run choose by verb and turns exceptions into error answers.
 */
#include "automation/session.h"

#include <cmath>
#include <iostream>

#include "automation/command_line.h"
#include "automation/game_state.h"
#include "automation/state_report.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_store.h"
#include "platform/regular_file.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kMaxFrames = 10'000'000;
constexpr double kMaxWaitSeconds = 100'000;
constexpr long kMaxSwipeSteps = 10'000;
constexpr size_t kMaxPathBytes = 4096;  // PATH_MAX on Linux

nlohmann::json Error(std::string message) { return {{"ok", false}, {"error", std::move(message)}}; }
}  // namespace

// Everything works through the engine and driver pointers, so both kinds of session share the same
// code. They point at ownedEngine and headless in a session that builds its own engine; otherwise
// they are borrowed, and their objects must outlive the session.
struct AutomationSession::Impl {
  std::unique_ptr<EngineHost> ownedEngine;
  HeadlessDriver headless;
  EngineHost* engine = nullptr;
  FrameDriver* driver = nullptr;
  bool quit = false;

  // Stops early once the engine asks to quit, so fewer than n frames may run; the frame number in
  // the answer shows how far it got.
  void Frames(long n) {
    for (long i = 0; i < n && !engine->quitRequested(); ++i) driver->Frame(*engine, kFrameSeconds);
  }

  nlohmann::json Clocks() const {
    const Time& t = engine->time();
    return {{"ok", true}, {"realTime", t.realTime()}, {"gameTime", t.gameTime()}, {"frame", t.frame()}};
  }

  // Reads two neighbouring arguments, x at index first and y right after it. On failure the error
  // text is already filled in for the caller.
  std::optional<Vec2> Pixel(const CommandLine& cmd, size_t first, std::string& error) const {
    // Pixels 0 .. w-1 lie on a screen w pixels wide; x = w is just off it.
    const auto x = cmd.Number(first, 0, engine->camera().pixelWidth(), false, error);
    if (!x) return std::nullopt;
    const auto y = cmd.Number(first + 1, 0, engine->camera().pixelHeight(), false, error);
    if (!y) return std::nullopt;
    return Vec2{float(*x), float(*y)};
  }

  // Sends a single phase and runs one frame. The pointer stays down between commands, so a drag
  // can be built from down, several moves and up.
  nlohmann::json Pointer(PointerPhase phase, const CommandLine& cmd) {
    std::string error;
    if (cmd.argumentCount() != 2) return Error(cmd.verb() + " takes X Y");
    const auto p = Pixel(cmd, 0, error);
    if (!p) return Error(error);
    engine->QueuePointer(phase, *p);
    Frames(1);
    return Clocks();
  }

  // Press and release go into separate frames, so the game sees the pointer held for one frame. A
  // tap therefore advances the clock by two frames.
  void Tap(Vec2 p) {
    engine->QueuePointer(PointerPhase::Down, p);
    Frames(1);
    engine->QueuePointer(PointerPhase::Up, p);
    Frames(1);
  }

  nlohmann::json Swipe(const CommandLine& cmd) {
    std::string error;
    if (cmd.argumentCount() != 4 && cmd.argumentCount() != 5) return Error("swipe takes X1 Y1 X2 Y2 [STEPS]");
    const auto a = Pixel(cmd, 0, error);
    if (!a) return Error(error);
    const auto b = Pixel(cmd, 2, error);
    if (!b) return Error(error);
    // Eight moves unless STEPS is given; with the press and the release such a swipe takes ten
    // frames.
    long steps = 8;
    if (cmd.argumentCount() == 5) {
      const auto s = cmd.Whole(4, 1, kMaxSwipeSteps, error);
      if (!s) return Error(error);
      steps = *s;
    }
    engine->QueuePointer(PointerPhase::Down, *a);
    Frames(1);
    // Starts at 1 because the press has already delivered the start point, and ends at k = 1, on
    // the end point. From x 100 to x 500 in 8 steps, each move advances 50 pixels.
    for (long i = 1; i <= steps; ++i) {
      const float k = float(i) / float(steps);
      engine->QueuePointer(PointerPhase::Move, *a + (*b - *a) * k);
      Frames(1);
    }
    engine->QueuePointer(PointerPhase::Up, *b);
    Frames(1);
    return Clocks();
  }

  // Finds the control by name but presses it with an ordinary tap at its centre. The checks before
  // the tap make sure that a player could press it there, and each failure says what is in the
  // way.
  nlohmann::json Press(const CommandLine& cmd) {
    if (cmd.argumentCount() != 1) return Error("press takes NAME");
    const std::string& name = cmd.argument(0);
    GameObject* control = engine->FindByName(name);
    const UiRect* rect = control ? control->Get<UiRect>() : nullptr;
    if (!rect) return Error("no control named " + Echo(name));
    if (!control->activeInHierarchy()) return Error("'" + name + "' is hidden");
    const Vec2 centre = engine->camera().WorldToScreen(rect->WorldCenter());
    if (centre.x < 0 || centre.y < 0 || centre.x > engine->camera().pixelWidth() ||
        centre.y > engine->camera().pixelHeight())
      return Error("'" + name + "' is off screen");
    // The tap would go to whatever takes presses at this pixel, so anything but the control itself
    // is refused.
    if (engine->PressTargetAt(centre) != control) {
      GameObject* top = engine->RaycastAt(centre);
      // If the topmost object is the control or lies beneath it in the tree, nothing foreign
      // covers it: the control just does not take presses. Otherwise the nearest named ancestor of
      // that object is reported, as the object itself may have no name.
      for (GameObject* o = top; o; o = o->parent())
        if (o == control) return Error("'" + name + "' does not take presses");
      while (top && top->name().empty()) top = top->parent();
      return Error("'" + name + "' is covered by " + (top ? "'" + top->name() + "'" : "something unnamed"));
    }
    Tap(centre);
    return Clocks();
  }

  nlohmann::json Screenshot(const std::string& path) {
    if (path.empty()) return Error("screenshot takes PATH");
    // A file name ends at a NUL: the file written would not be the one asked for.
    if (path.find('\0') != std::string::npos) return Error("screenshot: the path holds a NUL byte");
    if (path.size() > kMaxPathBytes)
      return Error("screenshot: the path is " + std::to_string(path.size()) + " bytes long, more than " +
                   std::to_string(kMaxPathBytes));
    // A FIFO would stop the game until someone reads it, and /dev/stdout would
    // put the picture into the answers: only a file or a new name is written.
    std::string error = RegularOrAbsent(path);
    // An empty text means the path may be written; the same variable then receives the driver's
    // own error.
    if (!error.empty()) return Error("screenshot: " + path + " " + error);
    if (!driver->Screenshot(path, error)) return Error(error);
    return {{"ok", true}, {"path", path}};
  }

  nlohmann::json Run(const CommandLine& cmd) {
    // Has to come first, since verb() reads the first word without checking that there is one.
    if (cmd.empty()) return Error("empty command");
    const std::string& v = cmd.verb();
    std::string error;
    if (v == "frames") {
      if (cmd.argumentCount() != 1) return Error("frames takes N");
      const auto n = cmd.Whole(0, 0, kMaxFrames, error);
      if (!n) return Error(error);
      Frames(*n);
      return Clocks();
    }
    if (v == "wait") {
      if (cmd.argumentCount() != 1) return Error("wait takes S");
      const auto s = cmd.Number(0, 0, kMaxWaitSeconds, error);
      if (!s) return Error(error);
      // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small subtraction keeps a
      // rounding error just above a whole number from adding a frame, and a wait of 0 still runs
      // none.
      Frames(long(std::ceil(*s / kFrameSeconds - 1e-6)));
      return Clocks();
    }
    if (v == "down") return Pointer(PointerPhase::Down, cmd);
    if (v == "move") return Pointer(PointerPhase::Move, cmd);
    if (v == "up") return Pointer(PointerPhase::Up, cmd);
    if (v == "tap") {
      if (cmd.argumentCount() != 2) return Error("tap takes X Y");
      const auto p = Pixel(cmd, 0, error);
      if (!p) return Error(error);
      Tap(*p);
      return Clocks();
    }
    if (v == "swipe") return Swipe(cmd);
    if (v == "press") return Press(cmd);
    if (v == "key") {
      if (cmd.argumentCount() != 2 || cmd.argument(0) != "back" ||
          (cmd.argument(1) != "down" && cmd.argument(1) != "up"))
        return Error("key takes 'back down' or 'back up'");
      engine->QueueBack(cmd.argument(1) == "down");
      Frames(1);
      return Clocks();
    }
    if (v == "focus") {
      if (cmd.argumentCount() != 1 || (cmd.argument(0) != "lost" && cmd.argument(0) != "gained"))
        return Error("focus takes 'lost' or 'gained'");
      engine->QueueFocus(cmd.argument(0) == "gained");
      Frames(1);
      return Clocks();
    }
    // With arguments these verbs skip this block and reach the "takes no arguments" answer further
    // down.
    if (cmd.argumentCount() == 0) {
      if (v == "state") {
        // The general engine report comes first and creates the object to which the game's
        // sections are added.
        nlohmann::json s = EngineState(*engine);
        AddGameState(*engine, s);
        return s;
      }
      if (v == "prefs") return PrefsReport(engine->prefs());
      if (v == "sounds") return SoundsReport(engine->TakeSounds());
      if (v == "effects") return EffectsReport(*engine, engine->effects().TakeEvents());
      if (v == "reminders") return RemindersReport(engine->notifications());
      if (v == "quit") {
        // Only sets a flag, so this answer is still written before the command loop sees it and
        // ends.
        quit = true;
        return {{"ok", true}};
      }
    }
    // Takes the raw rest of the line instead of split arguments, so a path may hold spaces.
    if (v == "screenshot") return Screenshot(cmd.rest());
    if (v == "state" || v == "prefs" || v == "sounds" || v == "effects" || v == "reminders" || v == "quit")
      return Error(v + " takes no arguments");
    return Error("unknown command " + Echo(v));
  }
};

AutomationSession::AutomationSession(const SessionOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->ownedEngine = std::make_unique<EngineHost>(HeadlessServices(options.prefsPath, std::cerr), options.seed);
  impl_->engine = impl_->ownedEngine.get();
  impl_->driver = &impl_->headless;
  impl_->engine->SetScreenSize(options.width, options.height);
  // Recording is on before the first scene loads, so that sounds and effects from its very start
  // can be logged.
  impl_->engine->RecordSounds(true);
  impl_->engine->effects().Record(true);
  RegisterScenes(*impl_->engine, options.contentDir.empty() ? SNIPNET_CONTENT_DIR : options.contentDir);
  impl_->engine->LoadScene(0);
  impl_->driver->Frame(*impl_->engine, 0);  // the splash scene is there from the first command on
}

// Loads no scene and leaves the screen size alone: both are up to the owner of the engine. Only
// the recording is switched on here.
AutomationSession::AutomationSession(EngineHost& engine, FrameDriver& driver) : impl_(std::make_unique<Impl>()) {
  impl_->engine = &engine;
  impl_->driver = &driver;
  engine.RecordSounds(true);
  engine.effects().Record(true);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
AutomationSession::~AutomationSession() = default;

// A failing command becomes an answer, so the session goes on and each line still gets its reply.
// Frames that ran before the exception are not undone.
nlohmann::json AutomationSession::Command(const std::string& line) {
  try {
    return impl_->Run(CommandLine(line));
  } catch (const std::exception& e) {
    return Error(std::string("command failed: ") + e.what());
  }
}

// Either the quit command or the game itself can end the session.
bool AutomationSession::quitRequested() const { return impl_->quit || impl_->engine->quitRequested(); }

EngineHost& AutomationSession::engine() { return *impl_->engine; }

}  // namespace snipnet
