#pragma once
#include <ostream>
#include <string>

#include "platform/engine.h"

namespace snipnet {

// Headless services over the SQLite store at `prefsPath` (":memory:" keeps
// nothing): audio and opened addresses are recorded, reminders are kept in the store.
EngineServices HeadlessServices(const std::string& prefsPath, std::ostream& errors);

}  // namespace snipnet
