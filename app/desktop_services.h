#pragma once
#include <string>

#include "backends/store/sqlite/open_store.h"
#include "options.h"
#include "platform/engine.h"
#include "platform/http_client.h"

namespace snipnet {

// The store file the options name, or the default one in the per-user folder.
std::string StorePath(const Options& options);
// Desktop services: the SQLite store and reminders, OpenAL audio, SDL app services.
EngineServices DesktopServices(const Options& options);
uint32_t SeedFor(const Options& options);
// The client of the scores board that --board names; none without it.
std::unique_ptr<HttpClient> BoardHttp(const Options& options);

}  // namespace snipnet
