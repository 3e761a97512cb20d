#pragma once
// The game on a web page: the page's canvas, on a fixed step of the real
// clock, every game recorded, with the automation interface as
// window.snipnet.command(line) and the browser's Back as the back key.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "automation/session.h"
#include "backends/web/canvas_window.h"
#include "board_client/board_client.h"
#include "backends/web/web_services.h"
#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"
#include "platform/input_tap.h"
#include "replay/replay_recorder.h"
#include "replay/watch_input.h"
#include "scenes/scenes.h"

namespace snipnet {

// Frames of the automation interface: drawn, on a fixed step, between the
// page's own. A game being watched again (in an engine of the session's own)
// is drawn at its own shape, letterboxed, and the driver keeps which engine
// that is, for the page to draw between the session's frames.
class PageDriver : public FrameDriver {
 public:
  PageDriver(CanvasWindow& window, EngineHost& live) : window_(window), live_(live) {}
  void Frame(EngineHost& engine, double realDelta) override;
  bool Screenshot(const std::string& path, std::string& error) override;

  // The watched engine the session last stepped; null when it last stepped the game.
  EngineHost* watched() const { return watched_; }
  void Forget() { watched_ = nullptr; }
  bool drawing = true;  // off while the page plays several frames of watching in one display frame

  // The frames stepped from here to EndBatch run in one browser task, which
  // shows only the last of them: that one alone is drawn, at EndBatch.
  void BeginBatch();
  void EndBatch();

 private:
  void DrawLast();

  CanvasWindow& window_;
  EngineHost& live_;
  EngineHost* watched_ = nullptr;
  bool batching_ = false, undrawn_ = false;
};

class Page {
 public:
  // The window, the engine and the automation session; the scenes' content
  // is read from `contentDir` in steps, through ReadSplash and then the loop.
  Page(WebServices services, uint32_t seed, const std::string& contentDir);
  // Reads the next part of what the splash needs; true while parts remain. Throws on bad content.
  bool ReadSplash();
  // Once the splash is read: registers the scenes and builds the splash, the
  // first frame's scene. The rest of the content is read in the loop's frames.
  void Start();

  // One display frame of the page's loop at `nowMs` (the animation frame's
  // time): the game steps the real clock has passed, then one drawing. False
  // once the page has failed, which ends the loop.
  bool Tick(double nowMs);
  void HistoryBack();   // the browser's Back: a press of the back key
  const std::string& Command(const std::string& line);
  EngineHost& engine() { return engine_; }

 private:
  // When the game (or the automation) has asked to quit: goes back to the
  // page before, when there is one, and otherwise stays; true when asked.
  // `fromHistory` when the browser's Back asked.
  bool LeaveOnQuit(bool fromHistory = false);

  void TickFrame(double nowMs);
  void Step();    // one frame of game time, with the Back key's release in the frame after its press
  void ReadOn();  // a slice of the content the splash does not need, while any is left
  void Fail(const std::exception& error);  // a reason the game cannot go on: shown, the loop stopped

  // Watching a game again is the automation session's (`replay watch`), so
  // that window.snipnet.command reads and drives what the canvas shows; the
  // page plays it on the real clock and hands it the canvas's taps.
  void Watch(const Replay& replay);
  void WatchFrame(int steps);
  int WatchSpeed() const;
  void SyncWatching();  // after a command that may have started or ended a watching
  void WatchLink();     // the game of the page's #r= link, once the game scene shows
  void Share(WatchedGame which);
  nlohmann::json Run(const std::string& line);  // a command of the page's own

  SceneRegistration scenes_;  // before the engine, whose scene builders refer to it
  CanvasWindow window_;
  StorageReminderScheduler* reminders_;
  EngineHost engine_;
  ReplayRecorder recorder_;  // hears the engine's input from the first scene load on
  PageDriver driver_;
  BoardClient board_;  // the scores board, on the page's own origin unless the build names another
  AutomationSession session_;
  std::string contentDir_;
  EngineHost controls_;  // hears the canvas while a game is watched
  WatchInput watchInput_;
  bool watching_ = false;
  int watchWidth_ = 1, watchHeight_ = 1;  // the watched game's screen
  int restoreSpeed_ = 0;                  // the speed to take again after a rewind; 0: none
  std::string watchBytes_;  // the replay the page is watching; empty for one the automation started
  FixedStepClock clock_;
  double lastMs_ = -1, lastReminderCheck_ = 0;  // lastMs_ < 0: no display frame yet
  bool backPressed_ = false, backReleasePending_ = false, historyBack_ = false;
  bool sawFrame_ = false, sawGameFrame_ = false, automationQuitTaken_ = false, failed_ = false;
  std::string answer_;
};

// Opens the page's game over several browser tasks, then calls `started` and
// starts its loop; a reason it cannot start or go on shows on the page. The
// page lives as long as the tab.
void StartPage(std::function<void(Page&)> started = {});

}  // namespace snipnet
