#pragma once
// The engine services of the desktop, built here and nowhere else: the SQLite
// preference store and reminders, OpenAL audio, SDL app services. The game and
// the measuring program differ only in what DesktopServicesChoice says.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine.h"

namespace snipnet {

struct DesktopServicesChoice {
  std::string storePath = ":memory:";  // ":memory:" keeps nothing after the run
  // Writes a state into the store before the game reads it (a measured run
  // that starts past the tutorial); none leaves the store as it was found.
  std::function<void(PrefStore&)> prepare;
  std::optional<long> fixedDate;  // the day taken as today, in days since 1970-01-01
};

// A store that cannot be opened is reported on `errors` and the game runs without saving.
EngineServices DesktopEngineServices(const DesktopServicesChoice& choice, std::ostream& errors);

}  // namespace snipnet
