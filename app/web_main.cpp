// snipnet on a web page: the game on the page's canvas, on the real clock,
// with the automation interface as window.snipnet.command(line).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "automation/session.h"
#include "platform/web/canvas_window.h"
#include "platform/web/web_services.h"
#include "scenes/scenes.h"

// The page's side: history guard for the Back button, timings, closing.
// `page` is handed back to the exported entry points below.
EM_JS(void, snipnet_page_ready, (void* page), {
  // One history entry of our own, so that the browser's Back reaches the game
  // as the back key instead of leaving the page.
  history.pushState({snipnet : true}, "");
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

// The game asked to quit: the page shows so, and leaves when it can.
EM_JS(void, snipnet_page_closed, (int fromHistory), {
  if (window.snipnetPage) window.snipnetPage.closed();
  if (fromHistory)
    history.back();
  else if (history.length > 2)
    history.go(-2);
});


namespace snipnet {

constexpr const char* kContentDir = "/content";  // packed into the page's data file
constexpr double kLongestFrame = 0.1;            // a stall (a hidden tab) counts as a short frame
constexpr double kReminderCheckSeconds = 1.0;

// Frames of the automation interface: drawn, on a fixed step, between the page's own.
class PageDriver : public FrameDriver {
 public:
  explicit PageDriver(CanvasWindow& window) : window_(window) {}
  void Frame(Engine& engine, double realDelta) override {
    window_.SyncSize(engine);
    engine.Frame(realDelta);
    window_.Draw(engine);
  }
  bool Screenshot(const std::string& path, std::string& error) override {
    return window_.SaveScreenshot(path, error);
  }

 private:
  CanvasWindow& window_;
};

class Page {
 public:
  Page(WebServices services, uint32_t seed)
      : window_("#canvas"),
        reminders_(services.reminders),
        engine_(std::move(services.engine), seed),
        driver_(window_),
        session_(engine_, driver_) {
    window_.Attach(engine_);
    RegisterScenes(engine_, kContentDir);
    engine_.LoadScene(0);
    engine_.Frame(0);
    last_ = emscripten_get_now();
  }

  void Tick() {
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - last_) / 1000.0, 0.0, kLongestFrame);
    last_ = now;
    // The press is delivered in this frame and polled held by the game; the
    // release goes in with the next one.
    if (backPressed_) {
      backPressed_ = false;
      backReleasePending_ = true;
    } else if (backReleasePending_) {
      engine_.QueueBack(false);
      backReleasePending_ = false;
    }
    window_.SyncSize(engine_);
    engine_.Frame(dt);
    window_.Draw(engine_);
    if (!sawFrame_) {
      sawFrame_ = true;
      snipnet_first_frame();
    }
    if (!sawGameFrame_ && engine_.activeScene() == 1) {
      sawGameFrame_ = true;
      snipnet_first_game_frame();
    }
    if (historyBack_ && !backPressed_ && !backReleasePending_) {
      historyBack_ = false;
      if (!Closing()) snipnet_keep_history_guard();
    }
    if ((now - lastReminderCheck_) / 1000.0 >= kReminderCheckSeconds) {
      lastReminderCheck_ = now;
      reminders_->ShowDue(int64_t(std::floor(WallClockNow())), ShowReminderNotification);
    }
    Closing();
  }

  // The browser's Back: a press of the back key, released on the next frame.
  void HistoryBack() {
    engine_.QueueBack(true);
    backPressed_ = true;
    historyBack_ = true;
  }

  const std::string& Command(const std::string& line) {
    answer_ = session_.Command(line).dump();
    Closing();
    return answer_;
  }

 private:
  bool Closing() {
    if (!engine_.quitRequested() && !session_.quitRequested()) return false;
    if (!closed_) {
      closed_ = true;
      emscripten_cancel_main_loop();
      snipnet_page_closed(historyBack_ ? 1 : 0);
    }
    return true;
  }

  CanvasWindow window_;
  StorageReminderScheduler* reminders_;
  Engine engine_;
  PageDriver driver_;
  AutomationSession session_;
  double last_ = 0, lastReminderCheck_ = 0;
  bool backPressed_ = false, backReleasePending_ = false, historyBack_ = false, sawFrame_ = false, sawGameFrame_ = false, closed_ = false;
  std::string answer_;
};

void Tick(void* page) { static_cast<Page*>(page)->Tick(); }

}  // namespace snipnet

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* snipnet_command(void* page, const char* line) {
  return static_cast<snipnet::Page*>(page)->Command(line).c_str();
}

EMSCRIPTEN_KEEPALIVE void snipnet_history_back(void* page) { static_cast<snipnet::Page*>(page)->HistoryBack(); }

}  // extern "C"

int main() {
  using namespace snipnet;
  Page* page = nullptr;
  try {
    // The page lives as long as the tab: it is never destroyed.
    page = new Page(OpenWebServices(std::cerr), std::random_device{}());
  } catch (const std::exception& e) {
    std::cerr << "snipnet: " << e.what() << '\n';
    return 1;
  }
  snipnet_page_ready(page);
  emscripten_set_main_loop_arg(Tick, page, 0, 0);
  return 0;
}
