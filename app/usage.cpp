// The text of snipnet --help.
#include "options.h"

#include <string>

#include "automation/commands.h"

namespace snipnet {

// Builds the help text by joining the fixed usage lines with the list generated from
// AutomationCommands, so the commands shown come from that table and need no second copy here. The
// fixed part is written by hand: an option added to ParseOptions, or a changed default, has to be
// entered here too.
const char* UsageText() {
  // Static because the caller gets a bare pointer into this string: it is built on the first call
  // and stays valid afterwards.
  static const std::string text =
      "usage: snipnet [options] [REPLAY]     play in a window, or watch a replay file\n"
      "       snipnet --control [options]    automation commands on stdin, with a window\n"
      "       snipnet --headless --control   automation without a window (virtual clock)\n"
      "       snipnet reminders [--deliver] [--prefs FILE]\n"
      "                                      list pending reminders, or post those due\n"
      "       snipnet verify FILE            play a replay headless, print its result as JSON\n"
      "options:\n"
      "  --prefs FILE     preference store to use (':memory:' keeps nothing);\n"
      "                   default: prefs.sqlite3 in the per-user data folder\n"
      "  --screen WxH     screen size in pixels (default 540x960 in a window,\n"
      "                   1080x1920 headless)\n"
      "  --seed N         seed of the random generator\n"
      "  --content DIR    content folder (default: the installed content)\n"
      "  --date YYYY-MM-DD  the day taken as today (the daily network, daily quotas)\n"
      "  --replay FILE    watch a replay in a window\n"
      "  --board URL      the scores board's address (http:// or https://)\n"
      "  --help           this text\n"
      "  --control        answer the commands below on stdin, one JSON line each:\n" +
      CommandList(AutomationCommands(), "    ");
  return text.c_str();
}

}  // namespace snipnet
