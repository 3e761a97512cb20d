/*
 * Keeps the unsent runs as one text preference, with a base64 replay on each line. Reading filters
 * every stored line through IsQueueLine and rebuilds the list with AddToRunQueue, so the length
 * bound holds even for a store that was edited. The newline is a usable separator because the
 * base64 alphabet does not contain it.
 */
#include "board_client/run_queue.h"

#include "board_client/standard_base64.h"
#include "keys/pref_keys.h"

namespace snipnet {
namespace {
using pref_keys::kBoardQueueRuns;
using pref_keys::kBoardRunBytes;

// Standard base64 of a replay short enough to queue, padded: what QueueLine writes.
bool IsQueueLine(std::string_view line) {
  // Base64 writes 4 characters for each 3 bytes begun, hence the rounding up: a limit of 4 bytes
  // would allow (4 + 2) / 3 * 4 = 8 characters.
  if (line.empty() || line.size() % 4 != 0 || line.size() > (size_t(kBoardRunBytes) + 2) / 3 * 4) return false;
  // For a line of nothing but '=', find_last_not_of gives npos and the unsigned arithmetic wraps
  // to the full length, so "====" counts 4 and is refused below.
  const size_t padding = line.size() - line.find_last_not_of('=') - 1;
  if (padding > 2) return false;
  for (size_t i = 0; i < line.size() - padding; ++i) {
    const char c = line[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
      return false;
  }
  return true;
}
}  // namespace

std::vector<std::string> ReadRunQueue(const PrefStore& prefs) {
  const std::string text = prefs.GetString(pref_keys::kBoardQueue);
  std::vector<std::string> runs;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    if (IsQueueLine(line)) AddToRunQueue(runs, std::string(line));
    at = end + 1;
  }
  return runs;
}

void WriteRunQueue(PrefStore& prefs, const std::vector<std::string>& runs) {
  if (runs.empty()) {
    // An empty queue is stored as no key at all.
    if (prefs.HasKey(pref_keys::kBoardQueue)) prefs.DeleteKey(pref_keys::kBoardQueue);
    return;
  }
  std::string text;
  for (const std::string& run : runs) {
    if (!text.empty()) text.push_back('\n');
    text += run;
  }
  prefs.SetString(pref_keys::kBoardQueue, text);
}

std::string QueueLine(std::string_view replayBytes) {
  if (replayBytes.empty() || replayBytes.size() > size_t(kBoardRunBytes)) return {};
  return StandardBase64Encode(replayBytes);
}

void AddToRunQueue(std::vector<std::string>& runs, std::string line) {
  runs.push_back(std::move(line));
  while (runs.size() > size_t(kBoardQueueRuns)) runs.erase(runs.begin());
}

}  // namespace snipnet
