#pragma once
// Command-line options of the snipnet program.
#include <cstdint>
#include <optional>
#include <string>

namespace snipnet {

struct Options {
  enum class Mode { Play, Control, Reminders, Verify, Help } mode = Mode::Play;
  bool headless = false;
  bool deliver = false;            // reminders --deliver
  std::string prefsPath;           // empty: the per-user data folder
  int width = 0, height = 0;       // 0: the mode's default
  bool screenGiven = false;        // --screen was given
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string contentDir;          // empty: the built-in content
  std::optional<long> date;        // --date: the day taken as today, in days since 1970-01-01
  std::string replayPath;          // verify FILE, --replay FILE
  std::string boardUrl;            // --board: the scores board's address; empty: none
};

// Parses argv; on a bad argument returns nullopt with one clear message in `error`.
std::optional<Options> ParseOptions(int argc, const char* const argv[], std::string& error);
const char* UsageText();

}  // namespace snipnet
