#pragma once
// Sharing a game from the desktop: its score card, a PNG in the user's
// pictures folder, and its replay in the documents folder, each under a new
// name; the game says where.
#include <optional>
#include <string>

#include "platform/app_services.h"
#include "replay/replay.h"

namespace snipnet {

class DesktopWindow;
class EngineHost;

struct SharedGame {
  std::string cardPath;
  std::string replayPath;
};

std::optional<SharedGame> ShareGame(DesktopWindow& window, const Replay& replay, const std::string& content,
                                    std::string& error);
// The last or best game the store keeps, shared; the notice says where, or why not.
void ShareKeptGame(DesktopWindow& window, EngineHost& live, WatchedGame which, const std::string& content);

}  // namespace snipnet
