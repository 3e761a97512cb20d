#pragma once
// Command-line options of the snipnet program.
#include <cstdint>
#include <optional>
#include <string>

namespace snipnet {

struct Options {
  enum class Mode { Play, Control, Reminders, Help } mode = Mode::Play;
  bool headless = false;
  bool deliver = false;            // reminders --deliver
  std::string prefsPath;           // empty: the per-user data folder
  int width = 0, height = 0;       // 0: the mode's default
  bool screenGiven = false;        // --screen was given
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string contentDir;          // empty: the built-in content
};

// Parses argv; on a bad argument returns nullopt with one clear message in `error`.
std::optional<Options> ParseOptions(int argc, const char* const argv[], std::string& error);
const char* UsageText();

}  // namespace snipnet
