/*
 * Reads argv from left to right into an Options record, and gives up at the first bad argument
 * with a message in the caller's string. A leading "reminders" or "verify" sets the mode before
 * the loop, and that mode then decides which options the loop accepts. Control mode and the
 * default screen size depend on several options together, so they are settled after the loop.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/board_address.h"
#include "platform/wall_clock.h"

namespace snipnet {
namespace {
// Splits at the first x, so "540x960" gives 540 and 960, while "10x20x30" fails because the second
// number stops at its x. The outputs are written only once both numbers have passed.
bool ParseScreen(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  const std::string a(s.substr(0, x)), b(s.substr(x + 1));
  char* end = nullptr;
  // strtol sets errno on overflow but doesn't clear it on success, so an old value would look like
  // a failure.
  errno = 0;
  const long wl = std::strtol(a.c_str(), &end, 10);
  if (a.empty() || *end || errno) return false;
  const long hl = std::strtol(b.c_str(), &end, 10);
  if (b.empty() || *end || errno) return false;
  if (wl < 16 || hl < 16 || wl > 16384 || hl > 16384) return false;
  w = int(wl);
  h = int(hl);
  return true;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const argv[], std::string& error) {
  Options o;
  int i = 1;
  if (argc > 1 && std::string_view(argv[1]) == "reminders") {
    o.mode = Options::Mode::Reminders;
    i = 2;
  } else if (argc > 1 && std::string_view(argv[1]) == "verify") {
    if (argc < 3 || !*argv[2]) {
      error = "verify needs a replay FILE";
      return std::nullopt;
    }
    o.mode = Options::Mode::Verify;
    o.replayPath = argv[2];
    i = 3;
  }
  // Kept apart from the mode until the loop ends, so --headless and --control may come in either
  // order.
  bool control = false;
  for (; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the next argument and moves i past it, so the loop doesn't read the value as an
    // option. Null means the error is already set.
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      // Returns at once: arguments after --help are not looked at, and the checks below the loop
      // are skipped.
      o.mode = Options::Mode::Help;
      return o;
    } else if (a == "--deliver" && o.mode == Options::Mode::Reminders) {
      o.deliver = true;
    } else if (a == "--prefs") {
      const char* v = value(a);
      if (!v) return std::nullopt;
      if (!*v) {
        error = "--prefs needs a file name";
        return std::nullopt;
      }
      o.prefsPath = v;
    } else if (o.mode == Options::Mode::Reminders) {
      // The order of the branches matters here: reminders take the options tested above this one,
      // and it stops them from reaching those below.
      error = "unknown argument for reminders: '" + std::string(a) + "'";
      return std::nullopt;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--control") {
      control = true;
    } else if (a == "--screen") {
      const char* v = value(a);
      if (!v) return std::nullopt;
      if (!ParseScreen(v, o.width, o.height)) {
        error = "--screen takes WxH in pixels, each 16 to 16384 (got '" + std::string(v) + "')";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const char* v = value(a);
      if (!v) return std::nullopt;
      char* end = nullptr;
      errno = 0;
      const unsigned long long s = std::strtoull(v, &end, 10);
      // strtoull accepts a minus sign and wraps the number round, so a leading '-' is refused by
      // hand.
      if (!*v || *end || errno || s > 0xFFFFFFFFull || *v == '-') {
        error = "--seed takes a whole number from 0 to 4294967295 (got '" + std::string(v) + "')";
        return std::nullopt;
      }
      o.seed = uint32_t(s);
      o.seedGiven = true;
    } else if (a == "--content") {
      const char* v = value(a);
      if (!v) return std::nullopt;
      o.contentDir = v;
    } else if (a == "--date") {
      const char* v = value(a);
      if (!v) return std::nullopt;
      o.date = ParseIsoDate(v);
      if (!o.date) {
        error = "--date takes a date YYYY-MM-DD from 1970 on (got '" + std::string(v) + "')";
        return std::nullopt;
      }
    } else if (a == "--board" && o.mode != Options::Mode::Verify) {
      const char* v = value(a);
      if (!v) return std::nullopt;
      std::string why;
      // Parsed here just to report a bad address early; the text is what is kept, and BoardHttp
      // parses it again.
      if (!ParseBoardAddress(v, why)) {
        error = "--board takes the board's address: " + why + " (got '" + std::string(v) + "')";
        return std::nullopt;
      }
      o.boardUrl = v;
    } else if (a == "--replay" && o.mode == Options::Mode::Play) {
      const char* v = value(a);
      if (!v) return std::nullopt;
      o.replayPath = v;
    } else if (o.mode == Options::Mode::Play && !a.empty() && a[0] != '-' && o.replayPath.empty()) {
      // A replay file opened from the desktop (the entry's %f).
      o.replayPath = std::string(a);
    } else {
      error = "unknown argument '" + std::string(a) + "'";
      return std::nullopt;
    }
  }
  if (o.mode != Options::Mode::Reminders && o.mode != Options::Mode::Verify) {
    if (o.headless && !control) {
      error = "--headless runs only with --control";
      return std::nullopt;
    }
    if (control) o.mode = Options::Mode::Control;
  }
  // Must come before the defaults are filled in. A width of 0 can only mean that --screen was
  // absent, since ParseScreen takes nothing below 16.
  o.screenGiven = o.width != 0;
  if (o.width == 0) {
    o.width = o.headless ? 1080 : 540;
    o.height = o.headless ? 1920 : 960;
  }
  return o;
}

}  // namespace snipnet
