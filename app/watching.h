#pragma once
// Watching a game again in the window.
#include <optional>
#include <string>

#include "platform/app_services.h"
#include "replay/replay.h"

namespace snipnet {

class DesktopWindow;
class EngineHost;

// Plays `replay` in the window with the viewer's controls until the player
// closes it (true) or the window (false).
bool WatchInWindow(DesktopWindow& window, Replay replay, const std::string& content);
// The last or best game the store keeps; nothing, with a line, without one.
std::optional<Replay> KeptGame(const EngineHost& engine, WatchedGame which, const std::string& content);

}  // namespace snipnet
