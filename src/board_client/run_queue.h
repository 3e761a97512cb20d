#pragma once
// The runs waiting for the scores board, as the store keeps them under
// BoardQueue, so that they outlast a game closed while offline: one replay a
// line in standard base64 (as the board takes it), the oldest first, at
// most kBoardQueueRuns of them, each replay at most kBoardRunBytes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace snipnet {

// The queue as stored; a line that is no such replay (an edited store) is left out.
std::vector<std::string> ReadRunQueue(const PrefStore& prefs);
void WriteRunQueue(PrefStore& prefs, const std::vector<std::string>& runs);

// The line of a replay's bytes; empty for a replay too long to queue.
std::string QueueLine(std::string_view replayBytes);
// Adds `line` as the newest run, dropping the oldest beyond the bound.
void AddToRunQueue(std::vector<std::string>& runs, std::string line);

}  // namespace snipnet
