#pragma once
// The automation interface: one command line in, one JSON answer out. It
// drives the real game scenes only through the player's input path (pixels,
// the back key, focus) and reads state; it never calls game operations.
// Used by `snipnet --control` and, in-process, by the scene tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine_host.h"
#include "platform/frame_driver.h"  // what the session runs on: headless or a real window
#include "platform/http_client.h"

namespace snipnet {

class BoardClient;
class ReplayRecorder;

struct SessionOptions {
  std::string prefsPath = ":memory:";  // the store file; ":memory:" keeps nothing
  int width = 1080, height = 1920;     // screen pixels
  uint32_t seed = 1;
  std::string contentDir;              // empty: the built-in content folder
  std::optional<long> date;            // the day taken as today (days since 1970-01-01); none: the clock's
  // Makes the client of the scores board's address; none: the game has no board.
  std::function<std::unique_ptr<HttpClient>()> board;
};

class AutomationSession {
 public:
  // Headless session over the real game scenes.
  explicit AutomationSession(const SessionOptions& options);
  // A session over an engine and driver someone else set up (the windowed
  // app, the page), with the recorder of its games, if it has one, its
  // content, and the scores board's client, run after each frame, if it has one.
  AutomationSession(EngineHost& engine, FrameDriver& driver, const ReplayRecorder* recorder = nullptr,
                    std::string contentDir = {}, BoardClient* board = nullptr);
  ~AutomationSession();

  // Runs one command; every line gets exactly one answer with "ok".
  nlohmann::json Command(const std::string& line);
  bool quitRequested() const;

  EngineHost& engine();
  // What the host does when the game asks to share a kept game (the window
  // writes its score card and replay); without one the request is dropped.
  void OnShare(std::function<void(WatchedGame)> share);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
