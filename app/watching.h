#pragma once
// Watching a game again in the window.
#include <optional>
#include <string>

#include "platform/app_services.h"
#include "platform/scene_start.h"
#include "replay/replay.h"

namespace snipnet {

class DesktopWindow;
class EngineHost;

// How a watching ended.
struct Watched {
  bool windowClosed = false;
  // "Play this start": the watched game's start and score, for a game of the player's own.
  std::optional<SceneStart> challengeStart;
  int challengeScore = 0;
};

// Plays `replay` in the window with the viewer's controls until the player
// leaves it, asks to play its start, or closes the window.
Watched WatchInWindow(DesktopWindow& window, Replay replay, const std::string& content);
// Starts a game of the player's own from a watched game's start, its score to beat.
void PlayThisStart(EngineHost& engine, const Watched& watched);
struct Options;
// Plays in the window: from the splash, or at once from a watched game's start.
int PlayInWindow(const Options& options, DesktopWindow& window, const std::string& content,
                 const Watched* challenge);
// The last or best game the store keeps; nothing, with a line, without one.
std::optional<Replay> KeptGame(const EngineHost& engine, WatchedGame which, const std::string& content);

}  // namespace snipnet
