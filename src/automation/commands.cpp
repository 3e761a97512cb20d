/*
 * Carries out the automation commands: one table ties each command's words, argument checks and
 * help line to the function that runs it. ParseCommand checks a line against its row first, so a
 * handler indexes and converts its arguments without checking them again; an optional one left off
 * still has its entry, with `given` false. Handlers share the SessionCore: those for input queue
 * an event, run frames and answer with the session's clocks. The reports read s.engine, while
 * saving a replay goes to the recorder and liveEngine. A refusal is returned as an ErrorAnswer.
 */
#include "automation/commands.h"

#include <cmath>

#include "automation/game_state.h"
#include "automation/session_core.h"
#include "automation/state_report.h"
#include "platform/regular_file.h"
#include "replay/replay_format.h"
#include "scenes/content/content_fingerprint.h"

namespace snipnet {
namespace {

using json = nlohmann::json;

// At 60 frames a second the longest wait comes to 6,000,000 frames, which stays below kMaxFrames.
constexpr long kMaxFrames = 10'000'000;
constexpr double kMaxWaitSeconds = 100'000;
constexpr long kMaxSwipeSteps = 10'000;
// The swipe row's help line spells this default out as 8, so the two must change together.
constexpr long kSwipeSteps = 8;
constexpr size_t kMaxPathBytes = 4096;  // PATH_MAX on Linux

// Reads a[x] and a[x + 1], so a row must list the column and the pixel row next to each other,
// column first.
Vec2 PixelAt(const Arguments& a, size_t x) { return {float(a[x].number), float(a[x + 1].number)}; }

json FramesCommand(SessionCore& s, const Arguments& a) {
  s.Frames(long(a[0].number));
  return s.Clocks();
}

json WaitCommand(SessionCore& s, const Arguments& a) {
  // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. Taking off 1e-6 keeps a quotient
  // that rounding left just above a whole number, say 30.0000001 for 0.5 s, from costing an extra
  // frame.
  s.Frames(long(std::ceil(a[0].number / kFrameSeconds - 1e-6)));
  return s.Clocks();
}

// The phase is a template argument because a table row holds a plain function pointer, which
// cannot carry a value of its own.
template <PointerPhase phase>
json PointerCommand(SessionCore& s, const Arguments& a) {
  s.QueuePointer(phase, PixelAt(a, 0));
  s.Frames(1);
  return s.Clocks();
}

json TapCommand(SessionCore& s, const Arguments& a) {
  s.Tap(PixelAt(a, 0));
  return s.Clocks();
}

json SwipeCommand(SessionCore& s, const Arguments& a) {
  const Vec2 from = PixelAt(a, 0), to = PixelAt(a, 2);
  const long steps = a[4].given ? long(a[4].number) : kSwipeSteps;
  // The press, each move and the lift get a frame apiece, so a swipe with the default 8 steps runs
  // 10 frames.
  s.QueuePointer(PointerPhase::Down, from);
  s.Frames(1);
  // k ends at 1, so the last move already reaches `to` and the lift adds no jump. From x = 100 to
  // 500 in 4 steps the moves go to 200, 300, 400 and 500. The row's lower bound of 1 for STEPS
  // keeps the division from meeting zero.
  for (long i = 1; i <= steps; ++i) {
    const float k = float(i) / float(steps);
    s.QueuePointer(PointerPhase::Move, from + (to - from) * k);
    s.Frames(1);
  }
  s.QueuePointer(PointerPhase::Up, to);
  s.Frames(1);
  return s.Clocks();
}

// Taps the control's centre only where a player's tap would reach it.
json PressCommand(SessionCore& s, const Arguments& a) {
  EngineHost& engine = *s.engine;
  const std::string& name = a[0].text;
  GameObject* control = engine.FindByName(name);
  const UiRect* rect = control ? control->Get<UiRect>() : nullptr;
  // An object that exists but has no UiRect is answered like a missing one, since without a rect
  // there is no centre to tap.
  if (!rect) return ErrorAnswer("no control named " + Echo(name));
  if (!control->activeInHierarchy()) return ErrorAnswer("'" + name + "' is hidden");
  const Vec2 centre = engine.camera().WorldToScreen(rect->WorldCenter());
  if (centre.x < 0 || centre.y < 0 || centre.x > engine.camera().pixelWidth() ||
      centre.y > engine.camera().pixelHeight())
    return ErrorAnswer("'" + name + "' is off screen");
  // While a replay is watched this test is skipped and the tap goes ahead whatever lies at the
  // point.
  if (!s.watch && engine.PressTargetAt(centre) != control) {
    // Tells two refusals apart. If the climb from the topmost hit meets the control, nothing
    // foreign covers it and it merely is not the press target. Otherwise the hit is the cover, and
    // the answer names it or its nearest named ancestor.
    GameObject* top = engine.RaycastAt(centre);
    for (GameObject* o = top; o; o = o->parent())
      if (o == control) return ErrorAnswer("'" + name + "' does not take presses");
    while (top && top->name().empty()) top = top->parent();
    return ErrorAnswer("'" + name + "' is covered by " + (top ? "'" + top->name() + "'" : "something unnamed"));
  }
  s.Tap(centre);
  return s.Clocks();
}

json KeyCommand(SessionCore& s, const Arguments& a) {
  // The row admits only "down" or "up", so whatever is not "down" is a release.
  s.QueueBack(a[0].text == "down");
  s.Frames(1);
  return s.Clocks();
}

json FocusCommand(SessionCore& s, const Arguments& a) {
  s.QueueFocus(a[0].text == "gained");
  s.Frames(1);
  return s.Clocks();
}

json StateCommand(SessionCore& s, const Arguments&) {
  json state = EngineState(*s.engine);
  AddGameState(*s.engine, state);
  return state;
}

json PrefsCommand(SessionCore& s, const Arguments&) { return PrefsReport(s.engine->prefs()); }
// Takes the sounds rather than just reading them: each answer covers those since the previous
// `sounds`. The effects below work the same way.
json SoundsCommand(SessionCore& s, const Arguments&) { return SoundsReport(s.engine->TakeSounds()); }
json EffectsCommand(SessionCore& s, const Arguments&) {
  return EffectsReport(*s.engine, s.engine->effects().TakeEvents());
}
json RemindersCommand(SessionCore& s, const Arguments&) { return RemindersReport(s.engine->notifications()); }

json ScreenshotCommand(SessionCore& s, const Arguments& a) {
  const std::string& path = a[0].text;
  // A FIFO would stop the game until someone reads it, /dev/stdout would put
  // the picture into the answers, and a link would write where it leads:
  // only a file or a new name is written. Asked here so that a refused path
  // costs no drawing; the writer asks again of what it opens.
  std::string error = WritableRegularOrAbsent(path);
  if (!error.empty()) return ErrorAnswer("screenshot: " + path + " " + error);
  if (!s.driver->Screenshot(path, error)) return ErrorAnswer("screenshot: " + error);
  return {{"ok", true}, {"path", path}};
}

// The game in play, else the last game ended.
json ReplaySaveCommand(SessionCore& s, const Arguments& a) {
  const std::string& path = a[0].text;
  if (!s.recorder) return ErrorAnswer("replay save: this session records no games");
  // A game in play is read from liveEngine, not s.engine, because a watched replay runs in an
  // engine of its own. Without a game in play or an ended one the optional stays empty.
  std::optional<Replay> replay = s.GameInPlay() ? s.recorder->Current(*s.liveEngine) : s.recorder->lastEnded();
  if (!replay) return ErrorAnswer("replay save: no game has been played yet");
  // As a screenshot: what the open finds is checked, so a link or a FIFO put
  // at the name is refused, never written through or waited on.
  const std::string bytes = EncodeReplay(*replay);
  if (std::string error = WriteRegularFile(path, bytes); !error.empty())
    return ErrorAnswer("replay save: " + path + " " + error);
  return {{"ok", true}, {"path", path}, {"bytes", bytes.size()}, {"frames", replay->frames},
          {"score", replay->outcome.score}};
}

// Plays the replay in an engine of its own, which the frames, the input and
// the state then go to, until `replay stop`.
json ReplayWatchCommand(SessionCore& s, const Arguments& a) {
  const std::string& path = a[0].text;
  // The size limit is given to the read itself, so it applies before any decoding starts.
  const RegularFileText file = ReadRegularFile(path, kMaxReplayBytes);
  if (!file.error.empty()) return ErrorAnswer("replay watch: " + path + " " + file.error);
  std::string error;
  std::optional<Replay> replay = DecodeReplay(file.text, ContentFingerprint(s.contentDir), error);
  if (!replay) return ErrorAnswer("replay watch: " + error);
  // Copied out before the move below, after which *replay no longer holds dependable values.
  const long frames = replay->frames;
  const int score = replay->outcome.score;
  s.Watch(std::move(*replay));
  return {{"ok", true}, {"frames", frames}, {"score", score}};
}

json ReplayStopCommand(SessionCore& s, const Arguments&) { return s.StopWatching(); }

json QuitCommand(SessionCore& s, const Arguments&) {
  // Only sets a flag. AnswerCommands looks at quitRequested() before it reads the next line, so
  // the answer to this command is still written.
  s.quit = true;
  return {{"ok", true}};
}

}  // namespace

// The table is static because the span, and the row pointer that ParseCommand puts in its result,
// must outlive this call. ParseCommand takes the first row that fits, so a new row must not accept
// lines meant for a later one.
std::span<const CommandRow> AutomationCommands() {
  // The README's table holds these synopses and help lines, in this order.
  static const CommandRow kCommands[] = {
      {"frames", {Whole("N", 0, kMaxFrames)}, FramesCommand, "run N frames of 1/60 s"},
      {"wait", {Number("S", 0, kMaxWaitSeconds)}, WaitCommand, "run frames until S seconds have passed"},
      {"down", {PixelX("X"), PixelY("Y")}, PointerCommand<PointerPhase::Down>, "put the pointer down at pixel (X, Y)"},
      {"move", {PixelX("X"), PixelY("Y")}, PointerCommand<PointerPhase::Move>, "move the pointer to pixel (X, Y)"},
      {"up", {PixelX("X"), PixelY("Y")}, PointerCommand<PointerPhase::Up>, "lift the pointer at pixel (X, Y)"},
      {"swipe",
       {PixelX("X1"), PixelY("Y1"), PixelX("X2"), PixelY("Y2"), Optional(Whole("STEPS", 1, kMaxSwipeSteps))},
       SwipeCommand, "down, STEPS moves (default 8) to X2 Y2, up"},
      {"tap", {PixelX("X"), PixelY("Y")}, TapCommand, "down and up at pixel (X, Y)"},
      {"press", {Token("NAME")}, PressCommand, "tap the centre of the named UI control"},
      {"key back", {Words("down|up")}, KeyCommand, "hold or release the back key"},
      {"focus", {Words("lost|gained")}, FocusCommand, "the app loses or regains focus"},
      {"state", {}, StateCommand, "the scene, the screen, the controls and the game"},
      {"prefs", {}, PrefsCommand, "every stored key with its type and value"},
      {"sounds", {}, SoundsCommand, "the clips played since the last sounds"},
      {"effects", {}, EffectsCommand, "the effects drawn since the last effects"},
      {"reminders", {}, RemindersCommand, "the pending reminders"},
      {"screenshot", {Path("PATH", kMaxPathBytes)}, ScreenshotCommand,
       "write the current frame as a PNG (window only)"},
      {"replay save", {Path("PATH", kMaxPathBytes)}, ReplaySaveCommand,
       "write the game in play, else the last, to PATH"},
      {"replay watch", {Path("PATH", kMaxPathBytes)}, ReplayWatchCommand, "play a replay file in an engine of its own"},
      {"replay stop", {}, ReplayStopCommand, "back from the watched replay to the game"},
      {"quit", {}, QuitCommand, "answer, then end the program"},
  };
  return kCommands;
}

}  // namespace snipnet
