#pragma once
// The game on a web page: the page's canvas, on the real clock, with the
// automation interface as window.snipnet.command(line) and the browser's Back
// as the back key.
#include <cstdint>
#include <string>

#include "automation/session.h"
#include "platform/web/canvas_window.h"
#include "platform/web/web_services.h"

namespace snipnet {

// Frames of the automation interface: drawn, on a fixed step, between the page's own.
class PageDriver : public FrameDriver {
 public:
  explicit PageDriver(CanvasWindow& window) : window_(window) {}
  void Frame(Engine& engine, double realDelta) override;
  bool Screenshot(const std::string& path, std::string& error) override;

 private:
  CanvasWindow& window_;
};

class Page {
 public:
  Page(WebServices services, uint32_t seed);

  void Tick();          // one frame of the page's loop
  void HistoryBack();   // the browser's Back: a press of the back key
  const std::string& Command(const std::string& line);
  Engine& engine() { return engine_; }

 private:
  // When the game (or the automation) has asked to quit: goes back to the
  // page before, when there is one, and otherwise stays; true when asked.
  // `fromHistory` when the browser's Back asked.
  bool LeaveOnQuit(bool fromHistory = false);

  CanvasWindow window_;
  StorageReminderScheduler* reminders_;
  Engine engine_;
  PageDriver driver_;
  AutomationSession session_;
  double last_ = 0, lastReminderCheck_ = 0;
  bool backPressed_ = false, backReleasePending_ = false, historyBack_ = false;
  bool sawFrame_ = false, sawGameFrame_ = false, automationQuitTaken_ = false;
  std::string answer_;
};

// Opens the page's game and starts its loop; null (with the reason on the
// page) when it cannot start. The page lives as long as the tab.
Page* StartPage();

}  // namespace snipnet
