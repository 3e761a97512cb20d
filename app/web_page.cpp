// The game on a web page: its loop, Back, timings and leaving.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "automation/command_stream.h"
#include "backends/headless/headless_services.h"
#include "backends/web/fetch_http_client.h"
#include "game/game_starts.h"
#include "platform/game_viewport.h"
#include "platform/ui.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"
#include "replay/replay_viewer.h"
#include "replay/score_card.h"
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

// The replay of the page's link (#r=...), taken once: the address keeps no
// link after, so that a reload plays the game and not the link again.
EM_JS(char*, snipnet_take_link, (), {
  if (location.hash.indexOf('#r=') !== 0) return 0;
  const link = location.hash.slice(3);
  history.replaceState(history.state, "", location.pathname + location.search);
  return allocateUTF8(link);
});

// The page's own address with a shared game's replay after it.
EM_JS(char*, snipnet_share_link, (const char* replay), {
  return allocateUTF8(location.origin + location.pathname + '#r=' + UTF8ToString(replay));
});

// Shares the score card and the link through the system's share sheet; false
// where the browser has none for files, and the card is offered as a download.
EM_JS(int, snipnet_share, (const char* link, const char* png, int size, const char* name, const char* text), {
  const file = new File([HEAPU8.slice(png, png + size)], UTF8ToString(name), {type : 'image/png'});
  if (navigator.share && navigator.canShare && navigator.canShare({files : [file]})) {
    navigator.share({files : [file], title : 'Snipnet', text : UTF8ToString(text), url : UTF8ToString(link)})
        .catch(function() {});
    return 1;
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(file);
  a.download = file.name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(a.href); }, 60000);
  return 0;
});

namespace snipnet {

constexpr const char* kContentDir = "/content";  // packed into the page's data file
constexpr double kReminderCheckSeconds = 1.0;
constexpr double kStartSliceMs = 30;             // start-up work between two yields to the browser
constexpr double kReadOnSliceMs = 10;            // content read in a splash frame, beside its drawing
constexpr const char* kWatchFile = "/tmp/snipnet-watch.snr";  // in the page's own file system

// The scores board's client: the board the build names (SNIPNET_BOARD_URL),
// else the page's own origin; none for "off" or a page opened from a file.
std::unique_ptr<HttpClient> BoardHttp() {
  const std::string root = PageBoardRoot(SNIPNET_BOARD_URL);
  return root.empty() ? nullptr : std::make_unique<FetchHttpClient>(root);
}

// A reason the game cannot start or go on, shown as the page's note.
void ShowFailure(const std::exception& error) {
  std::cerr << "snipnet: " << error.what() << '\n';
  snipnet_page_failed();
}

void PageDriver::Frame(EngineHost& engine, double realDelta) {
  if (&engine == &live_) {
    watched_ = nullptr;
    window_.SyncSize(engine);
  } else {
    watched_ = &engine;
  }
  engine.Frame(realDelta);
  if (!drawing) return;
  if (batching_)
    undrawn_ = true;
  else
    DrawLast();
}

void PageDriver::DrawLast() {
  // A watched game keeps the screen it was played on.
  if (watched_)
    window_.DrawOfShape(*watched_, watched_->camera().pixelWidth(), watched_->camera().pixelHeight());
  else
    window_.Draw(live_);
}

void PageDriver::BeginBatch() {
  batching_ = true;
  undrawn_ = false;
}

void PageDriver::EndBatch() {
  batching_ = false;
  if (undrawn_) DrawLast();
  undrawn_ = false;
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
      driver_(window_, engine_),
      board_(BoardHttp(), ContentFingerprint(contentDir)),
      session_(engine_, driver_, &recorder_, contentDir, &board_),
      contentDir_(contentDir),
      controls_(MemoryServices()) {
  engine_.SetInputTap(&recorder_);
  // A hidden tab runs no frames: asked for the store there, it answers at once.
  if (services.lease) services.lease->AnswerUnseenWith([this] { engine_.AnswerStoreLease(); });
  controls_.SetInputTap(&watchInput_);
  session_.OnShare([this](WatchedGame which) { Share(which); });
  window_.Attach(engine_);
}

nlohmann::json Page::Run(const std::string& line) { return session_.Command(line); }

void Page::Watch(const Replay& replay) {
  watchBytes_ = EncodeReplay(replay);
  if (std::FILE* file = std::fopen(kWatchFile, "wb")) {
    std::fwrite(watchBytes_.data(), 1, watchBytes_.size(), file);
    std::fclose(file);
  }
  driver_.Forget();  // the engine of a watching before goes with it
  nlohmann::json answer = Run(std::string("replay watch ") + kWatchFile);
  std::remove(kWatchFile);
  if (answer["ok"] != true) std::cerr << "snipnet: " << AnswerText(answer) << '\n';
  SyncWatching();
}

void Page::SyncWatching() {
  nlohmann::json state = Run("state");
  const bool watching = state["controls"]["viewer"]["visible"] == true;
  if (watching) {
    watchWidth_ = std::max(1, int(state["screen"]["w"].get<double>()));
    watchHeight_ = std::max(1, int(state["screen"]["h"].get<double>()));
  } else {
    driver_.Forget();
    watchBytes_.clear();
  }
  if (watching == watching_) return;
  watching_ = watching;
  watchInput_.TakeTaps();
  watchInput_.TakeBack();
  window_.Attach(watching ? controls_ : engine_);
}


// The viewer's speed, as its control shows it: 1, 2 or 4.
int Page::WatchSpeed() const {
  const EngineHost* watched = driver_.watched();
  const GameObject* label = watched ? watched->FindByName("viewerSpeedText") : nullptr;
  const Text* text = label ? label->Get<Text>() : nullptr;
  return text ? std::clamp(std::atoi(text->text.c_str()), 1, 4) : 1;
}

// One display frame of watching: the viewer answers the canvas's taps, then
// plays the frames the real clock has passed at its speed, drawn once.
void Page::WatchFrame(int steps) {
  window_.SyncSize(controls_);
  controls_.Frame(0);
  if (watchInput_.TakeBack()) {
    Run("key back down");
    SyncWatching();
    return;
  }
  // A tap lands on the canvas; the watched game is drawn at its own shape in it.
  const PixelRect f = FitShape(window_.drawableWidth(), window_.drawableHeight(), watchWidth_, watchHeight_);
  for (const Vec2 tap : watchInput_.TakeTaps()) {
    if (!OnViewport(f, tap) || !watching_) continue;
    const Vec2 at = ToViewport(f, tap) * (float(watchWidth_) / float(f.width));
    // Rewind makes the viewer's engine afresh, which the session would not
    // follow: the page's own replay is watched again, at the same speed.
    const EngineHost* watched = driver_.watched();
    if (watched && !watchBytes_.empty() && OnControl(*watched, "viewerRestart", at)) {
      restoreSpeed_ = WatchSpeed();
      std::string error;
      if (const std::optional<Replay> again = DecodeReplay(watchBytes_, ContentFingerprint(contentDir_), error))
        Watch(*again);
      continue;
    }
    Run("up " + std::to_string(std::min(int(at.x), watchWidth_ - 1)) + " " +
        std::to_string(std::min(int(at.y), watchHeight_ - 1)));
    if (!driver_.watched()) SyncWatching();  // the viewer's Back or "Play this start" ended it
  }
  if (!watching_) return;
  const int speed = WatchSpeed();
  if (steps > 0) {
    driver_.drawing = false;
    Run("frames " + std::to_string(steps * speed));
    driver_.drawing = true;
  }
  // Once the fresh viewer has laid out its controls.
  if (restoreSpeed_ && watching_ && driver_.watched()) {
    for (int i = 0; i < 2 && WatchSpeed() != restoreSpeed_; ++i) Run("press viewerSpeed");
    restoreSpeed_ = 0;
  }
  if (const EngineHost* watched = driver_.watched())
    window_.DrawOfShape(*watched, watched->camera().pixelWidth(), watched->camera().pixelHeight());
}

void Page::WatchLink() {
  const std::unique_ptr<char, decltype(&std::free)> link(snipnet_take_link(), &std::free);
  if (!link) return;
  std::string error = "it is not base64url";
  std::optional<Replay> replay;
  if (const std::optional<std::string> bytes = Base64UrlDecode(link.get()))
    replay = DecodeReplay(*bytes, ContentFingerprint(contentDir_), error);
  if (!replay) {
    std::cerr << "snipnet: the link's game cannot be played: " << error << '\n';
    engine_.app().ShowNotice("This link's game cannot be played");
    return;
  }
  Watch(*replay);
}

// The score card made offscreen, then the system's share sheet, or else the
// link copied and the card downloaded.
void Page::Share(WatchedGame which) {
  std::string error;
  try {
    if (const std::optional<Replay> replay = KeptReplay(engine_.prefs(), which, ContentFingerprint(contentDir_), error)) {
      const std::unique_ptr<EngineHost> card = ReplayEngine(contentDir_);
      const int score = ShowScoreCard(*card, *replay, game_starts::kGameScene, game_starts::kDaily);
      std::string png;
      if (window_.PngOf(*card, replay->width, replay->height, png, error)) {
        const std::unique_ptr<char, decltype(&std::free)> link(
            snipnet_share_link(Base64UrlEncode(EncodeReplay(*replay)).c_str()), &std::free);
        const std::string name = "snipnet-" + IsoDate(replay->date) + "-" + std::to_string(score) + ".png";
        const std::string text = "My Snipnet score: " + std::to_string(score) + ". Can you beat it?";
        if (!snipnet_share(link.get(), png.data(), int(png.size()), name.c_str(), text.c_str())) {
          engine_.app().SetClipboard(link.get());
          engine_.app().ShowNotice("Link copied; the score card is downloading");
        }
        return;
      }
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::cerr << "snipnet: the game could not be shared: " << error << '\n';
  engine_.app().ShowNotice("The game could not be shared");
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
  if (watching_) {
    WatchFrame(steps);
  } else {
    window_.SyncSize(engine_);
    // A quit the game asks for is taken after the steps (the page may stay and
    // play on), so it does not hold back the Back key's release.
    for (int i = 0; i < steps; ++i) Step();
    window_.Draw(engine_);
    // What the game asked the host for in these steps (the lose screen's controls, the menu's).
    if (const auto which = engine_.app().TakeWatchRequest()) {
      std::string error;
      if (const auto replay = KeptReplay(engine_.prefs(), *which, ContentFingerprint(contentDir_), error))
        Watch(*replay);
      else
        std::cerr << "snipnet: no game to watch: " << error << '\n';
    }
    if (const auto which = engine_.app().TakeShareRequest()) Share(*which);
    board_.Between(engine_, &recorder_);
    if (const std::optional<Replay> game = board_.TakeGameToWatch()) Watch(*game);
  }
  if (!sawFrame_) {
    sawFrame_ = true;
    snipnet_first_frame();
  }
  if (!sawGameFrame_ && engine_.activeScene() == game_starts::kGameScene) {
    sawGameFrame_ = true;
    snipnet_first_game_frame();
    WatchLink();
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
  if (watching_) {  // leaves the watching, and the page stays
    Run("key back down");
    SyncWatching();
    snipnet_keep_history_guard();
    return;
  }
  engine_.QueueBack(true);
  backPressed_ = true;
  historyBack_ = true;
}

const std::string& Page::Command(const std::string& line) {
  driver_.BeginBatch();
  try {
    answer_ = AnswerText(session_.Command(line));
    // Whatever may start or end a watching (a press, `replay watch`, frames
    // that reach a request) leaves the canvas to whichever it is.
    const std::string verb = line.substr(0, line.find(' '));
    if (verb != "state" && verb != "prefs" && verb != "sounds" && verb != "effects" && verb != "reminders")
      SyncWatching();
    driver_.EndBatch();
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
