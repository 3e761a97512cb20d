// snipnet: play in a window, answer automation commands, or manage reminders.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app_modes.h"
#include "backends/store/sqlite/store_database.h"
#include "options.h"

int main(int argc, char** argv) {
  using namespace snipnet;
  std::string error;
  const auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "snipnet: %s (see snipnet --help)\n", error.c_str());
    return 2;
  }
  try {
    switch (options->mode) {
      case Options::Mode::Help: std::fputs(UsageText(), stdout); return 0;
      case Options::Mode::Play: return RunPlay(*options);
      case Options::Mode::Control: return RunControl(*options);
      case Options::Mode::Reminders: return RunReminders(*options);
      case Options::Mode::Verify: return RunVerify(*options);
    }
  } catch (const ForeignStoreFile& e) {
    // The player named the wrong file: refused like a bad argument.
    std::fprintf(stderr, "snipnet: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snipnet: %s\n", e.what());
    return 1;
  }
  return 0;
}
