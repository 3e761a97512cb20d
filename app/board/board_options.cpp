/*
 * Turns the arguments of the board program into a BoardOptions record, or throws
 * std::invalid_argument. An optional leading "remove RUN" is taken off first, then the rest is
 * read as option and value pairs, with --help standing alone. Numbers go through one range-checked
 * reader, so each option states its own limits where it is matched. The need for a store is
 * checked last, once the whole line has been read.
 */
#include "board_options.h"

#include <stdexcept>

namespace snipnet::board {
namespace {
// std::stoi stops at the first character it can't use, so the count it reports is compared with
// the length: "12x" uses 2 of 3 characters and is refused.
int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    // Text with no digits and numbers too big for int both land here; a count of 0 makes the
    // length check below refuse them.
    used = 0;
  }
  // Empty text needs its own test, because its length of 0 equals the count of 0 left by the
  // failed conversion.
  if (used != text.size() || text.empty() || value < low || value > high)
    throw std::invalid_argument(option + " takes a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  return value;
}

// Splits at the last colon, so a host with colons of its own stays whole: "[::1]:8080" gives
// "[::1]" and 8080. An empty host is refused, while port 0 is allowed.
void ReadListen(const std::string& text, BoardOptions& o) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) throw std::invalid_argument("--listen takes HOST:PORT");
  o.host = text.substr(0, colon);
  o.port = WholeNumber("--listen's port", text.substr(colon + 1), 0, 65535);
}
}  // namespace

const char* const kBoardUsage =
    "usage: snipnet-board --store FILE|redis://HOST:PORT [--listen HOST:PORT] [options]\n"
    "       snipnet-board remove RUN --store FILE|redis://HOST:PORT\n"
    "options:\n"
    "  --content DIR          the game's content the runs are played with\n"
    "  --workers N            referees playing runs again (default: one per core)\n"
    "  --queue N              runs waiting beside those being played before 503 (default: four per referee)\n"
    "  --verify-seconds S     CPU seconds a referee gives one run (default 10)\n"
    "  --origin URL           a page of another origin that may call the board (repeatable)\n"
    "  --player-runs N        runs a player may send a minute (default 12)\n"
    "  --address-runs N       runs an address may send a minute (default 120)\n"
    "  --grace-hours N        hours a day's run is still taken after its day (default 6)\n"
    "  --io-timeout S         seconds a sender may take over each read or write of a request (default 10)\n";

BoardOptions ReadBoardOptions(const std::vector<std::string>& args) {
  BoardOptions o;
  size_t i = 0;
  if (!args.empty() && args[0] == "remove") {
    if (args.size() < 2) throw std::invalid_argument("remove takes the run's id");
    o.removeRun = args[1];
    i = 2;
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    // Checked before the name is looked up, so an unknown option at the end of the line gets this
    // message, which covers both cases.
    if (i + 1 >= args.size()) throw std::invalid_argument(a == "" ? "an empty option" : a + " needs a value or is unknown");
    const std::string& v = args[++i];
    if (a == "--store") o.store = v;
    else if (a == "--listen") ReadListen(v, o);
    else if (a == "--content") o.contentDir = v;
    else if (a == "--workers") o.workers = unsigned(WholeNumber(a, v, 0, 1024));
    else if (a == "--queue") o.queue = WholeNumber(a, v, 0, 1 << 16);
    else if (a == "--verify-seconds") o.verifySeconds = WholeNumber(a, v, 1, 3600);
    else if (a == "--origin") o.bounds.origins.push_back(v);
    else if (a == "--player-runs") o.bounds.playerRunsPerMinute = WholeNumber(a, v, 1, 1 << 20);
    else if (a == "--address-runs") o.bounds.addressRunsPerMinute = WholeNumber(a, v, 1, 1 << 20);
    else if (a == "--grace-hours") o.bounds.graceHours = WholeNumber(a, v, 0, 48);
    else if (a == "--io-timeout") {
      o.bounds.readTimeout = o.bounds.writeTimeout = std::chrono::seconds(WholeNumber(a, v, 1, 300));
    }
    else throw std::invalid_argument("unknown option " + a);
  }
  // Help has to work without a store, so it is exempt.
  if (!o.help && o.store.empty()) throw std::invalid_argument("--store is needed (a SQLite file or redis://HOST:PORT)");
  return o;
}

}  // namespace snipnet::board
