// The game on a web page: its loop, Back, timings and leaving.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "automation/command_stream.h"
#include "game/game_starts.h"
#include "platform/wall_clock.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"
#include "web_page.h"

// The page's side: history guard for the Back button, timings, leaving.
// `page` is handed back to the exported entry points below.
EM_JS(void, snipnet_page_ready, (void* page), {
  // A reload lands on the guard entry of the load before: it serves again.
  const onGuard = history.state && history.state.snipnet;
  // Is there a page to go back to? Not in an installed app, nor in a tab
  // opened on this page.
  const standalone = window.matchMedia && window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
  window.snipnetHasPreviousPage = !standalone && history.length > (onGuard ? 2 : 1);
  // One history entry of our own, so that the browser's Back reaches the game
  // as the back key instead of leaving the page.
  if (!onGuard) history.pushState({snipnet : true}, "");
  window.addEventListener('popstate', function() { Module._snipnet_history_back(page); });
  window.snipnet = window.snipnet || {};
  window.snipnet.command = function(line) {
    return Module.ccall('snipnet_command', 'string', ['number', 'string'], [page, String(line)]);
  };
  if (window.snipnetPage) window.snipnetPage.ready();
});

EM_JS(void, snipnet_keep_history_guard, (), { history.pushState({snipnet : true}, ""); });

EM_JS(void, snipnet_first_frame, (), {
  window.snipnetTimings = window.snipnetTimings || {};
  window.snipnetTimings.firstFrame = performance.now();
});

EM_JS(void, snipnet_first_game_frame, (), {
  window.snipnetTimings = window.snipnetTimings || {};
  window.snipnetTimings.firstGameFrame = performance.now();
  if (window.snipnetPage) window.snipnetPage.playing();
});

// The game cannot go on: its message shows on the page, over no half-built picture.
EM_JS(void, snipnet_page_failed, (), { document.getElementById('canvas').style.visibility = 'hidden'; });

// The game asked to quit, which a page does by going back to the page before
// it; with none (an installed app, a tab opened on the game) it stays and
// plays on. `fromHistory`: the browser's Back asked, and took the guard entry.
EM_JS(void, snipnet_leave_page, (int fromHistory), {
  if (window.snipnetHasPreviousPage)
    history.go(fromHistory ? -1 : -2);
  else if (fromHistory)
    history.pushState({snipnet : true}, "");
});

namespace snipnet {

constexpr const char* kContentDir = "/content";  // packed into the page's data file
constexpr double kReminderCheckSeconds = 1.0;
constexpr double kStartSliceMs = 30;             // start-up work between two yields to the browser
constexpr double kReadOnSliceMs = 10;            // content read in a splash frame, beside its drawing

// A reason the game cannot start or go on, shown as the page's note.
void ShowFailure(const std::exception& error) {
  std::cerr << "snipnet: " << error.what() << '\n';
  snipnet_page_failed();
}

void PageDriver::Frame(EngineHost& engine, double realDelta) {
  window_.SyncSize(engine);
  engine.Frame(realDelta);
  window_.Draw(engine);
}

bool PageDriver::Screenshot(const std::string& path, std::string& error) {
  return window_.SaveScreenshot(path, error);
}

Page::Page(WebServices services, uint32_t seed, const std::string& contentDir)
    : scenes_(contentDir),
      window_("#canvas"),
      reminders_(services.reminders),
      engine_(std::move(services.engine), seed),
      recorder_(ContentFingerprint(contentDir), game_starts::kGameScene),
      driver_(window_),
      session_(engine_, driver_, &recorder_, contentDir) {
  engine_.SetInputTap(&recorder_);
  window_.Attach(engine_);
}

bool Page::ReadSplash() {
  if (scenes_.SplashReady()) return false;
  scenes_.Step();
  return !scenes_.SplashReady();
}

void Page::Start() {
  scenes_.RegisterSplashFirst(engine_);
  engine_.LoadScene(0);
  engine_.Frame(0);
}

// The rest of the content while the splash shows, so that the game scene is
// ready when the splash ends; if it is not, the game scene's load reads what is left.
void Page::ReadOn() {
  const double sliceEnd = emscripten_get_now() + kReadOnSliceMs;
  while (emscripten_get_now() < sliceEnd && scenes_.Step()) {
  }
}

void Page::Fail(const std::exception& error) {
  if (failed_) return;
  failed_ = true;  // the loop ends at its next frame
  ShowFailure(error);
}

bool Page::Tick(double nowMs) {
  if (failed_) return false;
  try {
    TickFrame(nowMs);
  } catch (const std::exception& e) {
    Fail(e);
  }
  return !failed_;
}

void Page::Step() {
  // The press is delivered in this frame and polled held by the game; the
  // release goes in with the next one.
  if (backPressed_) {
    backPressed_ = false;
    backReleasePending_ = true;
  } else if (backReleasePending_) {
    engine_.QueueBack(false);
    backReleasePending_ = false;
  }
  engine_.Frame(FixedStepClock::kStep);
}

void Page::TickFrame(double nowMs) {
  // The animation frame's own time, not the moment this task runs: it keeps
  // the display's pace, so a 60 Hz display gets one step a frame, not a
  // jittered zero or two.
  const int steps = clock_.Advance(lastMs_ < 0 ? 0 : (nowMs - lastMs_) / 1000.0);
  lastMs_ = nowMs;
  window_.SyncSize(engine_);
  // A quit the game asks for is taken after the steps (the page may stay and
  // play on), so it does not hold back the Back key's release.
  for (int i = 0; i < steps; ++i) Step();
  window_.Draw(engine_);
  if (!sawFrame_) {
    sawFrame_ = true;
    snipnet_first_frame();
  }
  if (!sawGameFrame_ && engine_.activeScene() == game_starts::kGameScene) {
    sawGameFrame_ = true;
    snipnet_first_game_frame();
  }
  if (historyBack_ && !backPressed_ && !backReleasePending_) {
    historyBack_ = false;
    // Back in a game pauses it and the page stays; Back on the menu quits.
    if (!LeaveOnQuit(true)) snipnet_keep_history_guard();
  }
  if ((nowMs - lastReminderCheck_) / 1000.0 >= kReminderCheckSeconds) {
    lastReminderCheck_ = nowMs;
    reminders_->ShowDue(int64_t(std::floor(SystemUnixSeconds())), ShowReminderNotification);
  }
  // A quit that the browser's Back brought is taken above, once its release is in.
  if (!historyBack_) LeaveOnQuit();
  ReadOn();  // after the drawing, so that the frame shows first
}

// The browser's Back: a press of the back key, released on the next frame.
void Page::HistoryBack() {
  engine_.QueueBack(true);
  backPressed_ = true;
  historyBack_ = true;
}

const std::string& Page::Command(const std::string& line) {
  try {
    answer_ = AnswerText(session_.Command(line));
  } catch (const std::exception& e) {
    answer_ = AnswerText({{"ok", false}, {"error", e.what()}});
    Fail(e);
  }
  if (!historyBack_) LeaveOnQuit();
  return answer_;
}

bool Page::LeaveOnQuit(bool fromHistory) {
  // The automation's quit stays asked for; it is taken once.
  const bool automationQuit = session_.quitRequested() && !engine_.quitRequested() && !automationQuitTaken_;
  if (!engine_.quitRequested() && !automationQuit) return false;
  automationQuitTaken_ = automationQuitTaken_ || automationQuit;
  engine_.CancelQuit();  // the game plays on until the page goes, and after, when it stays
  snipnet_leave_page(fromHistory ? 1 : 0);
  return true;
}

namespace {

EM_BOOL Tick(double nowMs, void* page) { return static_cast<Page*>(page)->Tick(nowMs) ? EM_TRUE : EM_FALSE; }

// Start-up in browser tasks of its own, so that the browser paints, takes
// input and keeps its own work going between them and no task blocks it for
// long: the window with its renderer, then slices of what the splash needs,
// then the splash scene and the loop, whose frames read the rest.
struct PageStart {
  std::function<void(Page&)> started;
  std::unique_ptr<Page> page;
};

void NextStartStep(void* start);

void ContinueLater(std::unique_ptr<PageStart> start) { emscripten_async_call(NextStartStep, start.release(), 0); }

void NextStartStep(void* pending) {
  std::unique_ptr<PageStart> start(static_cast<PageStart*>(pending));
  try {
    if (!start->page) {
      start->page = std::make_unique<Page>(OpenWebServices(std::cerr), std::random_device{}(), kContentDir);
      return ContinueLater(std::move(start));
    }
    // Content steps are small: as many as fit in a slice go in one task.
    const double sliceEnd = emscripten_get_now() + kStartSliceMs;
    bool more = true;
    while (more && emscripten_get_now() < sliceEnd) more = start->page->ReadSplash();
    if (more) return ContinueLater(std::move(start));
    start->page->Start();
  } catch (const std::exception& e) {
    return ShowFailure(e);
  }
  Page* page = start->page.release();  // lives as long as the tab
  snipnet_page_ready(page);
  if (start->started) start->started(*page);
  emscripten_request_animation_frame_loop(Tick, page);
}

}  // namespace

void StartPage(std::function<void(Page&)> started) {
  auto start = std::make_unique<PageStart>();
  start->started = std::move(started);
  ContinueLater(std::move(start));
}

}  // namespace snipnet

extern "C" {

// Entry points of the page's script (window.snipnet.command, the history guard).
EMSCRIPTEN_KEEPALIVE const char* snipnet_command(void* page, const char* line) {
  return static_cast<snipnet::Page*>(page)->Command(line).c_str();
}

EMSCRIPTEN_KEEPALIVE void snipnet_history_back(void* page) { static_cast<snipnet::Page*>(page)->HistoryBack(); }

}  // extern "C"
